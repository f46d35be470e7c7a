/*
 * Checks the geometry, number, colour, vector and random helpers through Lua scripts. Most cases
 * pin down edges: segment ends, empty input, zero divisors and values outside a range.
 */
#include "support/utility_test.h"

namespace
{
using MathsHelpers = UtilityTest;

TEST_F(MathsHelpers, Geometry)
{
    // A foot on the segment's start counts as off the line, one on its end as on it. Beyond the
    // end, the distance runs to the end point: 2 for (12, 0). Angles carry a sign, and for three
    // components the height y is ignored. Lines meet beyond their given points: 1 + 4 / 2 = 3 at x
    // = 4.
    RunLua(R"(
        for _, case in ipairs({ { V2(5, 3), true, V2(5, 0), 3 }, { V2(12, 0), false, V2(10, 0), 2 },
                                { V2(0, 3), false, V2(0, 0), 3 }, { V2(10, 3), true, V2(10, 0), 3 } }) do
            local on, foot, d = Q.ClosestPointOnLine(V2(0, 0), V2(10, 0), case[1])
            assert(on == case[2]); near(foot, case[3]); near(d, case[4])
        end
        local on, foot, d = Q.ClosestPointOnLine(V2(1, 1), V2(1, 1), V2(4, 5))
        assert(not on); near(foot, V2(1, 1)); near(d, 5)

        near(Q.CalcIncludedAngle(V2(1, 0), V2(0, 1)), 90)
        near(Q.CalcIncludedAngle(V2(1, 0), V2(-1, 0)), -180)
        near(Q.CalcIncludedAngle(V3(1, 5, 0), V3(0, 7, -1)), -90)
        near(Q.IsPointOnLine(V2(0, 1), V2(0, 0), V2(1, 0)), 1)
        near(Q.CalcLineIntersection(V2(0, 1), V2(2, 2), V2(4, 0), V2(4, 1)), V2(4, 3))

        local square = { V2(0, 0), V2(1, 0), V2(1, 1), V2(0, 1) }
        assert(Q.IsPointInPoly(V2(0.5, 0.5), square))
        assert(not Q.IsPointInPoly(V2(0, 0.5), square) and not Q.IsPointInPoly(V2(0, 0), {}))
        fails(Q.IsPointInPoly, V2(0, 0), nil)
    )");
}

TEST_F(MathsHelpers, ThinningAPolygonStartsItsResultWhereTheWalkEnded)
{
    // Each digit pair is a point, so "21" is (2, 1). In the third case 10 lies between 00 and 20
    // and is dropped, and the result opens with 00, the last point given.
    RunLua(R"lua(
        local function thinned(text)
            local points, result = {}, {}
            for x, y in text:gmatch("(%d)(%d)") do points[#points + 1] = V2(tonumber(x), tonumber(y)) end
            for i, p in ipairs(Q.OptimizePolygon(points, 0.1)) do result[i] = ("%d%d"):format(p.x, p.y) end
            return result
        end
        same(thinned("00 10 20 21 22"), "00|20|21|22")
        same(thinned("00 30 31 32 33 03"), "00|30|33|03")
        same(thinned("10 20 22 00"), "00|20|22")
        same(thinned("55"), "55")
        fails(thinned, "")
    )lua");
}

TEST_F(MathsHelpers, NumbersAndColours)
{
    // Clamp may answer outside its range, but an excess of 0.0005 snaps to the limit. The sine
    // works in whole degrees: 30.9 counts as 30. ColorTrim divides channels above 1 by 255, so 51
    // becomes 0.2, 300 stops at 1 and 0.5 stays.
    RunLua(R"(
        near(Q.Clamp(12, 0, 10, 0.5, 1), 11.545)
        near(Q.Clamp(-1, 0, 10, -0.5, 0), -5)
        near(Q.Clamp(7, 3, 3, 0.5, 1), 3)
        assert(Q.Clamp(10.0005, 0, 10, 0.5, 1) == 10)
        assert(Q.HighPerformanceSin(30.9) == 0.5 and Q.HighPerformanceSin(-390) == -0.5)
        assert(Q.HighPerformanceCos(0) == 1 and Q.HighPerformanceSin(180) == 0)
        assert(math.abs(Q.Sqrt(4) - 1.9966162) < 1e-6 and Q.Sqrt(0) == 0)
        assert(G.CompareAbs(5, 3) and G.CompareAbs(-5, -3) and G.CompareAbs(-5, 0) and not G.CompareAbs(2, 3))
        assert(G.FloatEquals(1, 1.009) and not G.FloatEquals(1, 1.011))

        near(Q.Hue2RGB(-90, 0.3), Color(0.5, 1, 0, 0.3))
        for hue = 0, 359, 25 do near(Q.RGB2Hue(Q.Hue2RGB(hue, 1)), hue) end
        near(Q.RGB2Hue(Color(0.4, 0.4, 0.4, 1)), 0)
        near(G.ColorTrim(Color(300, 51, 0.5, 255)), Color(1, 0.2, 0.5, 1))
    )");
}

TEST_F(MathsHelpers, Vectors)
{
    // Zero divisors leave a component as it is. The flags choose which components set the divisor,
    // but all are divided: Trim1 uses their sum, 2 + 3 = 5, Trim2 the smallest magnitude, 2, and
    // Trim3 the largest, 4. Index 9 changes nothing.
    RunLua(R"(
        near(G.VectorDivVector1st(V4(4, 4, 4, 4), V4(2, 0, 1, 0)), V4(2, 4, 4, 4))
        near(G.VectorTrim1(V4(2, 3, 5, 10), true, true, false, false), V4(0.4, 0.6, 1, 2))
        near(G.VectorTrim1(V3(-3, 3, 1), true, true, false, false), V4(-3, 3, 1, 0))
        near(G.VectorTrim2(V4(-2, 4, 1, 8), true, true, false, true), V4(-1, 2, 0.5, 4))
        near(G.VectorTrim3(V4(2, -4, 1, 8), true, true, true, false), V4(0.5, -1, 0.25, 2))
        near(G.VectorTrim3(V4(2, 4, 1, 8), false, false, false, false), V4(2, 4, 1, 8))
        near(G.OnlySetVectorOne(9, V4(1, 2, 3, 4), 7), V4(1, 2, 3, 4))
    )");
}

TEST_F(MathsHelpers, RandomValuesReachBothEndsInHundredths)
{
    // The bounds come in reverse and the -3 counts as 0. A hundredth of 200 is 2, so exactly the
    // even values from 0 to 200 appear, and 3000 draws make missing one of the 101 very unlikely.
    RunLua(R"(
        local range, seen = G.NumberRange(200, -3), {}
        for _ = 1, 3000 do seen[math.floor(range:Get() + 0.5)] = true end
        for value = -2, 202 do assert((seen[value] or false) == (value >= 0 and value <= 200 and value % 2 == 0)) end
        assert(G.RandomInt(0) == 0 and G.RandomInt(1) == 0)
        fails(G.RandomInt, -1)
    )");
}
} // namespace
