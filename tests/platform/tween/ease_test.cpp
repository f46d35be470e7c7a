#include "platform/tween/ease.h"

#include <gtest/gtest.h>

TEST(Eases, FollowTheTextbookCurvesInTheOrderThatScenesNumberThem)
{
    constexpr float Times[] = {0.15f, 0.4f, 0.7f, 0.95f};
    constexpr double Shares[][4] = {
        {0.27750, 0.64000, 0.91000, 0.99750},   // Unset
        {0.15000, 0.40000, 0.70000, 0.95000},   // Linear
        {0.02763, 0.19098, 0.54601, 0.92154},   // InSine
        {0.23345, 0.58779, 0.89101, 0.99692},   // OutSine
        {0.05450, 0.34549, 0.79389, 0.99384},   // InOutSine
        {0.02250, 0.16000, 0.49000, 0.90250},   // InQuad
        {0.27750, 0.64000, 0.91000, 0.99750},   // OutQuad
        {0.04500, 0.32000, 0.82000, 0.99500},   // InOutQuad
        {0.00337, 0.06400, 0.34300, 0.85737},   // InCubic
        {0.38588, 0.78400, 0.97300, 0.99987},   // OutCubic
        {0.01350, 0.25600, 0.89200, 0.99950},   // InOutCubic
        {0.00051, 0.02560, 0.24010, 0.81451},   // InQuart
        {0.47799, 0.87040, 0.99190, 0.99999},   // OutQuart
        {0.00405, 0.20480, 0.93520, 0.99995},   // InOutQuart
        {0.00008, 0.01024, 0.16807, 0.77378},   // InQuint
        {0.55629, 0.92224, 0.99757, 1.00000},   // OutQuint
        {0.00121, 0.16384, 0.96112, 0.99999},   // InOutQuint
        {0.00276, 0.01562, 0.12500, 0.70711},   // InExpo
        {0.64645, 0.93750, 0.99219, 0.99862},   // OutExpo
        {0.00391, 0.12500, 0.96875, 0.99902},   // InOutExpo
        {0.01131, 0.08348, 0.28586, 0.68775},   // InCirc
        {0.52678, 0.80000, 0.95394, 0.99875},   // OutCirc
        {0.02303, 0.20000, 0.90000, 0.99749},   // InOutCirc
        {0.00138, 0.01562, 0.12500, 0.35355},   // InElastic
        {1.35355, 1.03125, 1.00391, 0.99931},   // OutElastic
        {-0.00367, -0.11746, 0.97606, 0.99902}, // InOutElastic
        {-0.02917, -0.09935, 0.09287, 0.78059}, // InBack
        {0.57028, 1.02903, 1.08020, 1.00392},   // OutBack
        {-0.06824, 0.08993, 1.07883, 1.01118},  // InOutBack
        {0.05484, 0.22750, 0.31937, 0.98109},   // InBounce
        {0.17016, 0.91000, 0.93063, 0.98453},   // OutBounce
        {0.03469, 0.34875, 0.95500, 0.99406},   // InOutBounce
        {0.45000, 0.80000, 0.10000, 0.85000},   // Flash
        {0.20250, 0.64000, 0.01000, 0.72250},   // InFlash
        {0.69750, 0.96000, 0.19000, 0.97750},   // OutFlash
        {0.40500, 0.92000, 0.02000, 0.95500},   // InOutFlash
    };

    for (int number = 0; const auto& shares : Shares)
    {
        SCOPED_TRACE(number);
        const Ease ease = static_cast<Ease>(number++);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Evaluate(ease, Times[i]), shares[i], 1e-4);
        EXPECT_EQ(Evaluate(ease, 0), 0);
        EXPECT_EQ(Evaluate(ease, 1), 1);
    }
    EXPECT_EQ(Evaluate(static_cast<Ease>(36), 0.5f), 0.75f);
}
