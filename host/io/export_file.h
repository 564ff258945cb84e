// Writing the document to a file in the format its extension names, for every front end: the
// tool's -o and the studio's File > Export. An SVG (in its metadata) and a PDF (in its XMP
// packet) also carry the record of the run that drew the art, when there is one, so that the
// art can be drawn again (`stormlace generate --from` reads it from SVG files).
#pragma once

#include <string>

#include "core/document.h"
#include "core/result.h"
#include "io/run_record.h"

namespace sl::host::io {

enum class ExportFormat { Svg, Json, Png, Pdf };

// The format of `path` by its extension (case-insensitive); fails for any other with
// "unknown output format '.txt' (use .svg, .json, .png or .pdf)".
Result<ExportFormat> exportFormatOf(const std::string& path);

// Writes the document, all at once or not at all (nothing is left behind on failure).
// `run` may be null: then an SVG or PDF carries no run record. JSON and PNG never carry one.
Status exportDocument(const std::string& path, const Document& document,
                      const RunRecord* run = nullptr);

}  // namespace sl::host::io
