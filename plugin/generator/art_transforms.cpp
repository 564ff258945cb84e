#include "generator/art_transforms.h"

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

SLErr rotateAbout(SLArtHandle art, SLRealPoint centre, float radians) {
    return transformAbout(
        art, centre, [radians](SLMatrix& m) { return gMath->MatrixConcatRotate(&m, radians); });
}

SLErr scaleAbout(SLArtHandle art, SLRealPoint centre, float sx, float sy) {
    return transformAbout(art, centre,
                          [sx, sy](SLMatrix& m) { return gMath->MatrixConcatScale(&m, sx, sy); });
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

}  // namespace stormlace
