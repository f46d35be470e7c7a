#include "packer/content_check.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/lua/syntax_check.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::string_view ScriptExtension = ".lua.txt";
constexpr std::array<std::string_view, 7> JsonExtensions{".scene", ".prefab", ".mat",     ".mesh",
                                                         ".asset", ".clip",   ".skeleton"};

void CheckFile(const std::string& content, const std::string& path)
{
    const std::string lowerCase = ToLower(path);
    if (lowerCase.ends_with(ScriptExtension))
        return CheckLuaSyntax(ReadFile(content + "/" + path), path);

    if (std::ranges::any_of(JsonExtensions, [&](std::string_view extension) { return lowerCase.ends_with(extension); }))
        try
        {
            Json::Parse(WithoutByteOrderMark(ReadFile(content + "/" + path)));
        }
        catch (const FormatError& failure)
        {
            throw FormatError(path + ": " + failure.what());
        }
}
} // namespace

void CheckContent(const std::string& content, const Recipes& games)
{
    for (const auto& [name, game] : games)
        for (const auto& [packName, pack] : game.packs)
            for (const std::string& path : pack.assets)
                CheckFile(content, path);
}
