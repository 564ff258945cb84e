#include "formats/run_record_files.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "formats/file_kind.h"
#include "formats/pdf_metadata.h"
#include "platform/atomic_file.h"
#include "platform/input_limits.h"

namespace sl::host {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t bigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::string noRecord(const std::string& source, const char* kind) {
    return source + ": no Stormlace run record in this " + kind +
           " (only files exported by stormlace have one)";
}

// The text of an uncompressed iTXt chunk with that keyword: keyword, 0, compression flag 0,
// method, language tag, 0, translated keyword, 0, text. Null when it is another chunk.
std::optional<std::string_view> itxtText(std::string_view data, std::string_view keyword) {
    if (data.size() < keyword.size() + 3 || data.substr(0, keyword.size()) != keyword ||
        data[keyword.size()] != '\0')
        return std::nullopt;
    std::string_view rest = data.substr(keyword.size() + 1);
    if (rest[0] != '\0') return std::nullopt;  // compressed: never written so
    rest.remove_prefix(2);
    for (int field = 0; field < 2; ++field) {
        const size_t end = rest.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(end + 1);
    }
    return rest;
}

// The first bytes of the file, enough to tell its kind; empty when it cannot be opened (the
// whole-file reader then says why).
std::string headOf(std::ifstream& in) {
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// The chunks of a PNG up to its image data, which the record comes before: the head of a
// large image is enough. Holds at most the cap of a run record's file.
Result<std::string> readPngHead(std::ifstream& in, const std::string& path) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(kPngSignature.size()));
    std::string head(kPngSignature);
    for (;;) {
        char header[8];
        if (!in.read(header, sizeof header)) break;  // the file ends: the parser says so
        const std::string_view view(header, sizeof header);
        const uint32_t length = bigEndian(view);
        head.append(header, sizeof header);
        if (view.substr(4) == "IDAT" || view.substr(4) == "IEND") break;
        if (length > kMaxRunRecordSvgBytes - head.size())
            return fail(path + ": larger than " + std::to_string(kMaxRunRecordSvgBytes) +
                        " bytes before its image data");
        std::string data(static_cast<size_t>(length) + 4, '\0');  // with its CRC
        in.read(data.data(), static_cast<std::streamsize>(data.size()));
        head.append(data.data(), static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    return head;
}

}  // namespace

Result<RunRecord> parsePngRunRecord(std::string_view png, const std::string& source) {
    if (png.substr(0, kPngSignature.size()) != kPngSignature)
        return fail(source + ": not a PNG image");
    size_t at = kPngSignature.size();
    while (png.size() - at >= 8) {
        const uint32_t length = bigEndian(png.substr(at));
        const std::string_view type = png.substr(at + 4, 4);
        if (type == "IDAT" || type == "IEND") return fail(noRecord(source, "PNG"));
        if (length > png.size() - at - 8) break;
        const std::string_view data = png.substr(at + 8, length);
        if (type == "iTXt")
            if (const auto xml = itxtText(data, kPngRunRecordKeyword))
                return parseRunRecordFragment(*xml, source);
        at += 8 + static_cast<size_t>(length) + 4;
        if (at > png.size()) break;
    }
    return fail(source + ": a damaged PNG: it ends before its image data");
}

Result<RunRecord> parsePdfRunRecord(std::string_view pdf, const std::string& source) {
    // The packet is plain text between its processing instructions.
    const size_t begin = pdf.find("<?xpacket begin");
    if (begin == std::string_view::npos) return fail(noRecord(source, "PDF"));
    const size_t end = pdf.find("<?xpacket end", begin);
    if (end == std::string_view::npos) return fail(source + ": a damaged XMP packet");
    return parseXmpRunRecord(pdf.substr(begin, end - begin), source);
}

namespace {

// The record from the whole of a file's bytes, by their kind.
Result<RunRecord> parseRunRecord(std::string_view bytes, const std::string& path) {
    const FileKind kind = fileKindOf(bytes.substr(0, 512));
    if (kind == FileKind::Png) return parsePngRunRecord(bytes, path);
    if (kind == FileKind::Pdf) return parsePdfRunRecord(bytes, path);
    if (kind != FileKind::Svg && kind != FileKind::Unknown)
        return fail(path + ": this is " + describeFileKind(kind) +
                    "; a run record is kept by the SVG, PNG and PDF files stormlace exports");
    return parseSvgRunRecord(bytes, path);
}

}  // namespace

Result<RunRecord> readRunRecord(const std::string& path) {
    // A pipe or a device is read once, whole (up to the cap); a regular file's kind is told
    // from its head first, so a large PNG is read only up to its image data.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        auto bytes = readWholeFile(path, kMaxRunRecordSvgBytes);
        SL_PROPAGATE(bytes);
        return parseRunRecord(bytes.value(), path);
    }
    const std::u8string name(path.begin(), path.end());
    std::ifstream in(std::filesystem::path(name), std::ios::binary);
    const FileKind kind = in ? fileKindOf(headOf(in)) : FileKind::Unknown;
    if (kind == FileKind::Png) {
        auto head = readPngHead(in, path);
        SL_PROPAGATE(head);
        return parsePngRunRecord(head.value(), path);
    }
    if (kind != FileKind::Pdf && kind != FileKind::Svg && kind != FileKind::Unknown)
        return fail(path + ": this is " + describeFileKind(kind) +
                    "; a run record is kept by the SVG, PNG and PDF files stormlace exports");
    in.close();
    auto text = readWholeFile(path, kMaxRunRecordSvgBytes);
    SL_PROPAGATE(text);
    if (kind == FileKind::Pdf) return parsePdfRunRecord(text.value(), path);
    return parseSvgRunRecord(text.value(), path);
}

}  // namespace sl::host
