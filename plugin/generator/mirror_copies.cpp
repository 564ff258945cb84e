#include "generator/mirror_copies.h"

#include "generator/art_transforms.h"
#include "generator/mode_lists.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

SLRealPoint patternCentre(int32_t mode, SLRealPoint firstStart, float rotateCenterX,
                          float rotateCenterY) {
    // The view and the page are asked for on every call, whichever centre the mode uses.
    const SLRealPoint view = documentViewCentre();
    SLDocumentSetup setup{};
    (void)gDocument->GetDocumentSetup(&setup);
    switch (mode) {
        case 1: return {setup.width * 0.5f, setup.height * 0.5f};
        case 3: return firstStart;
        case 4: return {rotateCenterX, rotateCenterY};
        case 5: return view;
        default: return {0.0f, 0.0f};
    }
}

SLArtHandle duplicate(SLArtHandle art, int32_t paintOrder) {
    SLArtHandle copy = nullptr;
    if (gArt->DuplicateArt(art, paintOrder, art, &copy) != 0) return nullptr;
    return copy;
}

// The offset that carries each copy's centre to its mirrored place, and its flip.
struct Reflection {
    bool moveX;  // moves by 2 x (Px - cx) in x
    bool moveY;  // moves by 2 x (Py - cy) in y
    float scaleX;
    float scaleY;
};

constexpr Reflection kReflections[3] = {
    {true, false, -1.0f, 1.0f},  // across the vertical line x = Px
    {true, true, -1.0f, -1.0f},  // through the point P
    {false, true, 1.0f, -1.0f},  // across the horizontal line y = Py
};

}  // namespace

void mirrorCopies(int32_t patternMode, SLArtHandle art, int32_t paintOrder, SLRealPoint firstStart,
                  float rotateCenterX, float rotateCenterY) {
    const int32_t mode = modeInList(patternMode, kPatternModeCount);
    if (mode == 0) return;
    const SLRealPoint p = patternCentre(mode, firstStart, rotateCenterX, rotateCenterY);

    SLArtHandle copies[3] = {nullptr, nullptr, nullptr};
    SLRealPoint c{};
    for (int n = 0; n < 3; ++n) {
        copies[n] = duplicate(art, paintOrder);
        // The first copy still lies on the source, so its centre is the source's; when that
        // copy could not be made, the source itself is measured instead.
        if (n == 0) (void)boundsCentre(copies[0] != nullptr ? copies[0] : art, &c);
        if (copies[n] == nullptr) continue;
        const Reflection& r = kReflections[n];
        const float dx = r.moveX ? 2.0f * (p.h - c.h) : 0.0f;
        const float dy = r.moveY ? 2.0f * (p.v - c.v) : 0.0f;
        SLMatrix m{};
        SLErr err = gMath->MatrixSetTranslate(&m, -c.h, -c.v);
        if (err == 0) err = gMath->MatrixConcatTranslate(&m, c.h, c.v);
        if (err == 0) err = gMath->MatrixConcatTranslate(&m, dx, dy);
        if (err == 0) (void)gTransform->TransformArt(copies[n], &m, 1.0f, SL_TRANSFORM_OBJECTS);
    }
    // Flipping about each copy's own new centre after the move gives exact reflections: an
    // object and its flipped image share their bounds centre.
    for (int n = 0; n < 3; ++n) {
        if (copies[n] == nullptr) continue;
        SLRealPoint moved{};
        (void)boundsCentre(copies[n], &moved);
        (void)scaleAbout(copies[n], moved, kReflections[n].scaleX, kReflections[n].scaleY);
    }
}

}  // namespace stormlace
