// The JSON document format: page, swatches, current paint style and the art tree, bottom to
// top. Numbers are written in the shortest form that reads back as the same 32-bit float.
//
//   {"page": {"width": 612, "height": 792},
//    "swatches": [{"name": "[None]", "color": {"kind": "none", "values": []}}, ...],
//    "style": {"fill": {...}, "stroke": {...}},
//    "art": [{"type": "path", "closed": false, "selected": false, "opacity": 1,
//             "style": {...}, "segments": [[ax, ay, inx, iny, outx, outy, corner], ...]},
//            {"type": "group", ..., "children": [...]}]}
//
// A colour is {"kind": "gray" | "process" | "rgb" | "spot" | "pattern" | "gradient" | "none",
// "values": [components in record order]} (gray 1 value, process and spot 4, rgb 3, the
// others none), with "reference" for spot, pattern and gradient ids other than 0.
// Reading is strict: unknown keys, wrong types and missing keys are errors that name the
// JSON path ("art[2].style.stroke.width"); syntax errors give line and column.
#pragma once

#include <string>
#include <string_view>

#include "core/document_data.h"

namespace sl::host {

std::string formatDocumentJson(const DocumentData& data);
std::string documentToJson(const Document& document);

// `source` names the text in messages (a file name).
Result<DocumentData> parseDocumentJson(std::string_view text, const std::string& source);

// Reads a file into `document` (see loadDocument); the document is untouched on error.
Status readDocumentFile(const std::string& path, Document& document);
Status writeDocumentFile(const std::string& path, const Document& document);  // atomic

}  // namespace sl::host
