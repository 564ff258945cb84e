// PDF export for print: one page whose MediaBox, CropBox and TrimBox are the document's page,
// the art as vector paths in the colour spaces of its colours' kinds, with opacity through
// shared graphics states (pdf_content.h), and the run record in the XMP metadata
// (pdf_metadata.h). PoDoFo builds the file's structure; the page's operators are compressed
// here, in pieces on several threads. The same document and run always give the same bytes:
// the file has no dates, and the pieces do not depend on the number of threads.
#pragma once

#include <string>

#include "core/document.h"
#include "formats/run_record.h"

namespace sl::host {

// `run` may be null: then the metadata names the tool only. `clipToPage` clips the page's
// content to the page, so that art reaching past it does not show in editors.
Result<std::string> formatPdf(const Document& document, const RunRecord* run = nullptr,
                              bool clipToPage = false);

Status writePdfFile(const std::string& path, const Document& document,
                    const RunRecord* run);  // atomic

}  // namespace sl::host
