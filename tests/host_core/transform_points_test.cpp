// Moving art gives every point exactly what transformPoint (core/geometry.h) gives it, to the
// bit and to the sign of a zero, for the matrices a run uses most (translations, flips and
// scales, which the document moves by a shorter sum) and for the others.
#include <cstring>

#include "core_fixture.h"

namespace sl::host::test {
namespace {

TEST_F(CoreHost, MovedPointsAreTransformPointsToTheBit) {
    const SLMatrix matrices[] = {
        {1, 0, 0, 1, 3.25f, -7},      {1, 0, 0, 1, 0, 5},
        {1, 0, 0, 1, -0.0f, 0},       {-1, 0, 0, 1, 80, 0},
        {1, 0, 0, -1, 0, -20},        {2, 0, 0, 0.5f, 0, 0},
        {-1, 0, 0, -1, -0.0f, -0.0f}, {1, -0.0f, -0.0f, 1, 0, 0},
        {3, 0, 0, 3, -1e-30f, 1e30f}, {0.6f, 0.8f, -0.8f, 0.6f, 1, 2},
        {1, 0, 0.25f, 1, 3, -2},
    };
    const SLReal values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, -80.0f, 1e-30f, -3e7f, 1e30f};
    std::vector<SLPathSegment> segments;
    for (SLReal x : values)
        for (SLReal y : values) segments.push_back({{x, y}, {y, x}, {x, -y}, 0});
    for (const SLMatrix& m : matrices) {
        SCOPED_TRACE(testing::Message() << m.a << " " << m.b << " " << m.c << " " << m.d << " "
                                        << m.tx << " " << m.ty);
        SLArtHandle h = nullptr;
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), SL_ERR_NONE);
        ASSERT_EQ(
            path->SetPathSegments(h, 0, static_cast<int32_t>(segments.size()), segments.data()),
            SL_ERR_NONE);
        ASSERT_EQ(xform->TransformArt(h, &m, 1.0f, SL_TRANSFORM_OBJECTS), SL_ERR_NONE);
        std::vector<SLPathSegment> moved(segments.size());
        ASSERT_EQ(path->GetPathSegments(h, 0, static_cast<int32_t>(moved.size()), moved.data()),
                  SL_ERR_NONE);
        for (size_t i = 0; i < segments.size(); ++i) {
            SLPathSegment expected = segments[i];
            expected.p = transformPoint(m, segments[i].p);
            expected.in = transformPoint(m, segments[i].in);
            expected.out = transformPoint(m, segments[i].out);
            EXPECT_EQ(std::memcmp(&moved[i], &expected, sizeof expected), 0)
                << "point " << segments[i].p.h << ", " << segments[i].p.v;
        }
    }
}

}  // namespace
}  // namespace sl::host::test
