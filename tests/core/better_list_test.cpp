/*
 * Checks a list whose arrays come from a shared pool, first from C++ with integers, then from Lua
 * scripts with texts. The C++ tests tell which array the pool handed out by its length and its
 * leftover contents, so the order of growing, reserving and releasing decides each expected value.
 * The scripts trace a run of edits, each step building on the list the one before left.
 */
#include "core/better_list.h"
#include "support/utility_test.h"

namespace
{
using testing::ElementsAre;
using List = TQFramework::BetterList<int>;
using PooledList = UtilityTest;

TEST_F(PooledList, TakesTheShortestArrayThatOthersGaveBack)
{
    List first, second, third;
    for (int i = 0; i < 33; ++i)
        first.Add(i);
    // The 33rd item outgrows 32 slots. The list moves to 64 and hands the old array, still holding
    // 0 to 31, to the pool, where the second list finds it.
    EXPECT_EQ(first.Buffer().size(), 64u);
    EXPECT_EQ(first[31], 31);

    second.Add(-1);
    EXPECT_EQ(second.Buffer().size(), 32u);
    EXPECT_EQ(second[5], 5) << "the array that the first list outgrew";

    third.Reserve(100);
    EXPECT_EQ(third.Buffer().size(), 192u);
    third.Release();
    first.Release();
    // Idle arrays of 192 and 64 slots could both hold 40 items. The 64 must win although the 192
    // came back first.
    third.Reserve(40);
    EXPECT_EQ(third.Buffer().size(), 64u);
    EXPECT_THAT(second.ToArray(), ElementsAre(-1));
}

TEST_F(PooledList, DropsIdleArraysUnlessTheirLengthIsAPowerOfTwo)
{
    auto& pool = State<TQFramework::BufferPool<int>>();
    // The sevens mark recycled arrays: reading 7 later means the same array came back, reading 0
    // means a new one.
    pool.RecycleBuffer(std::vector(48, 7));
    pool.RecycleBuffer(std::vector(64, 7));
    State<Clock>().frame += pool.collectCondition;
    // Asking for exactly one slot uses the pool on several frames without taking either marked
    // array.
    for (int i = 0; i < 3; ++i, Step())
        pool.TakeExactly(1);

    EXPECT_EQ(pool.TakeExactly(48)[0], 0);
    EXPECT_EQ(pool.TakeExactly(64)[0], 7);
}

TEST_F(PooledList, EditsAndRefusesWhatLiesOutside)
{
    // Index -1 appends and the last argument limits the count, so the list grows from a, b, c to
    // d, e, f, a, b, c. RemoveAt at the size changes nothing; removing "a", popping "c" and
    // overwriting slot 0 leave g, e, f, b.
    RunLua(R"(
        list = TQFramework.BetterList()
        assert(list.buffer == nil and list:ToArray() == nil)
        assert(list[0] == nil and list:Pop() == nil and #list == 0)

        list:AddRange({ "a", "b", "x" }, 2)
        list:Insert(-1, "c")
        list:Insert(0, "d")
        list:InsertRange(1, 1, { "x", "e", "f" }, 2)
        list:RemoveAt(list.size)
        assert(list:Remove("a") and not list:Remove("a") and list:Pop() == "c")
        list[0] = "g"
        fails(list.InsertRange, list, 5, { "x" }, 1)
        fails(list.InsertRange, list, 0, 1, { "x", "y" }, 2)
        fails(function() list[32] = "x" end)
        fails(function() list.size = 33 end)
        local ok, message = pcall(function() list[-1] = "x" end)
        assert(not ok and message:find("-1", 1, true), message)

        local seen = {}
        for i, item in pairs(list) do seen[i + 1] = item end
        same(seen, "g|e|f|b")
        same(list:ToArray(), "g|e|f|b")
    )");
}

TEST_F(PooledList, ScriptsCountFromZeroInReadsWritesAndEveryIndex)
{
    // Inserting "x" at the index of "b" pushes "b" back, giving a, x, b, c. Pop answers nil once
    // the list is empty, which ends the draining loop.
    RunLua(R"(
        list = TQFramework.BetterList()
        list:AddRange({ "a", "b", "c", "d" }, 4)
        list:RemoveAt(3)
        assert(#list == 3 and list[0] == "a" and list[2] == "c" and list[3] == nil and list[-1] == nil)
        assert(list.buffer[4] == "", "the array, a Lua list from 1, keeps the freed slot's cleared text")

        for _, item in ipairs({ "a", "b", "c" }) do
            assert(list[list:IndexOf(item)] == item, item)
        end
        local walked = {}
        for i = 0, #list - 1 do table.insert(walked, list[i]) end
        same(walked, "a|b|c")
        for _, walk in ipairs({ ipairs, pairs }) do
            local seen = {}
            for i, item in walk(list) do
                assert(list[i] == item, i)
                table.insert(seen, i .. "=" .. item)
            end
            same(seen, "0=a|1=b|2=c")
        end

        list:Insert(list:IndexOf("b"), "x")
        list:RemoveAt(list:IndexOf("c"))
        list[list:IndexOf("a")] = "y"
        same(list:ToArray(), "y|x|b")

        local drained = {}
        local item = list:Pop()
        while item do
            table.insert(drained, item)
            item = list:Pop()
        end
        same(drained, "b|x|y")
    )");
}

TEST_F(PooledList, SortsStablyAndOutlastsAnyComparer)
{
    // Texts of equal length keep their order, so b, z, a stay in sequence. A comparer that always
    // answers 1 contradicts itself, yet sorting must end; one that releases the list must raise an
    // error.
    RunLua(R"(
        list = TQFramework.BetterList()
        list:AddRange({ "b", "ccc", "dd", "aa", "z", "a" }, 6)
        list:Sort(function(left, right) return #left - #right end)
        same(list:ToArray(), "b|z|a|dd|aa|ccc")

        list:Sort(function() return 1 end)
        fails(list.Sort, list, function() list:Release(); return 1 end)
    )");
}
} // namespace
