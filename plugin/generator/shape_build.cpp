#include <cstdint>

#include "generator/art_transforms.h"
#include "generator/mode_lists.h"
#include "generator/random_draws.h"
#include "generator/shapes.h"
#include "generator/step_modes.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

enum class Construct { Oval, Rect, Polygon, Star };

// One host construction: ovals and rectangles take (height, width); polygons take (count,
// radius a); stars take (count, first radius a, second radius b).
struct Construction {
    Construct construct;
    float a;
    float b;
    int32_t count;
};

Construction oval(float h, float w) { return {Construct::Oval, h, w, 0}; }
Construction rect(float h, float w) { return {Construct::Rect, h, w, 0}; }
Construction polygon(int32_t n, float r) { return {Construct::Polygon, r, 0.0f, n}; }
Construction star(int32_t n, float r1, float r2) { return {Construct::Star, r1, r2, n}; }

// 1 + the whole part of `scaled`: the side or point count of the random polygon and star.
int32_t countFrom(float scaled) {
    const int32_t whole = wholePart(scaled);
    return whole < INT32_MAX ? whole + 1 : whole;
}

bool drawsSizeRandom(int32_t kind) { return kind >= 19 && kind <= 22; }
bool drawsCountRandom(int32_t kind) { return kind == 17 || kind == 18; }

// The construction of kinds 0..25 for one end; k is the kind's own random (17 to 22).
Construction constructionFor(int32_t kind, ShapeEnd end, float s, float k) {
    const bool start = end == ShapeEnd::Start;
    switch (kind) {
        case 1: return rect(s, s);
        case 2: return rect(2.0f * s, s);
        case 3: return rect(s, 2.0f * s);
        case 4: return oval(2.0f * s, s);
        case 5: return oval(s, 2.0f * s);
        case 6: return polygon(5, s);
        case 7: return polygon(6, s);
        case 8: return polygon(7, s);
        case 9: return polygon(8, s);
        case 10: return polygon(12, s);
        case 11: return star(4, 0.5f * s, s);
        case 12: return star(5, 0.5f * s, s);
        case 13: return star(10, 0.5f * s, s);
        case 14: return star(4, 0.2f * s, s);
        case 15: return star(5, 0.2f * s, s);
        case 16: return star(10, 0.2f * s, s);
        case 17: return polygon(countFrom(20.0f * k), s);
        case 18: return star(countFrom(10.0f * k), 0.5f * s, s);
        case 19: return oval(k * s, s);
        case 20: return oval(s, k * s);
        case 21: return rect(k * s, s);
        case 22: return rect(s, k * s);
        case 23: return start ? oval(s, s) : rect(s, s);
        case 24: return start ? oval(2.0f * s, 2.0f * s) : oval(s, s);
        case 25: return start ? rect(2.0f * s, 2.0f * s) : rect(s, s);
        default: return oval(s, s);
    }
}

// Asks the host for the construction centred on `c`; null when the host makes nothing.
SLArtHandle construct(const Construction& shape, SLRealPoint c) {
    SLArtHandle art = nullptr;
    SLErr err = 0;
    switch (shape.construct) {
        case Construct::Oval:
            err = gShapes->NewCenteredOval(c.h, c.v, shape.a, shape.b, 0, &art);
            break;
        case Construct::Rect:
            err = gShapes->NewCenteredRect(c.h, c.v, shape.a, shape.b, 0, &art);
            break;
        case Construct::Polygon:
            err = gShapes->NewRegularPolygon(shape.count, c.h, c.v, shape.a, 0, &art);
            break;
        case Construct::Star:
            err = gShapes->NewStar(shape.count, c.h, c.v, shape.a, shape.b, 0, &art);
            break;
    }
    return err == 0 ? art : nullptr;
}

// The random offset of a shape's centre: the two signs, then the two magnitudes (y first).
struct Jitter {
    float signY;
    float signX;
};

Jitter drawJitterSigns() {
    const float signY = jitterSign();
    const float signX = jitterSign();
    return {signY, signX};
}

// A duplicate of the selected object whose bounds centre lands on the jittered point.
SLErr duplicateSelected(SLArtHandle firstSelected, SLRealPoint at, float jitterX, float jitterY,
                        SLArtHandle* shape) {
    SLArtHandle copy = nullptr;
    if (gArt->DuplicateArt(firstSelected, SL_PLACE_ABOVE_ALL, nullptr, &copy) != 0 ||
        copy == nullptr) {
        return 0;  // nothing to finish; the line set goes on without this shape
    }
    SLRealPoint c{};
    SL_TRY(boundsCentre(copy, &c));
    const Jitter signs = drawJitterSigns();
    const float jy = drawRandom() * jitterY * signs.signY;
    const float jx = drawRandom() * jitterX * signs.signX;
    SL_TRY(moveBy(copy, at.h + jx - c.h, at.v + jy - c.v));
    *shape = copy;
    return 0;
}

}  // namespace

SLErr buildShape(int32_t kind, ShapeEnd end, SLRealPoint at, float size, SLArtHandle firstSelected,
                 float jitterX, float jitterY, SLArtHandle* shape) {
    *shape = nullptr;
    if (kind == kShapeSelected && firstSelected != nullptr)
        return duplicateSelected(firstSelected, at, jitterX, jitterY, shape);
    if (kind == kShapeRandomPick) {
        const int32_t picked = wholePart(25.0f * drawRandom());
        kind = picked > 24 ? 24 : (picked < 0 ? 0 : picked);
    }

    const Jitter signs = drawJitterSigns();
    float k = 0.0f;
    if (drawsSizeRandom(kind)) k = drawRandom();
    const float jy = drawRandom() * jitterY * signs.signY;
    const float jx = drawRandom() * jitterX * signs.signX;
    if (drawsCountRandom(kind)) k = drawRandom();

    // Kind 27 without a selection, and any other kind the list does not hold, is a circle.
    const Construction c = constructionFor(modeInList(kind, kShapeKindCount), end, size, k);
    *shape = construct(c, SLRealPoint{at.h + jx, at.v + jy});
    return 0;
}

}  // namespace stormlace
