/*
 * Flattens the document's draw list into one array of floats plus a table of distinct paint
 * styles. Writer goes through the items in order; a group writes its begin code, recurses into its
 * children and writes its end code, while other art writes a style index, its outline through
 * OpSink, and a paint code. finish moves the array out, so it comes last and is called once per
 * Writer.
 */
#include "draw_wire.h"

#include <map>

#include <nlohmann/json.hpp>

#include "core/path_trace.h"
#include "core/srgb.h"
#include "render/draw_list.h"

namespace sl::web {

namespace {

std::string hexColour(const SLColour& colour) { return host::hexColour(host::toSrgb(colour)); }

// Hidden paint is left out, and the stroke settings with it, so two styles that differ only in the
// width of an unshown stroke give the same text and share one table entry.
nlohmann::json styleJson(const SLPathStyle& style) {
    nlohmann::json out;
    out["fill"] = host::showsFill(style) ? nlohmann::json(hexColour(style.fill.colour)) : nullptr;
    out["evenOdd"] = style.evenOdd != 0;
    if (!host::showsStroke(style)) {
        out["stroke"] = nullptr;
        return out;
    }
    const SLStrokeStyle& stroke = style.stroke;
    out["stroke"] = hexColour(stroke.colour);
    out["width"] = stroke.width;
    out["cap"] = stroke.cap == SL_CAP_ROUND ? "round" : stroke.cap == SL_CAP_SQUARE ? "square" : "butt";
    out["join"] = stroke.join == SL_JOIN_ROUND ? "round" : stroke.join == SL_JOIN_BEVEL ? "bevel" : "miter";
    out["miter"] = stroke.miterLimit;
    nlohmann::json dash = nlohmann::json::array();
    // The second test keeps the index below SL_DASH_MAX even when the record's count is larger.
    for (int i = 0; i < stroke.dash.count && i < SL_DASH_MAX; ++i) dash.push_back(stroke.dash.array[i]);
    out["dash"] = std::move(dash);
    out["dashOffset"] = stroke.dash.offset;
    return out;
}

// Receives the calls of host::tracePath and appends to the Writer's own array by reference, so it
// must not outlive that Writer.
struct OpSink {
    std::vector<float>& ops;
    void moveTo(float x, float y) { ops.insert(ops.end(), {kMoveTo, x, y}); }
    void lineTo(float x, float y) { ops.insert(ops.end(), {kLineTo, x, y}); }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        ops.insert(ops.end(), {kCurveTo, x1, y1, x2, y2, x, y});
    }
    void close() { ops.push_back(kClose); }
};

class Writer {
public:
    void items(const std::vector<host::DrawItem>& list) {
        for (const host::DrawItem& item : list) write(item);
    }
    DrawWire finish(const host::PageSize& page) {
        return DrawWire{std::move(ops_), styles_.dump(), page.width, page.height};
    }

private:
    void write(const host::DrawItem& item) {
        const host::ArtNode& node = *item.node;
        if (node.type == SL_ART_GROUP) {
            ops_.insert(ops_.end(), {kBeginGroup, node.opacity});
            items(item.children);
            ops_.push_back(kEndGroup);
            return;
        }
        ops_.insert(ops_.end(), {kBeginPath, float(styleIndex(node.style)), node.opacity});
        OpSink sink{ops_};
        if (node.type == SL_ART_PATH) {
            host::tracePath(node.segments, node.closed, sink);
        } else {
            // The parts go between one begin and one paint code, so they are painted together as a
            // single path; that is what lets the even-odd rule cut holes.
            for (const host::ArtNode* part : item.parts)
                host::tracePath(part->segments, part->closed, sink);
        }
        ops_.push_back(kPaint);
    }

    // Art of one run shares a handful of styles: each is written once.
    size_t styleIndex(const SLPathStyle& style) {
        // The JSON text itself is the lookup key. With styles A, B, A the indexes are 0, 1, 0: the
        // third emplace finds A's entry, ignores the offered size 2 and adds nothing to the table.
        nlohmann::json text = styleJson(style);
        std::string key = text.dump();
        const auto [it, added] = index_.emplace(std::move(key), styles_.size());
        if (added) styles_.push_back(std::move(text));
        return it->second;
    }

    std::vector<float> ops_;
    nlohmann::json styles_ = nlohmann::json::array();
    std::map<std::string, size_t> index_;
};

}  // namespace

DrawWire drawWire(const host::Document& document) {
    Writer writer;
    writer.items(host::drawList(document));
    return writer.finish(document.page());
}

}  // namespace sl::web
