// Finding the run record in the XML that carries it: the element `run` of the namespace
// urn:stormlace:run, whatever prefix the file gives that namespace, and the text of the `input`
// element of that namespace that follows it among its siblings. An editor that re-serialises an
// exported SVG may rename the prefix, quote attributes with ' instead of ", put comments or
// other metadata around it; the record is the same.
//
// Two readers: libxml2 parses the XML where it is built (parseRunRecordXml, Linux); elsewhere
// (the Windows and browser builds) a scanner of the XML's tags (scanRunRecordXml) reads the
// same: comments, CDATA, processing instructions and the document type are skipped, namespace
// declarations are followed element by element, either quote is taken. findRunRecordXml is the
// one this build uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace sl::host {

// What the XML holds: a whole document (an SVG file), or the elements alone as the PNG and PDF
// exports keep them (appendRunRecordXml's text, whose prefix "stormlace" is declared nowhere:
// it is read as the run namespace's).
enum class RecordXml { Document, Fragment };

struct RunRecordElements {
    // The run element's attributes without a namespace, in order, their values as read.
    std::vector<std::pair<std::string, std::string>> attributes;
    // The text of the input element, entities read; none when no input element follows.
    std::optional<std::string> input;

    const std::string* attribute(std::string_view name) const;
};

// None when the XML holds no run element; a failure for XML that cannot be read.
using RunRecordFound = Result<std::optional<RunRecordElements>>;

RunRecordFound parseRunRecordXml(std::string_view xml, RecordXml kind, const std::string& source);
RunRecordFound scanRunRecordXml(std::string_view xml, RecordXml kind, const std::string& source);
RunRecordFound findRunRecordXml(std::string_view xml, RecordXml kind, const std::string& source);

}  // namespace sl::host
