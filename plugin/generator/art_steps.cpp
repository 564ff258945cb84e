#include "generator/art_steps.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "shell/host_suites.h"

namespace stormlace {

namespace {

SLErr transformBy(SLArtHandle art, const SLMatrix& matrix) {
    return gTransform->TransformArt(art, &matrix, 1.0f, SL_TRANSFORM_OBJECTS);
}

// The matrix that moves `centre` to the origin, applies `middle` there and moves it back, so
// that `middle` acts about `centre`. The host's math suite refuses values that are not finite;
// a matrix it could not build is never applied, and its error stands for the transform's.
template <typename Middle>
SLErr transformAbout(SLArtHandle art, SLRealPoint centre, Middle&& middle) {
    SLMatrix m{};
    SLErr err = gMath->MatrixSetTranslate(&m, -centre.h, -centre.v);
    if (err == 0) err = middle(m);
    if (err == 0) err = gMath->MatrixConcatTranslate(&m, centre.h, centre.v);
    return err != 0 ? err : transformBy(art, m);
}

}  // namespace

float drawRandom() { return gRandom->FloatRnd(); }

int32_t wholePart(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX; // the largest float below 2^31
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

SizeRange linkedRange(float lo, float hi, bool linked) {
    if (linked) hi = lo;
    if (hi < lo) std::swap(lo, hi);
    return SizeRange{lo, hi};
}

float drawInRange(const SizeRange& range) {
    return drawRandom() * (range.hi - range.lo) + range.lo;
}

SLErr rotateAbout(SLArtHandle art, SLRealPoint centre, float radians) {
    return transformAbout(art, centre, [radians](SLMatrix& m) {
        return gMath->MatrixConcatRotate(&m, radians);
    });
}

SLErr scaleAbout(SLArtHandle art, SLRealPoint centre, float sx, float sy) {
    return transformAbout(art, centre, [sx, sy](SLMatrix& m) {
        return gMath->MatrixConcatScale(&m, sx, sy);
    });
}

SLErr moveBy(SLArtHandle art, float dx, float dy) {
    SLMatrix m{};
    const SLErr err = gMath->MatrixSetTranslate(&m, dx, dy);
    return err != 0 ? err : transformBy(art, m);
}

SLErr boundsCentre(SLArtHandle art, SLRealPoint* centre) {
    SLRealRect b{};
    const SLErr err = gArt->GetArtBounds(art, &b);
    if (err != 0) b = SLRealRect{};
    centre->h = b.left + (b.right - b.left) / 2.0f;
    centre->v = b.bottom + (b.top - b.bottom) / 2.0f;
    return err;
}

SLRealPoint documentViewCentre() {
    SLDocumentView view = nullptr;
    SLRealPoint centre{};
    (void)gView->GetNthDocumentView(0, &view);
    (void)gView->GetDocumentViewCenter(view, &centre);
    return centre;
}

void drawStrokeWidth(SLArtHandle art, const SizeRange& range) {
    SLPathStyle style{};
    (void)gPathStyle->GetPathStyle(art, &style);
    float width = drawInRange(range);
    if (width < 0.0f) width = 0.0f;
    style.stroke.width = width;
    (void)gPathStyle->SetPathStyle(art, &style);
}

}  // namespace stormlace
