// Writing the JSON document format (see json_document.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "formats/indent.h"
#include "formats/json_document.h"
#include "formats/json_document_names.h"
#include "platform/text_number.h"
#include "platform/utf8_text.h"

namespace sl::host {

using namespace json_names;

namespace {

// Bytes that are not well-formed UTF-8 (which no JSON reader takes) are written as U+FFFD.
void appendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t length = utf8SequenceLength(text, at);
            if (length == 0) {
                out += "\\ufffd";
            } else {
                out.append(text.substr(at, length));
                at += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void appendColour(std::string& out, const SLColour& colour) {
    const char* kind = nameOf(kColourKinds, colour.kind);
    out += "{\"kind\": ";
    appendString(out, kind != nullptr ? kind : "none");
    out += ", \"values\": [";
    const size_t count = kind != nullptr ? componentCount(colour.kind) : 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        appendReal(out, colour.values[i]);
    }
    out += ']';
    if (colour.reference != 0 && kind != nullptr) {
        out += ", \"reference\": ";
        appendInt(out, colour.reference);
    }
    out += '}';
}

void appendStyle(std::string& out, const SLPathStyle& style) {
    out += "{\"fill\": {\"paint\": ";
    appendBool(out, style.fillPaint != 0);
    out += ", \"color\": ";
    appendColour(out, style.fill.colour);
    out += ", \"overprint\": ";
    appendBool(out, style.fill.overprint != 0);
    out += "}, \"stroke\": {\"paint\": ";
    const SLStrokeStyle& stroke = style.stroke;
    appendBool(out, style.strokePaint != 0);
    out += ", \"color\": ";
    appendColour(out, stroke.colour);
    out += ", \"overprint\": ";
    appendBool(out, stroke.overprint != 0);
    out += ", \"width\": ";
    appendReal(out, stroke.width);
    out += ", \"dash\": {\"offset\": ";
    appendReal(out, stroke.dash.offset);
    out += ", \"array\": [";
    const int32_t dashes = std::clamp<int32_t>(stroke.dash.count, 0, SL_DASH_MAX);
    for (int32_t i = 0; i < dashes; ++i) {
        if (i > 0) out += ", ";
        appendReal(out, stroke.dash.array[i]);
    }
    out += "]}, \"cap\": ";
    const char* cap = nameOf(kCaps, stroke.cap);
    appendString(out, cap != nullptr ? cap : "butt");
    out += ", \"join\": ";
    const char* join = nameOf(kJoins, stroke.join);
    appendString(out, join != nullptr ? join : "miter");
    out += ", \"miter\": ";
    appendReal(out, stroke.miterLimit);
    out += '}';
    if (style.evenOdd != 0) out += ", \"evenOdd\": true";
    if (style.clip != 0) out += ", \"clip\": true";
    out += '}';
}

void appendArt(std::string& out, const ArtData& art, int depth) {
    const ArtNode& node = art.node;
    appendIndent(out, depth, 2);
    out += "{\"type\": ";
    const char* type = nameOf(kArtTypes, node.type);
    appendString(out, type != nullptr ? type : "path");
    out += ", \"closed\": ";
    appendBool(out, node.closed);
    out += ", \"selected\": ";
    appendBool(out, (node.userAttr & SL_ATTR_SELECTED) != 0);
    if ((node.userAttr & SL_ATTR_LOCKED) != 0) out += ", \"locked\": true";
    if ((node.userAttr & SL_ATTR_HIDDEN) != 0) out += ", \"hidden\": true";
    if (node.hasArtStyle) out += ", \"artStyle\": true";
    if (node.isEnvelope) out += ", \"envelope\": true";
    out += ", \"opacity\": ";
    appendReal(out, node.opacity);
    out += ", \"style\": ";
    appendStyle(out, node.style);
    out += ", \"segments\": [";
    for (size_t i = 0; i < node.segments.size(); ++i) {
        const SLPathSegment& s = node.segments[i];
        if (i > 0) out += ", ";
        out += '[';
        const float numbers[6] = {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v};
        for (const float number : numbers) {
            appendReal(out, number);
            out += ", ";
        }
        out += s.corner != 0 ? '1' : '0';
        out += ']';
    }
    out += ']';
    if (!node.tags.empty()) {
        out += ", \"tags\": [";
        for (size_t i = 0; i < node.tags.size(); ++i) {
            if (i > 0) out += ", ";
            out += '[';
            appendString(out, node.tags[i].first);
            out += ", ";
            appendString(out, node.tags[i].second);
            out += ']';
        }
        out += ']';
    }
    if (node.type == SL_ART_GROUP || node.type == SL_ART_COMPOUND_PATH) {
        out += ", \"children\": [";
        for (size_t i = 0; i < art.children.size(); ++i) {
            out += i > 0 ? ",\n" : "\n";
            appendArt(out, art.children[i], depth + 1);
        }
        if (!art.children.empty()) {
            out += '\n';
            appendIndent(out, depth, 2);
        }
        out += ']';
    }
    out += '}';
}

}  // namespace

std::string formatDocumentJson(const DocumentData& data) {
    std::string out;
    out.reserve(256 + countArt(data.art) * 400);
    out += "{\n  \"page\": {\"width\": ";
    appendReal(out, data.page.width);
    out += ", \"height\": ";
    appendReal(out, data.page.height);
    out += "},\n  \"swatches\": [";
    for (size_t i = 0; i < data.swatches.size(); ++i) {
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"name\": ";
        appendString(out, data.swatches[i].name);
        out += ", \"color\": ";
        appendColour(out, data.swatches[i].colour);
        out += '}';
    }
    out += data.swatches.empty() ? "],\n" : "\n  ],\n";
    out += "  \"style\": ";
    appendStyle(out, data.style);
    out += ",\n  \"art\": [";
    for (size_t i = 0; i < data.art.size(); ++i) {
        out += i > 0 ? ",\n" : "\n";
        appendArt(out, data.art[i], 2);
    }
    out += data.art.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string documentToJson(const Document& document) {
    return formatDocumentJson(captureDocument(document));
}

Status writeDocumentFile(const std::string& path, const Document& document) {
    return writeFileAtomically(path, documentToJson(document));
}

}  // namespace sl::host
