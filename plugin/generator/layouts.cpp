/*
 * Computes where a line set starts by putting its random numbers and the page size into one
 * formula per layout. layoutStartPoint packs its arguments into one struct so that the helpers for
 * edge bands and spokes can share them, then switches on the mode. Nothing is kept between calls:
 * sets differ only through their index and their numbers, and the alternating layouts go by the
 * index's remainder.
 */
#include "generator/layouts.h"

#include "generator/mode_lists.h"
#include "generator/random_draws.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

constexpr float kOneSeventh = 0.142857149f;

struct LayoutInputs {
    int32_t i;
    float W, H, r0, r1, r2, G, R;
};

// n x r0, kept continuous; only the value n itself (r0 rounding up) is pulled back to n - 1.
float bucket(float n, float r0) {
    const float f = n * r0;
    // In layout 14 a product equal to 5 would give y = H, the page's far edge; pulled back to 4 it
    // gives 0.8 H.
    return f == n ? n - 1.0f : f;
}

bool even(int32_t i) { return i % 2 == 0; }

// Bands along the four page edges, chosen by i mod 4: right, left, top, bottom; `inner` is
// where the right and top bands begin (1 - band, written out as its own constant).
SLRealPoint framed(const LayoutInputs& in, float inner, float band) {
    // With W = 600, inner 0.9, band 0.1 and r1 = 0.5, set 0 gets x = 540 + 30 = 570.
    switch (in.i % 4) {
        case 0: return {inner * in.W + band * in.W * in.r1, in.H * in.r2};
        case 1: return {band * in.W * in.r1, in.H * in.r2};
        case 2: return {in.W * in.r1, inner * in.H + band * in.H * in.r2};
        default: return {in.W * in.r1, band * in.H * in.r2};
    }
}

SLRealPoint starburst(const LayoutInputs& in) {
    // G need not be whole, so the last gap can be narrower: with G = 4.5 and r0 = 0.7, 3.15
    // truncates to spoke 3 at 240 degrees, and spoke 4 at 320 leaves 40.
    const float spoke = static_cast<float>(wholePart(in.r0 * in.G));
    const float a = gMath->DegreeToRadian(spoke * 360.0f / in.G);
    const float c = gMath->Cos(a);
    const float s = gMath->Sin(a);
    return {c * in.r1 * in.R, s * in.r1 * in.R};
}

}  // namespace

SLRealPoint layoutStartPoint(int32_t layoutMode, int32_t setIndex, float pageWidth,
                             float pageHeight, float r0, float r1, float r2, float gridCount,
                             float burstRadius) {
    const LayoutInputs in{setIndex, pageWidth, pageHeight, r0, r1, r2, gridCount, burstRadius};
    const float W = in.W;
    const float H = in.H;
    switch (modeInList(layoutMode, kLayoutCount)) {
        case 1: return {0.5f * W * r1, 0.5f * H * r2};
        case 2: return {0.5f * W * (r1 + 1.0f), 0.5f * H * (r2 + 1.0f)};
        case 3: return {W * (0.5f + 0.2f * r1), H * r2};
        case 4: return {0.9f * W + 0.1f * W * r1, H * r2};
        case 5: return {0.1f * W * r1, H * r2};
        case 6: return {W * r1, 0.9f * H + 0.1f * H * r2};
        case 7: return {W * r1, 0.1f * H * r2};
        case 8: return framed(in, 0.9f, 0.1f);
        case 9:
            if (even(setIndex)) return {W * (0.5f + r1 * kOneSeventh), H * r2};
            return {W * r1, H * (0.5f + r2 * kOneSeventh)};
        case 10: return framed(in, 0.95f, 0.05f);
        case 11: return framed(in, 0.8f, 0.2f);
        case 12: return {W * r1, H * r1};
        case 13: return {even(setIndex) ? W * r1 : W - W * r1, H * r1};
        case 14: return {W * r1, 0.2f * H * bucket(5.0f, r0)};
        case 15: {
            const float f = bucket(6.0f, r0);
            if (even(setIndex)) return {W * r1, 0.2f * H * f};
            return {0.2f * W * f, H * r2};
        }
        case 16: {
            const float f = bucket(in.G + 1.0f, r0);
            if (even(setIndex)) return {W * r1, H * f / in.G};
            return {W * f / in.G, H * r2};
        }
        // r0 pulls the point from the diagonal towards x = 0: r0 = r1 = 0.5 gives (0.25 W, 0.5 H).
        case 17: return {W * r1 * bucket(20.0f, r0) * 0.05f, H * r1};
        case 18: return {r1 + 0.05f * W * bucket(20.0f, r0), H * r1};
        case 19: return {W * bucket(in.G, r0) / in.G + r1, H * r1};
        case 20: return starburst(in);
        default: return {W * r1, H * r2};
    }
}

}  // namespace stormlace
