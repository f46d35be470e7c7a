/*
 * Checks scene paths from a script and a filtering view from C++.
 */
#include "core/distinct_by.h"
#include "support/engine_test.h"

namespace
{
using HierarchyPaths = EngineTest;

TEST_F(HierarchyPaths, LeadFromTheRootAndBack)
{
    // An object's path has no leading slash, a transform's has one, and the search takes only the
    // former. B is inactive yet still found. "A/C" fails for skipping a level, "B" for not
    // starting at the root.
    RunLua(R"(
        local a, b, c = SceneObject("A"), SceneObject("B"), SceneObject("C")
        b.transform:SetParent(a.transform)
        c.transform:SetParent(b.transform)
        b:SetActive(false)

        local paths = TOLVO.Extensions
        assert(paths.GetHierarchyPath(c) == "A/B/C" and paths.GetHierarchyPath(c.transform) == "/A/B/C")
        assert(paths.FindByHierarchyPath("A/B/C") == c.transform and paths.FindByHierarchyPath("A") == a.transform)
        for _, path in ipairs({"", "X/B", "/A/B", "A/C", "B"}) do
            assert(paths.FindByHierarchyPath(path) == nil, path)
        end)");
}

TEST(DistinctBy, KeepsTheFirstOfEachKeyOnEveryWalk)
{
    // "a2" shares its key with "a1" and is dropped. The second walk must forget the keys of the
    // first, or it would yield nothing.
    const std::vector<std::string> source{"a1", "b1", "a2"};
    const Extensions::DistinctBy distinct(source, [](const std::string& text) { return text.front(); });

    std::string walked;
    for (int walk = 0; walk < 2; ++walk)
        for (const std::string& text : distinct)
            walked += text;
    EXPECT_EQ(walked, "a1b1a1b1");
}
} // namespace
