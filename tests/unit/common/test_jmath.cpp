// JMath: angle wrapping and the 2D look-at angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/common/JMath.h"

namespace {

TEST(JMathTest, WrapAngleFoldsIntoZeroTo360) {
    struct Case {
        float in, out;
    };
    // Both ends of the range are kept: 360 stays 360 and 720 folds to 360, while -360 folds up to
    // 0. -725 needs three turns added, giving 355.
    const Case cases[] = {
        {0.f, 0.f},      {360.f, 360.f},   {361.f, 1.f},
        {720.f, 360.f},  {-1.f, 359.f},    {-360.f, 0.f},
        {-725.f, 355.f}, {180.5f, 180.5f}, {1e6f + 10.f, std::fmod(1e6f + 10.f, 360.f)}};
    for (Case c : cases) EXPECT_FLOAT_EQ(JMath::WrapAngle(c.in), c.out) << c.in;
    // Far-off angles must not spin for ever; they still land in range.
    for (float big : {1e10f, -1e10f, std::numeric_limits<float>::max()}) {
        // Near 1e10 neighbouring floats are 1024 apart, so taking 360 away rounds back to the same
        // number and repeated subtraction would make no progress. Only the range is checked, as
        // the exact remainder means little there.
        float w = JMath::WrapAngle(big);
        EXPECT_TRUE(w >= 0.f && w <= 360.f) << big << " -> " << w;
    }
    EXPECT_TRUE(std::isnan(JMath::WrapAngle(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isinf(JMath::WrapAngle(std::numeric_limits<float>::infinity())));
}

TEST(JMathTest, LookAt2DIsTheDirectionInDegrees) {
    struct Case {
        engine::Vec2 forward;
        float degrees;
    };
    // Negative angles are turned into the 0 to 360 range: (1, -1) is -45 degrees and gives 315.
    // Length does not matter, and the zero vector gives 0.
    const Case cases[] = {{{1.f, 0.f}, 0.f},    {{0.f, 1.f}, 90.f},   {{-1.f, 0.f}, 180.f},
                          {{0.f, -1.f}, 270.f}, {{1.f, -1.f}, 315.f}, {{0.f, 0.f}, 0.f},
                          {{3.f, 3.f}, 45.f}};
    for (Case c : cases)
        EXPECT_NEAR(JMath::LookAt2D(c.forward), c.degrees, 1e-4f)
            << c.forward.x << "," << c.forward.y;
    EXPECT_FLOAT_EQ(JMath::PI2, 6.2831855f);
}

}  // namespace
