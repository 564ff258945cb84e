// The suites that make and move geometry: shape construction and art transforms.
#include <vector>

#include "core/document.h"
#include "core/geometry.h"
#include "core/suites_impl.h"

namespace sl::host::core_suites {

namespace {

// ---- AI Shape Construction Suite --------------------------------------------------------------

// The outline is built in one buffer kept between calls (a run makes thousands of shapes); an
// unusually large one is given back afterwards.
std::vector<SLPathSegment>& outlineBuffer() {
    thread_local std::vector<SLPathSegment> buffer;
    constexpr size_t kKept = 1024;
    if (buffer.capacity() > kKept) std::vector<SLPathSegment>().swap(buffer);
    return buffer;
}

// A closed path with the current paint style on top of the layer, made in one step: nothing
// is left behind when it fails.
SLErr makeShape(Document& d, const std::vector<SLPathSegment>& outline, SLArtHandle* art) {
    return d.newPath(outline.data(), outline.size(), true, art);
}

SLErr SLAPI NewCenteredRect(SLReal cx, SLReal cy, SLReal height, SLReal width, SLBool reversed,
                            SLArtHandle* art) {
    return slGuard([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (!finite(cx) || !finite(cy) || !finite(height) || !finite(width))
            return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        rectangleOutline(cx, cy, height, width, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

SLErr SLAPI NewCenteredOval(SLReal cx, SLReal cy, SLReal height, SLReal width, SLBool reversed,
                            SLArtHandle* art) {
    return slGuard([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (!finite(cx) || !finite(cy) || !finite(height) || !finite(width))
            return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        ovalOutline(cx, cy, height, width, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

// Vertex counts above this would make a path the host refuses anyway.
constexpr int32_t kMaxVertices = 16000;

SLErr SLAPI NewRegularPolygon(int32_t sides, SLReal cx, SLReal cy, SLReal radius, SLBool reversed,
                              SLArtHandle* art) {
    return slGuard([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (sides < 3 || sides > kMaxVertices) return SL_ERR_OUT_OF_RANGE;
        if (!finite(cx) || !finite(cy) || !finite(radius)) return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        polygonOutline(sides, cx, cy, radius, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

SLErr SLAPI NewStar(int32_t points, SLReal cx, SLReal cy, SLReal radius1, SLReal radius2,
                    SLBool reversed, SLArtHandle* art) {
    return slGuard([&] {
        if (!art) return SL_ERR_BAD_PARAMETER;
        *art = nullptr;
        SL_NEED(d, document);
        if (points < 3 || points > kMaxVertices / 2) return SL_ERR_OUT_OF_RANGE;
        if (!finite(cx) || !finite(cy) || !finite(radius1) || !finite(radius2))
            return SL_ERR_BAD_PARAMETER;
        std::vector<SLPathSegment>& outline = outlineBuffer();
        starOutline(points, cx, cy, radius1, radius2, reversed != 0, outline);
        return makeShape(*d, outline, art);
    });
}

// ---- AI Transform Art Suite -------------------------------------------------------------------

SLErr SLAPI TransformArt(SLArtHandle art, const SLMatrix* matrix, SLReal lineScale, int32_t flags) {
    return slGuard([&] {
        SL_NEED(d, document);
        // The document validates the handle itself on the common path; the others check it
        // here first, so a bad handle is reported before a bad matrix.
        if (matrix && (flags & SL_TRANSFORM_OBJECTS)) return d->transform(art, *matrix, lineScale);
        if (!d->node(art)) return SL_ERR_BAD_HANDLE;
        if (!matrix) return SL_ERR_BAD_PARAMETER;
        // Only the geometry flag moves anything; still refuse values the move would.
        if (!isFinite(*matrix) || isSingular(*matrix) || !finite(lineScale))
            return SL_ERR_BAD_PARAMETER;
        return SL_ERR_NONE;
    });
}

}  // namespace

const SLShapeConstructionSuiteV4 kShapes = {NewCenteredRect, NewCenteredOval, NewRegularPolygon,
                                            NewStar};
const SLTransformArtSuiteV1 kTransformArt = {TransformArt};

}  // namespace sl::host::core_suites
