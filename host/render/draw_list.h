// The drawable part of a document, collected once so that several bands of an image can be
// painted from it at the same time without touching the document: visible paths, compound
// paths and groups in paint order, each with an extent in artwork points that holds
// everything it paints (stroke included), so a painter skips what lies outside its target.
// No drawing here; cairo_painter.h paints a draw list.
#pragma once

#include <vector>

#include "core/document.h"
#include "core/geometry.h"

namespace sl::host {

struct DrawItem {
    const ArtNode* node = nullptr;      // the document's node; valid while the document is
    std::vector<const ArtNode*> parts;  // compound paths: their paths
    std::vector<DrawItem> children;     // groups
    Extent extent;                      // what the item paints, in artwork points
};

// The document's drawable art, bottom to top. Hidden art, art without geometry and art that
// paints nothing are left out.
std::vector<DrawItem> drawList(const Document& document);

// Extents as the painter compares them: grown by `by` on every side, and whether two meet.
void grow(Extent& extent, double by);
bool meets(const Extent& a, const Extent& b);

}  // namespace sl::host
