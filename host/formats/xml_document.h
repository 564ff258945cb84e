// XML parsed with libxml2 the way the project's readers parse it (the SVG reader, the reader of
// the run record): nothing is loaded from outside the text (no external entities or DTDs, no
// network), the parser's limits on nesting depth and entity expansion stay on, and a text that
// is not well-formed is refused in one line naming the first error and its line. Built only
// where libxml2 is (not in the Windows build).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/result.h"

struct _xmlDoc;

namespace sl::host {

struct XmlDocumentFree {
    void operator()(_xmlDoc* document) const;
};
using XmlDocument = std::unique_ptr<_xmlDoc, XmlDocumentFree>;

// How much XML a reader takes. Any: libxml2's default limits (nesting 256 deep, text nodes of
// 10 MB), against whatever a file holds. Exported: what the tool's own exports can need, for
// their run record: a document nested to the JSON readers' depth limit and an input document up
// to the cap of a document file go past the defaults, so the limits are libxml2's huge ones
// (2048 deep, 1 GB) and, so that nothing can grow beyond the text itself, a document type that
// declares entities is refused.
enum class XmlLimits { Any, Exported };

// `source` names the text in messages: "SOURCE:LINE: not well-formed XML: what is wrong".
Result<XmlDocument> parseXml(std::string_view text, const std::string& source,
                             XmlLimits limits = XmlLimits::Any);

}  // namespace sl::host
