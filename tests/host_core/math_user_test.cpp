// Real math (angles, interpolation, matrices) and the user suite's number/text conversions.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core_fixture.h"

namespace sl::host::test {
namespace {

using MathUser = CoreHost;

constexpr float kPi = std::numbers::pi_v<float>;

TEST_F(MathUser, AnglesAndInterpolation) {
    struct Case {
        SLReal degrees, radians;
    };
    const Case cases[] = {{0, 0}, {90, kPi / 2}, {180, kPi}, {-45, -kPi / 4}, {720, 4 * kPi}};
    for (const Case& c : cases) {
        // The tolerance grows with the expected value, as the spacing of floats does: at 720
        // degrees, which is 4 pi or about 12.57, it is about 1.36e-5 instead of 1e-6.
        EXPECT_NEAR(math->DegreeToRadian(c.degrees), c.radians, 1e-6f * (1 + std::fabs(c.radians)));
        EXPECT_NEAR(math->RadianToDegree(c.radians), c.degrees, 1e-4f * (1 + std::fabs(c.degrees)));
        // The reference is computed in double from the same float argument, so the rounding of pi
        // to float is on both sides and does not count as an error.
        EXPECT_NEAR(math->Sin(c.radians), std::sin(static_cast<double>(c.radians)), 1e-6);
        EXPECT_NEAR(math->Cos(c.radians), std::cos(static_cast<double>(c.radians)), 1e-6);
    }
    // A fraction above 1 carries on past the end and is not clamped: 10 + (20 - 10) * 1.5 = 25.
    // These values fit a float exactly, so no tolerance is needed.
    EXPECT_EQ(math->Interpolate(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(math->Interpolate(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(math->Interpolate(-4, 4, 0.0f), -4.0f);

    // The direction of a seen from b.
    const struct {
        SLRealPoint a, b;
        SLReal angle;
    } vectors[] = {{{1, 0}, {0, 0}, 0},
                   {{0, 1}, {0, 0}, kPi / 2},
                   {{-1, 0}, {0, 0}, kPi},
                   {{5, 5}, {6, 6}, -3 * kPi / 4},
                   {{3, -4}, {3, 0}, -kPi / 2}};
    // The angle depends on a - b: (5, 5) seen from (6, 6) is (-1, -1), which gives -3 pi / 4 and
    // not 5 pi / 4.
    for (const auto& v : vectors) EXPECT_NEAR(math->PointAngle(&v.a, &v.b), v.angle, 1e-6);
    SLRealPoint p{1, 1};
    EXPECT_EQ(math->PointAngle(nullptr, &p), 0.0f);
}

// Checks the call with EXPECT_EQ because ASSERT_EQ can be used only in functions returning void.
// After a failed call the test goes on with whatever out holds, which starts as (0, 0).
SLRealPoint apply(const SLRealMathSuiteV1* math, const SLMatrix& m, SLRealPoint p) {
    SLRealPoint out{};
    EXPECT_EQ(math->MatrixTransformPoint(&m, &p, &out), 0);
    return out;
}

TEST_F(MathUser, ConcatenationAppliesAfterWhatIsInTheMatrix) {
    SLMatrix m{};
    ASSERT_EQ(math->MatrixSetTranslate(&m, 10, 0), 0);
    ASSERT_EQ(math->MatrixConcatScale(&m, 2, 3), 0);
    // The translation is scaled too: the matrix now holds a scale of 2 and an h translation of 20,
    // so h = 1 * 2 + 20.
    SLRealPoint p = apply(math, m, {1, 1});
    EXPECT_EQ(p.h, 22.0f);  // (1 + 10) * 2
    EXPECT_EQ(p.v, 3.0f);

    // A Set call replaces the whole matrix. Had the translation of 20 survived from above, h would
    // come out as 32 and not 12.
    ASSERT_EQ(math->MatrixSetScale(&m, 2, 3), 0);
    ASSERT_EQ(math->MatrixConcatTranslate(&m, 10, 0), 0);
    p = apply(math, m, {1, 1});
    EXPECT_EQ(p.h, 12.0f);  // 1 * 2 + 10
    EXPECT_EQ(p.v, 3.0f);

    ASSERT_EQ(math->MatrixSetRotate(&m, kPi / 2), 0);
    p = apply(math, m, {1, 0});
    EXPECT_NEAR(p.h, 0.0f, 1e-6);
    EXPECT_NEAR(p.v, 1.0f, 1e-6);  // counter-clockwise

    // Turning about (5, 5) by a quarter: (6, 5) goes to (5, 6).
    ASSERT_EQ(math->MatrixSetTranslate(&m, -5, -5), 0);
    // Each step works on the result of the one before: (6, 5) moves to (1, 0), turns to (0, 1) and
    // moves back to (5, 6). Rotating first would turn the point about the origin instead.
    ASSERT_EQ(math->MatrixConcatRotate(&m, kPi / 2), 0);
    ASSERT_EQ(math->MatrixConcatTranslate(&m, 5, 5), 0);
    p = apply(math, m, {6, 5});
    EXPECT_NEAR(p.h, 5.0f, 1e-5);
    EXPECT_NEAR(p.v, 6.0f, 1e-5);

    // MatrixConcat(first, second) equals appending second's steps, also in place.
    SLMatrix first{}, second{}, both{};
    ASSERT_EQ(math->MatrixSetTranslate(&first, 3, -2), 0);
    ASSERT_EQ(math->MatrixSetRotate(&second, 0.7f), 0);
    ASSERT_EQ(math->MatrixConcatScale(&second, 1.5f, 0.5f), 0);
    ASSERT_EQ(math->MatrixConcat(&first, &second, &both), 0);
    const SLRealPoint step = apply(math, second, apply(math, first, {4, 9}));
    const SLRealPoint once = apply(math, both, {4, 9});
    EXPECT_NEAR(once.h, step.h, 1e-5);
    EXPECT_NEAR(once.v, step.v, 1e-5);
    // The output is also an input here, so the old entries must be read before they are
    // overwritten, or later entries would mix in new values. The bytes must match the result
    // written to a separate matrix.
    ASSERT_EQ(math->MatrixConcat(&first, &second, &first), 0);
    EXPECT_EQ(std::memcmp(&first, &both, sizeof both), 0);

    ASSERT_EQ(math->MatrixSetIdentity(&m), 0);
    p = apply(math, m, {7, -8});
    EXPECT_EQ(p.h, 7.0f);
    EXPECT_EQ(p.v, -8.0f);
}

// Appending a step to a matrix gives the very bits of concatenating with the step's matrix,
// which reaches MatrixConcat as stored floats: the step's entries are rounded to float before
// they are multiplied, whatever the optimiser makes of the appending suite call (GCC 12's
// vectoriser once multiplied the translation with the unrounded cosine and sine).
TEST_F(MathUser, AppendingAStepEqualsConcatenatingWithItsMatrix) {
    const SLMatrix starts[] = {{1, 0, 0, 1, 123.456f, 654.321f},
                               {2.5f, 0, 0, -1, -307.75f, 41.125f},
                               {0.8f, 0.6f, -0.6f, 0.8f, 1e4f, -3.3f}};
    for (const SLMatrix& start : starts) {
        for (int i = 0; i < 400; ++i) {
            const float angle = static_cast<float>(i) * 0.0173f - 3.1f;
            const float x = static_cast<float>(i) * 1.37f - 200.0f;
            SLMatrix step{};
            struct Append {
                const char* name;
                // The lambdas capture nothing, which lets them convert to plain function pointers;
                // the suite is therefore passed in as an argument. The three kinds share one
                // signature, and rotate ignores the second number.
                SLErr (*set)(const SLRealMathSuiteV1*, SLMatrix*, float, float);
                SLErr (*append)(const SLRealMathSuiteV1*, SLMatrix*, float, float);
            };
            const Append appends[] = {
                {"rotate", [](const SLRealMathSuiteV1* s, SLMatrix* m, float a, float) {
                     return s->MatrixSetRotate(m, a);
                 },
                 [](const SLRealMathSuiteV1* s, SLMatrix* m, float a, float) {
                     return s->MatrixConcatRotate(m, a);
                 }},
                {"scale", [](const SLRealMathSuiteV1* s, SLMatrix* m, float a, float b) {
                     return s->MatrixSetScale(m, a, b);
                 },
                 [](const SLRealMathSuiteV1* s, SLMatrix* m, float a, float b) {
                     return s->MatrixConcatScale(m, a, b);
                 }},
                {"translate", [](const SLRealMathSuiteV1* s, SLMatrix* m, float a, float b) {
                     return s->MatrixSetTranslate(m, a, b);
                 },
                 [](const SLRealMathSuiteV1* s, SLMatrix* m, float a, float b) {
                     return s->MatrixConcatTranslate(m, a, b);
                 }},
            };
            for (const Append& a : appends) {
                SLMatrix appended = start, concatenated{};
                // The three kinds share step, so each set call has to overwrite every entry: a
                // sine left over from the rotation would spoil the comparison for the scale.
                ASSERT_EQ(a.set(math, &step, angle, x), 0);
                ASSERT_EQ(a.append(math, &appended, angle, x), 0);
                ASSERT_EQ(math->MatrixConcat(&start, &step, &concatenated), 0);
                // Bytes are compared because == would let 0 and -0 pass as equal. The assertion
                // stops at the first mismatch, as there are 3 * 400 * 3 = 3600 comparisons that
                // could each report one.
                ASSERT_EQ(std::memcmp(&appended, &concatenated, sizeof appended), 0)
                    << a.name << " by " << angle << ", " << x << ": tx " << appended.tx
                    << " instead of " << concatenated.tx << ", ty " << appended.ty
                    << " instead of " << concatenated.ty;
            }
        }
    }
}

TEST_F(MathUser, MatrixOperationsRefuseNullAndNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SLMatrix m{1, 0, 0, 1, 4, 5};
    const SLMatrix keep = m;
    EXPECT_EQ(math->MatrixSetTranslate(nullptr, 1, 1), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(math->MatrixConcatRotate(nullptr, 1), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(math->MatrixSetTranslate(&m, nan, 1), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(math->MatrixConcatScale(&m, 1, nan), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(math->MatrixConcatRotate(&m, nan), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(math->MatrixSetRotate(&m, std::numeric_limits<float>::infinity()),
              SL_ERR_BAD_PARAMETER);
    // The four refused calls on m must leave it untouched, so the arguments have to be checked
    // before the first entry is written.
    EXPECT_EQ(std::memcmp(&m, &keep, sizeof m), 0);
    EXPECT_EQ(math->MatrixConcat(&m, nullptr, &m), SL_ERR_BAD_PARAMETER);
    SLRealPoint p{nan, 0}, out{};
    EXPECT_EQ(math->MatrixTransformPoint(&m, &p, &out), SL_ERR_BAD_PARAMETER);
}

std::string fromPascal(const unsigned char* t) {
    return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}

// Length byte, then the characters.
std::basic_string<unsigned char> toPascal(const std::string& s) {
    // The length has to fit one byte, so s may hold up to 255 characters; 256 would be stored as
    // length 0.
    std::basic_string<unsigned char> out(1, static_cast<unsigned char>(s.size()));
    out.append(s.begin(), s.end());
    return out;
}

// The text shows the float's exact value, rounded: 0.1f lies slightly above 0.1, hence
// 0.1000000015. An exact tie goes to the even digit, so -0.25 with one decimal gives -0.2. A
// result that rounds to zero loses its sign, as -0.2 with no decimals does.
TEST_F(MathUser, RealToStringWritesLengthPrefixedDecimals) {
    auto* user = suite<SLUserSuiteV5>(SL_USER_SUITE, SL_USER_SUITE_VERSION);
    const struct {
        SLReal value;
        int32_t decimals;
        const char* text;
    } cases[] = {{-108, 0, "-108"},      {271, 0, "271"},      {0.5f, 2, "0.50"},
                 {-0.25f, 1, "-0.2"},    {3.75f, 0, "4"},      {-0.2f, 0, "0"},
                 {12.125f, 3, "12.125"}, {1e6f, 0, "1000000"}, {0.1f, 10, "0.1000000015"}};
    for (const auto& c : cases) {
        unsigned char text[256];
        // The filler ensures that the characters compared below come from this call. ASSERT_EQ on
        // the result then keeps fromPascal from taking 0xAB, or 171, as a length.
        std::memset(text, 0xAB, sizeof text);
        ASSERT_EQ(user->RealToString(c.value, c.decimals, text), 0) << c.text;
        EXPECT_EQ(fromPascal(text), c.text);
    }
    unsigned char text[256];
    EXPECT_EQ(user->RealToString(1, 11, text), SL_ERR_OUT_OF_RANGE);
    EXPECT_EQ(user->RealToString(1, -1, text), SL_ERR_OUT_OF_RANGE);
    EXPECT_EQ(user->RealToString(std::numeric_limits<float>::quiet_NaN(), 0, text),
              SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(user->RealToString(1, 0, nullptr), SL_ERR_BAD_PARAMETER);
    // The largest float with ten decimals still fits the buffer.
    ASSERT_EQ(user->RealToString(std::numeric_limits<float>::max(), 10, text), 0);
    // The largest float, about 3.4e38, has 39 digits before the point; the point and ten decimals
    // add 11, which makes 50.
    EXPECT_EQ(text[0], 39 + 11);
}

// Blanks may surround the number but not split it, and one sign at most may lead it. 1e99 is well
// formed but refused, because the largest float is about 3.4e38.
TEST_F(MathUser, StringToRealReadsDecimalsWithBlanks) {
    auto* user = suite<SLUserSuiteV5>(SL_USER_SUITE, SL_USER_SUITE_VERSION);
    const struct {
        const char* text;
        SLErr err;
        SLReal value;
    } cases[] = {{"-108", 0, -108},
                 {"  271 ", 0, 271},
                 {"\t0.5", 0, 0.5f},
                 {"+2.25", 0, 2.25f},
                 {".5", 0, 0.5f},
                 {"1e3", 0, 1000},
                 {"-0", 0, -0.0f},
                 {"", SL_ERR_BAD_PARAMETER, 0},
                 {"   ", SL_ERR_BAD_PARAMETER, 0},
                 {"abc", SL_ERR_BAD_PARAMETER, 0},
                 {"12x", SL_ERR_BAD_PARAMETER, 0},
                 {"1 2", SL_ERR_BAD_PARAMETER, 0},
                 {"--1", SL_ERR_BAD_PARAMETER, 0},
                 {"+-1", SL_ERR_BAD_PARAMETER, 0},
                 {"nan", SL_ERR_BAD_PARAMETER, 0},
                 {"inf", SL_ERR_BAD_PARAMETER, 0},
                 {"1e99", SL_ERR_BAD_PARAMETER, 0}};
    for (const auto& c : cases) {
        const auto t = toPascal(c.text);
        // 99 is none of the expected values, so finding it afterwards shows that a refused text
        // leaves the output as it was.
        SLReal v = 99;
        EXPECT_EQ(user->StringToReal(t.data(), &v), c.err) << '"' << c.text << '"';
        EXPECT_EQ(v, c.err ? 99.0f : c.value) << '"' << c.text << '"';
    }
    // The length byte bounds the text: what follows it is not read.
    const unsigned char partial[] = {2, '4', '2', '7'};
    SLReal v = 0;
    ASSERT_EQ(user->StringToReal(partial, &v), 0);
    EXPECT_EQ(v, 42.0f);
    EXPECT_EQ(user->StringToReal(nullptr, &v), SL_ERR_BAD_PARAMETER);
}

}  // namespace
}  // namespace sl::host::test
