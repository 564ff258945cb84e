/*
 * Walks a document's art tree and turns it into nested draw items, working out for each how far
 * its paint can reach. drawList starts collect at the first top-level object; collect follows the
 * sibling links, calls itself for groups and asks paintedExtent about paths and compound paths. An
 * item joins its list only once its extent is known, because an empty extent is what drops it.
 */
#include "render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "core/srgb.h"

namespace sl::host {

namespace {

// A Bezier curve lies within its control points, and a stroke reaches at most half its width
// times the miter limit (or a square cap's diagonal) beyond the path.
void addControlPoints(const ArtNode& path, Extent& extent) {
    for (const SLPathSegment& s : path.segments) {
        extent.add(s.p.h, s.p.v);
        extent.add(s.in.h, s.in.v);
        extent.add(s.out.h, s.out.v);
    }
}

Extent paintedExtent(const DrawItem& item) {
    Extent extent;
    if (item.node->type == SL_ART_PATH) {
        addControlPoints(*item.node, extent);
    } else {
        for (const ArtNode* part : item.parts) addControlPoints(*part, extent);
    }
    const SLPathStyle& style = item.node->style;
    if (showsStroke(style)) {
        // The floor of 1.5 is a little over a square cap's diagonal, about 1.414 half-widths.
        const double reach = style.stroke.join == SL_JOIN_MITER
                                 ? std::max(1.5, static_cast<double>(style.stroke.miterLimit))
                                 : 1.5;
        // A pen drawn through a map reaches at most its largest stretch (within the
        // Frobenius norm) farther.
        const auto& m = item.node->strokeSpace;
        // This root is never less than the map's largest stretch, so the extent may come out too
        // large but not too small: {2, 0, 0, 1} stretches by 2 at most and gives about 2.24.
        const double stretch = strokedInOwnSpace(*item.node)
                                   ? std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[3] * m[3])
                                   : 1.0;
        // With width 4, miter limit 10 and no map this is 0.5 * 4 * 10 + 1 = 21 points on every
        // side; a round join gives 4.
        grow(extent, 0.5 * static_cast<double>(style.stroke.width) * reach * stretch + 1.0);
    } else if (showsFill(style)) {
        grow(extent, 1.0);
    } else {
        extent = Extent{};  // paints nothing
    }
    return extent;
}

void collect(const Document& document, SLArtHandle first, std::vector<DrawItem>& out) {
    for (SLArtHandle art = first; art != nullptr; art = document.sibling(art)) {
        const ArtNode* node = document.find(art);
        // Skipping a hidden group skips its whole subtree, since its children are reached only
        // through it.
        if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) continue;
        DrawItem item;
        item.node = node;
        switch (node->type) {
            case SL_ART_GROUP:
                collect(document, document.firstChild(art), item.children);
                for (const DrawItem& child : item.children) item.extent.add(child.extent);
                break;
            case SL_ART_PATH: item.extent = paintedExtent(item); break;
            case SL_ART_COMPOUND_PATH:
                for (SLArtHandle child = document.firstChild(art); child != nullptr;
                     child = document.sibling(child)) {
                    const ArtNode* part = document.find(child);
                    if (part != nullptr && part->type == SL_ART_PATH) item.parts.push_back(part);
                }
                item.extent = paintedExtent(item);
                break;
            default: continue;  // placed, raster, mesh, symbol and text art: no drawable geometry
        }
        // A group whose children were all left out has added nothing to its extent, so it is
        // dropped here too.
        if (!item.extent.empty) out.push_back(std::move(item));
    }
}

}  // namespace

std::vector<DrawItem> drawList(const Document& document) {
    std::vector<DrawItem> items;
    const std::vector<SLArtHandle> top = document.topLevel();
    if (!top.empty()) collect(document, top.front(), items);
    return items;
}

void grow(Extent& extent, double by) {
    extent.left -= by;
    extent.bottom -= by;
    extent.right += by;
    extent.top += by;
}

// Edges count as part of an extent, so two that only touch still meet.
bool meets(const Extent& a, const Extent& b) {
    return !a.empty && !b.empty && a.left <= b.right && b.left <= a.right && a.bottom <= b.top &&
           b.bottom <= a.top;
}

}  // namespace sl::host
