// Reading an SVG file as a document: the page from the root's width, height and viewBox (in
// points: a CSS pixel is 0.75 point), paths and the basic shapes as paths (a path of several
// subpaths as a compound path), groups as groups, transforms applied, fill and stroke colours
// (as rgb), stroke widths, caps, joins and dashes, and opacity. The art's y axis points up
// from the page's bottom edge, as the document's does.
//
// Style sheets of simple selectors and style attributes apply as CSS applies them; values are
// read as browsers read them (see svg_presentation.h), and a value that cannot be read is left
// out with a warning naming the element and its line. An object whose fill and stroke differ
// in opacity becomes a filled and a stroked copy (the document holds one opacity an object).
// What the document cannot hold (text, images, <use>, gradients, filters, markers, ...) is
// left out with one warning per kind, never a failure. A file that is not well-formed XML or
// has no <svg> root is refused with a one-line error naming the line. Gzip-compressed files
// (.svgz) are inflated first.
//
// The XML parser loads nothing from outside the file (no external entities or DTDs, no
// network), keeps its limits on nesting depth and entity expansion, and files over
// kMaxSvgBytes are refused before they are parsed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/document_data.h"
#include "platform/input_limits.h"

namespace sl::host {

struct SvgDocument {
    DocumentData data;                  // the default swatches and current style
    std::vector<std::string> warnings;  // one line each: "FILE:LINE: what was left out"
};

// `source` names the text in messages. The objects whose id is in `selectIds` are selected,
// with everything inside them (as selecting a group selects its contents); an id of an
// element that is not drawn (text, an image, a clone) is left out with a warning, and an id
// that no element has is an error.
Result<SvgDocument> parseSvgDocument(std::string_view text, const std::string& source,
                                     const std::vector<std::string>& selectIds = {});
Result<SvgDocument> readSvgDocumentFile(const std::string& path,
                                        const std::vector<std::string>& selectIds = {});

}  // namespace sl::host
