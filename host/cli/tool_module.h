// Opening the tool's modules (modules/tool_modules.h) when a run first needs one.
#pragma once

#include <string>

#include "modules/tool_modules.h"

namespace sl::cli {

// The table of module `file`, from its `entry`, opened once for the process (and kept open);
// or why it cannot be had: "cannot load the PDF writer (PATH): reason".
host::Result<const PdfWriterModule*> pdfWriterModule();
host::Result<const SvgReaderModule*> svgReaderModule();
host::Result<const RasterModule*> rasterModule();

}  // namespace sl::cli
