/*
 * Walks the art tree depth first, in sibling order, and gathers a flat list of drawable items in
 * that same order. The walk recurses into groups, passing the combined opacity down, and hands a
 * path, or the path children of a compound path, to a helper that flattens them into one item. A
 * failed flattening ends the walk at all levels at once and becomes the single error returned. The
 * collector keeps a reference to the document, so the document must outlive it.
 */
#include "plot/plot_scene.h"

#include "core/srgb.h"

namespace sl::host {

namespace {

class SceneCollector {
public:
    SceneCollector(const Document& document, double toleranceUm, const FlattenBox& keep)
        : document_(document), tolerance_(toleranceUm), keep_(keep) {}

    bool collect(SLArtHandle first, double opacity) {
        for (SLArtHandle art = first; art != nullptr; art = document_.sibling(art)) {
            const ArtNode* node = document_.find(art);
            // Skipping a hidden group here skips its whole subtree, since its children are reached
            // only through the recursion below.
            if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) continue;
            // Opacities multiply on the way down: a path at 0.5 inside a group at 0.5 is drawn at
            // 0.25.
            const double own = opacity * static_cast<double>(node->opacity);
            // Written as a negated test so that a NaN opacity is skipped as well.
            if (!(own > 0.0)) continue;  // draws nothing on screen either
            switch (node->type) {
                case SL_ART_GROUP:
                    if (!collect(document_.firstChild(art), own)) return false;
                    break;
                case SL_ART_PATH:
                    if (!add(*node, {node}, own)) return false;
                    break;
                case SL_ART_COMPOUND_PATH: {
                    // The parts supply only geometry; style, stroke space and opacity come from
                    // the compound node, so its paths form one item filled under one rule.
                    std::vector<const ArtNode*> parts;
                    for (SLArtHandle child = document_.firstChild(art); child != nullptr;
                         child = document_.sibling(child)) {
                        const ArtNode* part = document_.find(child);
                        if (part != nullptr && part->type == SL_ART_PATH) parts.push_back(part);
                    }
                    if (!add(*node, parts, own)) return false;
                    break;
                }
                default: break;  // placed, raster, mesh, symbol and text art: no geometry
            }
        }
        return true;
    }

    std::vector<SceneItem> items;

private:
    bool add(const ArtNode& styled, const std::vector<const ArtNode*>& parts, double opacity) {
        const SLPathStyle& style = styled.style;
        SceneItem item;
        item.stroked = showsStroke(style);
        item.filled = showsFill(style);
        if (!item.stroked && !item.filled) return true;
        item.strokeColour = style.stroke.colour;
        item.stroke = style.stroke;
        item.strokeSpace = styled.strokeSpace;
        item.fillColour = style.fill.colour;
        item.evenOdd = style.evenOdd != 0;
        // This is the product over the object and its groups: a path at 1.0 in a group at 0.5 is
        // not opaque.
        item.opaque = opacity >= 1.0;
        Polyline line;
        for (const ArtNode* part : parts) {
            if (!flattenPath(part->segments, part->closed, tolerance_, keep_, line)) return false;
            // Skipped before both pushes, so that outlines and closed stay the same length and
            // share an index.
            if (line.empty()) continue;
            // Copied rather than moved, because line serves again for the next part.
            item.outlines.push_back(line);
            item.closed.push_back(part->closed);
        }
        if (!item.outlines.empty()) items.push_back(std::move(item));
        return true;
    }

    const Document& document_;
    double tolerance_;
    FlattenBox keep_;
};

}  // namespace

Result<std::vector<SceneItem>> collectScene(const Document& document, double toleranceUm,
                                            const FlattenBox& keep) {
    SceneCollector collector(document, toleranceUm, keep);
    const std::vector<SLArtHandle> top = document.topLevel();
    // The walk follows siblings by itself, so the first top-level handle reaches the rest; an
    // empty document gives an empty list.
    if (!top.empty() && !collector.collect(top.front(), 1.0))
        return fail("the art lies more than 1000 km from the page, beyond what a plot can hold");
    // The list is a member, not a local variable, so without the move it would be copied.
    return std::move(collector.items);
}

}  // namespace sl::host
