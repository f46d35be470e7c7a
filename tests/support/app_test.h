#pragma once

#include "packer/recipes.h"
#include "support/engine_test.h"

/// An `EngineTest` with a content folder that it can pack and boot the app from, the way the player does.
///
/// The content starts as the smallest app that launches. Its pack `MainPack` holds all of "Assets/MainApp" and the
/// framework's folder, so a file added there is simply found. Each "GameMain" notes the calls it gets in the global
/// list `calls`. Packing replaces the app folder: add built-in resources with `AddContent`, not `AddBuiltIn`.
class AppTest : public EngineTest
{
public:
    static constexpr char MainPack[] = "mainapp/main_ab";
    static constexpr char FrameworkScripts[] = "Assets/TQLibraryVessaContainerCore/Lunet/LuaScripts/";

    AppTest();

    /// `path` lies below the content folder: "Assets/MainApp/LuaScripts/Menu.lua.txt".
    void AddContent(const std::string& path, std::string_view bytes);

    /// A shipped game whose one native pack, "<name>/game_ab", holds all of "Assets/Game/<name>".
    /// `script` runs at the end of its "GameMain".
    GameRecipe& AddGame(const std::string& name, std::string_view script = {});

    /// Starts over from a copy of the project's own content.
    void UseSampleContent();

    /// Writes `games` as "packs.json", and packs into the app folder and `ServerFolder`.
    void PackApp();

    /// The same for running in the editor, as the player does with the content under development: no server.
    void PackForEditing();

    /// Starts a new engine on what was packed last, or packs first if nothing was, and steps until the main app's
    /// scripts have started.
    void Boot();

    /// Steps until the game manager reports that the game has started.
    void StartGame(const std::string& name);

    // A script error fails the test, so Lua's `assert` is a check.
    void RunInMainApp(std::string_view chunk);
    void RunInGame(std::string_view chunk);

    std::string ServerFolder() const { return folder / "server"; }

    /// Where a game's file is installed, and where it ships.
    std::string Installed(const std::string& game, const std::string& file) const;
    std::string Shipped(const std::string& game, const std::string& file) const;

    const std::string content = folder / "content";
    Recipes games;

private:
    bool packed = false;
};
