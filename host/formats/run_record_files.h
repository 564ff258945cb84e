// The run record read back from any file the tool exports with one: an SVG keeps it in its
// <metadata> (formats/run_record.h), a PDF in its XMP packet (formats/pdf_metadata.h) and a
// PNG in an iTXt chunk "Stormlace run" before the image data, holding the same XML as the
// SVG's metadata. The file's kind comes from its first bytes, not its name.
#pragma once

#include <string>
#include <string_view>

#include "formats/run_record.h"

namespace sl::host {

// The keyword of the PNG chunk that holds the record.
inline constexpr std::string_view kPngRunRecordKeyword = "Stormlace run";

// The record of the SVG, PDF or PNG file at `path`. Fails, naming the file, when it holds no
// record ("no Stormlace run record in this PNG ..."), a damaged one, or is none of the three
// (saying what it looks like instead).
Result<RunRecord> readRunRecord(const std::string& path);

// The record from a PNG's bytes, or from the start of them up to its image data.
Result<RunRecord> parsePngRunRecord(std::string_view png, const std::string& source);
// The record from a PDF's bytes: its XMP packet is stored uncompressed.
Result<RunRecord> parsePdfRunRecord(std::string_view pdf, const std::string& source);

}  // namespace sl::host
