// Where `stormlace generate` writes: a file in the format its extension (or --format) names,
// written all at once or not at all, or standard output ("-").
#pragma once

#include <string>

#include "core/document.h"
#include "render/export_file.h"

namespace sl::cli {

struct OutputTarget {
    host::ExportFormat format = host::ExportFormat::Svg;
    bool standardOutput = false;  // -o -
};

// The target `path` names: "-" is standard output (SVG unless `format` says otherwise);
// `format` (--format), when given, wins over the extension. Throws BadInput for an unknown
// format or a file name without one.
OutputTarget outputTarget(const std::string& path, const std::string& format);
std::string formatName(host::ExportFormat format);  // "SVG", "JSON", "PNG", "PDF"

// The folder a file goes into ("." for a bare name).
std::string folderOf(const std::string& path);

// Throws BadInput when `path` cannot be written (a missing or read-only folder, a folder in its
// place), before anything is drawn. Leaves nothing behind.
void checkWritable(const std::string& path, const std::string& option);

// Writes the document; SVG and PDF files also carry the run record. Throws BadInput when the
// file cannot be written (nothing is left behind then).
void writeOutput(const std::string& path, const OutputTarget& target,
                 const host::Document& document, const host::ExportOptions& options);

}  // namespace sl::cli
