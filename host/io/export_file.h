// Writing the document to a file in the format its extension names, for every front end: the
// tool's -o and the studio's File > Export. An SVG also carries the record of the run that
// drew the art, when there is one, so `stormlace generate --from` can draw it again.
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
// `run` may be null: then an SVG carries no run record. Other formats never carry one.
Status exportDocument(const std::string& path, const Document& document,
                      const RunRecord* run = nullptr);

}  // namespace sl::host::io
