/*
 * Compares the leading bytes with fixed binary signatures first, and only then looks at the
 * opening character of text. Nothing is parsed: any text opening with '<' counts as Svg, and a
 * kind says nothing about whether the rest is well formed. The result goes to describeFileKind,
 * whose phrases carry their own article so a message can insert them as they are.
 */
#include "formats/file_kind.h"

namespace sl::host {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the count to what is there, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

FileKind fileKindOf(std::string_view head) {
    if (startsWith(head, std::string_view("\x89PNG\r\n\x1a\n", 8))) return FileKind::Png;
    if (startsWith(head, "%PDF-")) return FileKind::Pdf;
    if (startsWith(head, "\x1f\x8b")) return FileKind::Gzip;
    if (startsWith(head, "PK\x03\x04")) return FileKind::Zip;
    if (startsWith(head, "\xff\xd8\xff")) return FileKind::Jpeg;
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return FileKind::Gif;
    if (startsWith(head, "RIFF") && head.substr(8, 4) == "WEBP") return FileKind::Webp;
    std::string_view text = head;
    if (startsWith(text, "\xef\xbb\xbf")) text.remove_prefix(3);
    // Blanks go after the mark, so a marked file with a newline before '{' is still Json.
    while (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\r' ||
                             text[0] == '\n'))
        text.remove_prefix(1);
    if (startsWith(text, "<")) return FileKind::Svg;
    if (startsWith(text, "{") || startsWith(text, "[")) return FileKind::Json;
    return FileKind::Unknown;
}

std::string describeFileKind(FileKind kind) {
    switch (kind) {
        case FileKind::Png: return "a PNG image";
        case FileKind::Pdf: return "a PDF document";
        case FileKind::Gzip: return "gzip-compressed data";
        case FileKind::Zip: return "a ZIP archive";
        case FileKind::Jpeg: return "a JPEG image";
        case FileKind::Gif: return "a GIF image";
        case FileKind::Webp: return "a WebP image";
        case FileKind::Svg: return "an SVG (XML) document";
        case FileKind::Json: return "a JSON document";
        case FileKind::Unknown: break;
    }
    return {};
}

}  // namespace sl::host
