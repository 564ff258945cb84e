// What a file is, told from its first bytes, for messages about a file given where another
// kind was expected ("--input art.png: this is a PNG image, not an SVG or JSON document").
#pragma once

#include <string>
#include <string_view>

namespace sl::host {

enum class FileKind { Unknown, Png, Pdf, Gzip, Zip, Jpeg, Gif, Webp, Svg, Json };

// The kind of the bytes `head` starts with (the first 512 bytes are plenty). Svg: the text
// starts, after blanks and a byte-order mark, with '<'; Json: with '{' or '['.
FileKind fileKindOf(std::string_view head);

// "a PNG image", "a PDF document", "gzip-compressed data", ...; empty for Unknown.
std::string describeFileKind(FileKind kind);

}  // namespace sl::host
