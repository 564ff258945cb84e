// "AI Real Math Suite": trigonometry, angles and matrices in SLReal.
#include <cmath>

#include "core/geometry.h"
#include "core/suites_impl.h"

namespace sl::host::core_suites {

namespace {

// ---- AI Real Math Suite -----------------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

// Angles are in radians. Infinite or NaN input is not refused here and comes out as NaN, unlike in
// the matrix entries.
SLReal SLAPI Sin(SLReal r) { return std::sin(r); }
SLReal SLAPI Cos(SLReal r) { return std::cos(r); }
// The product is formed in double and rounded to SLReal once at the end; 90 gives about 1.570796.
SLReal SLAPI DegreeToRadian(SLReal d) {
    return static_cast<SLReal>(static_cast<double>(d) * kPi / 180.0);
}
SLReal SLAPI RadianToDegree(SLReal r) {
    return static_cast<SLReal>(static_cast<double>(r) * 180.0 / kPi);
}
// t is not clamped, so values outside 0 to 1 extrapolate: a 10, b 20 and t 1.5 give 25.
SLReal SLAPI Interpolate(SLReal a, SLReal b, SLReal t) { return a + t * (b - a); }

// The angle is that of the direction from b to a, between -pi and pi. With b at the origin and a
// at h 0, v 1 it is pi/2; with the points swapped it is -pi/2. Equal points give 0, the same
// answer as a null pointer.
SLReal SLAPI PointAngle(const SLRealPoint* a, const SLRealPoint* b) {
    if (!a || !b) return 0.0f;
    return static_cast<SLReal>(std::atan2(static_cast<double>(a->v) - static_cast<double>(b->v),
                                          static_cast<double>(a->h) - static_cast<double>(b->h)));
}

// These builders fix the entry order used here: the four linear entries first, then the two
// offsets.
SLMatrix translation(SLReal tx, SLReal ty) { return SLMatrix{1.0f, 0.0f, 0.0f, 1.0f, tx, ty}; }
SLMatrix scaling(SLReal sx, SLReal sy) { return SLMatrix{sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
// The second entry is the sine and the third its negative, so pi/2 gives 0, 1, -1, 0 apart from
// rounding. Changing the sign order would reverse the direction of rotation.
SLMatrix rotation(SLReal radians) {
    const double c = std::cos(static_cast<double>(radians)),
                 s = std::sin(static_cast<double>(radians));
    return SLMatrix{static_cast<SLReal>(c),
                    static_cast<SLReal>(s),
                    static_cast<SLReal>(-s),
                    static_cast<SLReal>(c),
                    0.0f,
                    0.0f};
}

SLErr setMatrix(SLMatrix* m, const SLMatrix& value) {
    if (!m) return SL_ERR_BAD_PARAMETER;
    // Offsets and factors from the plug-in arrive here unchecked, so this is where a NaN or
    // infinity is stopped. The caller's matrix keeps its old value on failure.
    if (!isFinite(value)) return SL_ERR_BAD_PARAMETER;
    *m = value;
    return SL_ERR_NONE;
}

// Every entry of either matrix reaches the result with a factor from the other (a zero factor
// included: 0 x inf is NaN), so a value that is not finite in either makes the result not
// finite: checking the result checks all three.
SLErr appendMatrix(SLMatrix* m, const SLMatrix& op) {
    if (!m) return SL_ERR_BAD_PARAMETER;
    // The product goes into a local first, so a refused operation leaves *m as it was. The old
    // contents of *m take part, so it must have been set before.
    const SLMatrix r = concatMatrix(*m, op);
    if (!isFinite(r)) return SL_ERR_BAD_PARAMETER;
    *m = r;
    return SL_ERR_NONE;
}

SLErr SLAPI MatrixSetIdentity(SLMatrix* m) { return setMatrix(m, identityMatrix()); }
SLErr SLAPI MatrixSetTranslate(SLMatrix* m, SLReal tx, SLReal ty) {
    return setMatrix(m, translation(tx, ty));
}
SLErr SLAPI MatrixSetScale(SLMatrix* m, SLReal sx, SLReal sy) {
    return setMatrix(m, scaling(sx, sy));
}
SLErr SLAPI MatrixSetRotate(SLMatrix* m, SLReal radians) {
    // The sine and cosine of an infinity are NaN, so the angle is refused before the matrix is
    // built.
    if (!finite(radians)) return SL_ERR_BAD_PARAMETER;
    return setMatrix(m, rotation(radians));
}
SLErr SLAPI MatrixConcatTranslate(SLMatrix* m, SLReal tx, SLReal ty) {
    return appendMatrix(m, translation(tx, ty));
}
SLErr SLAPI MatrixConcatScale(SLMatrix* m, SLReal sx, SLReal sy) {
    return appendMatrix(m, scaling(sx, sy));
}
SLErr SLAPI MatrixConcatRotate(SLMatrix* m, SLReal radians) {
    if (!finite(radians)) return SL_ERR_BAD_PARAMETER;
    return appendMatrix(m, rotation(radians));
}

SLErr SLAPI MatrixConcat(const SLMatrix* first, const SLMatrix* second, SLMatrix* result) {
    if (!first || !second || !result) return SL_ERR_BAD_PARAMETER;
    if (!isFinite(*first) || !isFinite(*second)) return SL_ERR_BAD_PARAMETER;
    const SLMatrix r = concatMatrix(*first, *second);
    // Finite inputs can still overflow when multiplied, so the product needs its own test. It is
    // held in r until then, which also lets result point at first or second.
    if (!isFinite(r)) return SL_ERR_BAD_PARAMETER;
    *result = r;
    return SL_ERR_NONE;
}

SLErr SLAPI MatrixTransformPoint(const SLMatrix* m, const SLRealPoint* p, SLRealPoint* out) {
    if (!m || !p || !out) return SL_ERR_BAD_PARAMETER;
    if (!isFinite(*m) || !isFinite(*p)) return SL_ERR_BAD_PARAMETER;
    *out = transformPoint(*m, *p);
    return SL_ERR_NONE;
}

}  // namespace

// Sin, Cos and the two angle conversions share one signature, so the compiler would not notice a
// wrong order here.
const SLRealMathSuiteV1 kRealMath = {Sin,
                                     Cos,
                                     DegreeToRadian,
                                     RadianToDegree,
                                     Interpolate,
                                     PointAngle,
                                     MatrixSetIdentity,
                                     MatrixSetTranslate,
                                     MatrixSetScale,
                                     MatrixSetRotate,
                                     MatrixConcatTranslate,
                                     MatrixConcatScale,
                                     MatrixConcatRotate,
                                     MatrixConcat,
                                     MatrixTransformPoint};

}  // namespace sl::host::core_suites
