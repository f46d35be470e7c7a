/*
 * Feeds Lua snippets to LiteralRequires and compares the module names and line numbers it reports,
 * from accepted spellings through text it must pass over to line breaks inside strings and
 * comments.
 */
#include "packer/lua_requires.h"

#include <gmock/gmock.h>

using testing::ElementsAreArray, testing::IsEmpty;

namespace
{
using Calls = std::vector<std::pair<std::string, int>>;

Calls CallsIn(std::string_view script)
{
    Calls calls;
    for (const LiteralRequire& call : LiteralRequires(script))
        calls.emplace_back(call.module, call.line);
    return calls;
}

TEST(LiteralRequires, FindsEachWayOfWritingTheNameOutByItsLine)
{
    EXPECT_THAT(CallsIn("local a = require('a.b')\nrequire \"c\"\n\nrequire [[d]] require[==[e]==]\n"
                        "x = 1e-5 .. require(\n  'f' )\ny = s ..require'g'"),
                ElementsAreArray<Calls::value_type>({{"a.b", 1}, {"c", 2}, {"d", 4}, {"e", 4}, {"f", 5}, {"g", 7}}));
}

TEST(LiteralRequires, LeavesComputedNamesCommentsStringsAndMembers)
{
    // Only 'i' is reported: that call binds before the "..", while 'g' is part of a longer
    // expression inside the parentheses. An escape in the name, as in 'h\105', rules it out too.
    EXPECT_THAT(CallsIn("-- require('a')\n--[[ require('b')\n]] --[=[ ]] require('c') ]=]\n"
                        "s = \"require('d')\" .. 'it\\'s require(\"e\")' .. [[require('f')]]\n"
                        "require('g' .. suffix) require(name) require('h\\105') require 'i' .. j\n"
                        "lib.require('k') lib:require('l')"),
                ElementsAreArray<Calls::value_type>({{"i", 5}}));
    EXPECT_THAT(CallsIn("require('unfinished"), IsEmpty());
}

TEST(LiteralRequires, ReadsAStringOrCommentOverItsLineBreaksAsLuaDoes)
{
    // A "\z" or an escaped "\r\n" goes on with the string; a long string's first line break may be "\r\n".
    EXPECT_THAT(CallsIn("s = 'a\\z\n  require \"no\" '\nt = \"b\\\r\n require 'nor' \"\r\n"
                        "require [[\r\nyes]] --[[\r\n require 'neither' ]] require 'too'"),
                ElementsAreArray<Calls::value_type>({{"yes", 5}, {"too", 7}}));
}
} // namespace
