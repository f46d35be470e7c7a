#include "platform/base/files.h"
#include "platform/lua/script_reference.h"
#include "platform/reflect/registry.h"
#include "player/all_types.h"
#include "support/engine_test.h"

#include <fstream>
#include <regex>

namespace
{
constexpr char Regenerate[] =
    "docs/script-reference.md no longer matches the descriptions of the types. From the repository's root, run\n"
    "    build/test/ferngrove reference src > docs/script-reference.md\n"
    "and commit the result.";

class ScriptReferenceFile : public testing::Test
{
protected:
    ScriptReferenceFile() { DescribeAllTypes(State<Registry>()); }

    std::filesystem::path root = std::filesystem::path(EngineTest::ContentFolder()).parent_path();
    StateStore states;
};

TEST_F(ScriptReferenceFile, MatchesTheDescriptions)
{
    const std::string generated = ScriptReference(State<Registry>(), ReadTypeComments(root / "src"));
    EXPECT_TRUE(generated == ReadFile(root / "docs/script-reference.md")) << Regenerate;
}

TEST_F(ScriptReferenceFile, ListsEveryTypeThatTheSampleScriptsName)
{
    const std::string reference = ReadFile(root / "docs/script-reference.md");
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
            while (!type && name.find('.') != std::string::npos)
                type = State<Registry>().Find(name.erase(name.rfind('.')));
            if (!type || type->hidden)
                continue;
            ++named;
            EXPECT_NE(reference.find("\n## " + name + "\n"), std::string::npos)
                << name << ", which " << entry.path().filename() << " uses";
        }
    }
    EXPECT_GT(named, 100);
}
} // namespace
