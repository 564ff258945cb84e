// The SVG reader's walk over a parsed XML tree (with SVG++, which knows SVG's attribute
// grammars, units, viewports and shape geometry): the page size, the art tree and what was
// left out. Used by svg_document_read.cpp only, which owns the XML document and its safety.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/document_data.h"

struct _xmlNode;

namespace sl::host {

struct SvgPresentation;

struct SvgArt {
    PageSize page;
    std::vector<ArtData> art;           // bottom to top
    std::vector<std::string> warnings;  // one line per kind of thing left out or changed
    std::set<std::string> selectedIds;  // the requested ids that named a drawn object
};

// "file.svg:12": where an element is, for messages ("file.svg" when the line is unknown).
std::string svgLineOf(const std::string& source, const _xmlNode* node);

// `root` is the document's <svg> element, in the SVG namespace, prepared by
// prepareSvgPresentation (whose colour alphas are in `presentation`). Objects whose id is in
// `selectIds` are marked selected, with everything inside them. Errors name `source` and the
// line of the element at fault.
Result<SvgArt> traverseSvg(_xmlNode* root, const std::set<std::string>& selectIds,
                           const std::string& source, const SvgPresentation& presentation);

}  // namespace sl::host
