// Where `stormlace generate` writes: the format follows the file's extension (io/
// export_file.h), and the file is written all at once or not at all.
#pragma once

#include <string>

#include "core/document.h"
#include "io/run_record.h"

namespace sl::cli {

// Throws BadInput unless the extension of `path` names an output format.
void checkOutputFormat(const std::string& path);

// Throws BadInput when `path` cannot be written (a missing or read-only folder, a folder in its
// place), before anything is drawn. Leaves nothing behind.
void checkWritable(const std::string& path, const std::string& option);

// Writes the document; SVG files also carry the run record. Throws BadInput when the file
// cannot be written (nothing is left behind then).
void writeOutput(const std::string& path, const host::Document& document,
                 const host::io::RunRecord& run);

}  // namespace sl::cli
