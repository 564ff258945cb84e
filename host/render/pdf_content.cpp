#include "render/pdf_content.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

#include "core/path_trace.h"
#include "core/srgb.h"
#include "platform/text_number.h"

namespace sl::host {

namespace {

constexpr int kCoordinateDecimals = 3;  // a thousandth of a point
constexpr int kColourDecimals = 4;      // also opacity

float unit(float v) { return !(v >= 0.0f) ? 0.0f : std::min(v, 1.0f); }  // NaN: 0

int opacityKey(float opacity) {
    return static_cast<int>(std::lround(static_cast<double>(unit(opacity)) * kPdfOpaque));
}

struct PathTextSink {
    std::string& out;
    const std::array<double, 4>* inverse = nullptr;  // points mapped through it first

    void point(float x, float y) {
        if (inverse != nullptr) mapLinear(*inverse, x, y);
        appendPdfNumber(out, x, kCoordinateDecimals);
        out += ' ';
        appendPdfNumber(out, y, kCoordinateDecimals);
        out += ' ';
    }
    void moveTo(float x, float y) {
        point(x, y);
        out += "m\n";
    }
    void lineTo(float x, float y) {
        point(x, y);
        out += "l\n";
    }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        point(x1, y1);
        point(x2, y2);
        point(x, y);
        out += "c\n";
    }
    void close() { out += "h\n"; }
};

// The operator text of every graphics-state parameter as last written, so each is written
// only when it changes. Empty means not known, which writes the parameter whatever it is.
struct StateText {
    std::string fill, stroke, width, cap, join, miter, dash;
    int opacity = -1;  // kPdfOpaque-based key; -1: not known

    // PDF's initial graphics state, in force at the start of the page.
    static StateText pageStart() {
        return {"0 g", "0 G", "1 w", "0 J", "0 j", "10 M", "[] 0 d", kPdfOpaque};
    }
};

void appendColour(std::string& text, const SLColour& colour, bool stroke) {
    switch (colour.kind) {
        case SL_COLOUR_GRAY:
            appendPdfNumber(text, 1.0 - static_cast<double>(unit(colour.values[0])),
                            kColourDecimals);
            text += stroke ? " G" : " g";
            return;
        case SL_COLOUR_PROCESS:
            for (int i = 0; i < 4; ++i) {
                appendPdfNumber(text, unit(colour.values[i]), kColourDecimals);
                text += ' ';
            }
            text += stroke ? 'K' : 'k';
            return;
        default: {
            const Srgb rgb = toSrgb(colour);
            for (const float channel : {rgb.r, rgb.g, rgb.b}) {
                appendPdfNumber(text, channel, kColourDecimals);
                text += ' ';
            }
            text += stroke ? "RG" : "rg";
            return;
        }
    }
}

// Dashes as the raster output draws them: negative lengths count as 0, and a pattern whose
// lengths add up to nothing is a solid line. The phase is brought into one period, since PDF
// asks for a phase that is not negative.
void appendDash(std::string& text, const SLDash& dash) {
    double total = 0.0;
    const int32_t count = dash.count > 0 && dash.count <= SL_DASH_MAX ? dash.count : 0;
    for (int32_t i = 0; i < count; ++i) total += std::max(0.0, static_cast<double>(dash.array[i]));
    if (!(total > 0.0)) {
        text += "[] 0 d";
        return;
    }
    text += '[';
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        appendPdfNumber(text, std::max(0.0, static_cast<double>(dash.array[i])),
                        kCoordinateDecimals);
    }
    text += "] ";
    const double period = count % 2 == 1 ? 2.0 * total : total;
    double phase = std::fmod(static_cast<double>(dash.offset), period);
    if (!(phase >= 0.0)) phase = std::isnan(phase) ? 0.0 : phase + period;
    appendPdfNumber(text, phase, kCoordinateDecimals);
    text += " d";
}

class ContentBuilder {
public:
    ContentBuilder(const Document& document, PdfContent& content)
        : document_(document), content_(content) {}

    void writePage(size_t pieceBytes) {
        content_.pieces.emplace_back().reserve(pieceBytes + pieceBytes / 4);
        StateText state = StateText::pageStart();
        const std::vector<SLArtHandle> top = document_.topLevel();
        for (SLArtHandle art = top.empty() ? nullptr : top.front(); art != nullptr;
             art = document_.sibling(art)) {
            writeArt(art, content_.pieces.back(), state);
            if (content_.pieces.back().size() >= pieceBytes) {
                content_.pieces.emplace_back().reserve(pieceBytes + pieceBytes / 4);
            }
        }
        if (content_.pieces.size() > 1 && content_.pieces.back().empty())
            content_.pieces.pop_back();
    }

private:
    void writeSiblings(SLArtHandle first, std::string& out, StateText& state) {
        for (SLArtHandle art = first; art != nullptr; art = document_.sibling(art)) {
            writeArt(art, out, state);
        }
    }

    void writeArt(SLArtHandle art, std::string& out, StateText& state) {
        const ArtNode* node = document_.find(art);
        if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) return;
        const int opacity = opacityKey(node->opacity);
        if (opacity == 0) return;  // paints nothing
        // A stroke drawn in its own space (imported SVG under an uneven transform): the path
        // is written in that space and drawn through its map, as SVG strokes it.
        const std::array<double, 4>* inverse = ownSpaceInverse(*node);
        switch (node->type) {
            case SL_ART_GROUP: writeGroup(art, opacity, out, state); return;
            case SL_ART_PATH:
                geometry_.clear();
                traceInto(*node, inverse);
                break;
            case SL_ART_COMPOUND_PATH:
                geometry_.clear();
                for (SLArtHandle child = document_.firstChild(art); child != nullptr;
                     child = document_.sibling(child)) {
                    const ArtNode* part = document_.find(child);
                    if (part != nullptr && part->type == SL_ART_PATH) traceInto(*part, inverse);
                }
                break;
            default: return;  // placed, raster, mesh, symbol and text art: no drawable geometry
        }
        if (geometry_.empty()) return;
        if (inverse == nullptr) {
            writePath(node->style, opacity, out, state);
            return;
        }
        const auto& m = node->strokeSpace;
        out += "q\n";
        for (double value : m) {
            appendPdfNumber(out, static_cast<float>(value), kCoordinateDecimals + 3);
            out += ' ';
        }
        out += "0 0 cm\n";
        StateText inside;  // unknown: the saved state is restored after it
        writePath(node->style, opacity, out, inside);
        out += "Q\n";
        state = StateText{};  // what the restore left is not known here
    }

    const std::array<double, 4>* ownSpaceInverse(const ArtNode& node) {
        if (!strokedInOwnSpace(node) || !showsStroke(node.style)) return nullptr;
        const auto inverse = strokeSpaceInverse(node);
        if (!inverse) return nullptr;
        inverse_ = *inverse;
        return &inverse_;
    }

    void traceInto(const ArtNode& path, const std::array<double, 4>* inverse) {
        PathTextSink sink{geometry_, inverse};
        tracePath(path.segments, path.closed, sink);
    }

    std::array<double, 4> inverse_{};

    // An opaque group is only an order of its children. A translucent one composites its
    // children together before its opacity applies: a transparency group, whose state starts
    // unknown (viewers differ in what a form inherits).
    void writeGroup(SLArtHandle art, int opacity, std::string& out, StateText& state) {
        if (opacity >= kPdfOpaque) {
            writeSiblings(document_.firstChild(art), out, state);
            return;
        }
        std::string group;
        StateText inside;
        writeSiblings(document_.firstChild(art), group, inside);
        if (group.empty()) return;
        const size_t index = content_.groups.size();
        content_.groups.push_back(std::move(group));
        setOpacity(opacity, out, state);
        out += "/Fm";
        appendInt(out, static_cast<int64_t>(index));
        out += " Do\n";
    }

    void writePath(const SLPathStyle& style, int opacity, std::string& out, StateText& state) {
        const bool fill = showsFill(style);
        const bool stroke = showsStroke(style);
        if (!fill && !stroke) return;
        setOpacity(opacity, out, state);
        if (fill) {
            text_.clear();
            appendColour(text_, style.fill.colour, false);
            set(out, state.fill);
        }
        if (stroke) {
            const SLStrokeStyle& s = style.stroke;
            text_.clear();
            appendColour(text_, s.colour, true);
            set(out, state.stroke);
            text_.clear();
            appendPdfNumber(text_, s.width, kCoordinateDecimals);
            text_ += " w";
            set(out, state.width);
            text_ = s.cap == SL_CAP_ROUND ? "1 J" : s.cap == SL_CAP_SQUARE ? "2 J" : "0 J";
            set(out, state.cap);
            text_ = s.join == SL_JOIN_ROUND ? "1 j" : s.join == SL_JOIN_BEVEL ? "2 j" : "0 j";
            set(out, state.join);
            text_.clear();
            appendPdfNumber(text_, s.miterLimit >= 1.0f ? s.miterLimit : 1.0f, kCoordinateDecimals);
            text_ += " M";
            set(out, state.miter);
            text_.clear();
            appendDash(text_, s.dash);
            set(out, state.dash);
        }
        out += geometry_;
        const bool evenOdd = style.evenOdd != 0;
        out += fill && stroke ? (evenOdd ? "B*\n" : "B\n")
               : fill         ? (evenOdd ? "f*\n" : "f\n")
                              : "S\n";
    }

    // Writes text_ unless `current` already says the same.
    void set(std::string& out, std::string& current) {
        if (current == text_) return;
        out += text_;
        out += '\n';
        current = text_;
    }

    void setOpacity(int opacity, std::string& out, StateText& state) {
        if (state.opacity == opacity) return;
        auto [at, added] = stateIndex_.try_emplace(opacity, content_.opacities.size());
        if (added) content_.opacities.push_back(opacity);
        out += "/GS";
        appendInt(out, static_cast<int64_t>(at->second));
        out += " gs\n";
        state.opacity = opacity;
    }

    const Document& document_;
    PdfContent& content_;
    std::map<int, size_t> stateIndex_;  // opacity key -> graphics state number
    std::string geometry_;              // the path being written
    std::string text_;                  // one parameter's operator
};

}  // namespace

void appendPdfNumber(std::string& out, double value, int decimals) {
    static constexpr int64_t kScale[] = {1, 10, 100, 1000, 10000};
    decimals = std::clamp(decimals, 0, 4);
    // Nothing on a page lies a billion points away; clamping keeps the text a plain number
    // for every reader (and NaN, which no reader takes, is 0).
    value = std::isnan(value) ? 0.0 : std::clamp(value, -1e9, 1e9);
    int64_t scaled = std::llround(value * static_cast<double>(kScale[decimals]));
    if (scaled == 0) {
        out += '0';
        return;
    }
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    appendInt(out, scaled / kScale[decimals]);
    int64_t fraction = scaled % kScale[decimals];
    if (fraction == 0) return;
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    char text[8];
    char* end = std::to_chars(text, text + sizeof text, fraction).ptr;
    out += '.';
    out.append(static_cast<size_t>(digits - (end - text)), '0');
    out.append(text, end);
}

PdfContent buildPdfContent(const Document& document, size_t pieceBytes) {
    PdfContent content;
    ContentBuilder(document, content).writePage(std::max<size_t>(pieceBytes, 1));
    return content;
}

}  // namespace sl::host
