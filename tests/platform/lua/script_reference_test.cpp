/*
 * Checks the Markdown reference of the script types, first on a small made-up registry and then on
 * the real one. The first test writes a header to a temporary folder, describes matching types and
 * compares the text that ScriptReference builds from both. The fixture after it describes all
 * types of the player; its tests compare the result with the file in docs and look up there what
 * the sample scripts name.
 */
#include "platform/base/files.h"
#include "platform/lua/lua_value.h"
#include "platform/lua/script_reference.h"
#include "platform/reflect/registry.h"
#include "player/all_types.h"
#include "support/engine_test.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <regex>

using testing::HasSubstr;

namespace
{
// Matches the header text that the test writes. Its inner Scene has the same short name as the
// outer one below, so a comment matched by short name alone would land on the wrong type.
struct Shelf : Object
{
    struct Scene : Object
    {};
    void Fill(int) {}
    void Empty() {}
    int width = 0;
    int height = 0;
};

struct Scene : Object
{};

TEST(ScriptReference, GivesItemsInScriptTermsAndEachTypeAndMemberOnlyItsOwnComment)
{
    const TemporaryFolder sources;
    // This text is only read for its comments and never compiled, so it can hold a second Fill
    // that the struct lacks. The comment "Both are in pixels." stands above two fields, and the
    // inner Scene has none.
    WriteFile(sources / "shelf.h", "/// A row of pictures.\n"
                                   "struct Shelf : Object\n{\n    struct Scene : Object\n    {};\n"
                                   "    /// Puts that many in. Then it shows them.\n    void Fill(int count);\n"
                                   "    void Fill(std::string name);\n"
                                   "    /// Both are in pixels.\n    int width = 0;\n    int height = 0;\n"
                                   "    void Empty(); ///< Takes all out.\n};\n\n"
                                   "/// A list of root objects. Made by the world.\nstruct Scene : Object\n{};\n");
    // The store comes first, as the registry fetched on the next line is a state.
    const StateStore states;
    Registry& types = State<Registry>();
    LuaValue::Describe(types); // Lua's own types, which the reference leaves out.
    types.Class<Shelf>("Shelf")
        .Method("Fill", &Shelf::Fill)
        .Method("Empty", &Shelf::Empty)
        .Field("width", &Shelf::width)
        .Field("height", &Shelf::height)
        .Method(TypeInfo::GetItemName, [](Shelf&, int) { return std::string(); })
        .Method(TypeInfo::ItemCountName, [](Shelf&) { return 0; });
    types.Class<Shelf::Scene>("Shelf.Scene");
    types.Class<Scene>("Scene");

    const std::string reference = ScriptReference(types, ReadTypeComments(sources.Path()));
    // The match runs up to the next heading, so any additional line in the section fails it. Of
    // the comment on Fill only the first sentence is kept, and the one shared by width and height
    // appears for neither.
    EXPECT_THAT(reference,
                HasSubstr("## Shelf\n\nClass.\n\nA row of pictures.\n\n| Member | Kind | Type |\n|---|---|---|\n"
                          "| `:Fill(integer)` | method | → nothing |\n"
                          "| `:Empty()` | method | → nothing |\n"
                          "| `width` | field | integer |\n"
                          "| `height` | field | integer |\n"
                          "| `[integer]` | items, read-only, with `#` | string |\n"
                          "\n- `Fill`: Puts that many in.\n- `Empty`: Takes all out.\n\n## "));
    EXPECT_THAT(reference, HasSubstr("## Scene\n\nClass.\n\nA list of root objects.\n"));
    // Ending right after "Class." shows that the inner type has not taken over the comment of the
    // outer Scene.
    EXPECT_TRUE(reference.ends_with("## Shelf.Scene\n\nClass.\n")) << reference;
}

constexpr char Regenerate[] =
    "docs/script-reference.md no longer matches the descriptions of the types. From the repository's root, run\n"
    "    build/test/ferngrove reference src > docs/script-reference.md\n"
    "and commit the result.";

class ScriptReferenceFile : public testing::Test
{
protected:
    // The body runs after the members below are constructed, so the state store is there by the
    // time the registry is asked for.
    ScriptReferenceFile() { DescribeAllTypes(State<Registry>()); }

    std::filesystem::path root = std::filesystem::path(EngineTest::ContentFolder()).parent_path();
    StateStore states;
};

TEST_F(ScriptReferenceFile, MatchesTheDescriptions)
{
    const std::string generated = ScriptReference(State<Registry>(), ReadTypeComments(root / "src"));
    // Comparing inside EXPECT_TRUE makes a failure print the instruction instead of both
    // documents.
    EXPECT_TRUE(generated == ReadFile(root / "docs/script-reference.md")) << Regenerate;
}

TEST_F(ScriptReferenceFile, ListsEveryTypeThatTheSampleScriptsName)
{
    const std::string reference = ReadFile(root / "docs/script-reference.md");
    // Finds any capitalised name with its dotted parts, even in comments and strings. Whatever is
    // no type drops out at the lookup.
    const std::regex dottedName(R"([A-Z]\w*(\.[A-Za-z_]\w*)*)");
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "content"))
    {
        if (!entry.path().string().ends_with(".lua.txt"))
            continue;
        const std::string script = ReadFile(entry.path());
        for (std::sregex_iterator match(script.begin(), script.end(), dottedName), end; match != end; ++match)
        {
            // The longest part of the name that is a type: "Updater.emState" of "Updater.emState.Completed".
            std::string name = match->str();
            const TypeInfo* type = State<Registry>().Find(name);
            // Each turn cuts off the last part: "Vector3.zero.x" is tried as "Vector3.zero" and
            // then as "Vector3". A name without a dot ends the search.
            while (!type && name.find('.') != std::string::npos)
                type = State<Registry>().Find(name.erase(name.rfind('.')));
            // Hidden types are not expected in the reference.
            if (!type || type->hidden)
                continue;
            ++named;
            // The line break after the name matters: without it the heading of "Shelf.Scene" would
            // do for "Shelf".
            EXPECT_NE(reference.find("\n## " + name + "\n"), std::string::npos)
                << name << ", which " << entry.path().filename() << " uses";
        }
    }
    // Without this the test would pass if no script or name were found at all. It counts uses, so
    // a type named twice counts twice.
    EXPECT_GT(named, 100);
}
} // namespace
