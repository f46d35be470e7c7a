#pragma once

#include "platform/scene/routine.h"

#include <string>

/// Installs the shipped packs of one game in the writable data folder, unless what is there is as good or newer. In the
/// editor, shipped packs that differ from the installed ones win whatever their version.
class FirstRunCopy final : public Object
{
public:
    /// Where the key-value store remembers a copy. The main app has its own keys, and all sub-games share theirs.
    struct Keys
    {
        std::string_view finished;         ///< 0 from the start of a copy until every file has arrived.
        std::string_view version;          ///< The version name of the app that made the last copy.
        std::string_view newVersionNotice; ///< Logged when a single-game app copies because that name has changed.
    };

    static constexpr Keys MainAppKeys{"CopyAllInitialFiles_Main_IsFinish", "Copied_Version_Main",
                                      "do_initial_copy ===> Main true"};
    static constexpr Keys SubGameKeys{"CopyAllInitialFiles_IsFinish", "Copied_Version",
                                      "do_initial_copy ===> Sub true"};

    /// A `repair` copies whenever the game ships, whatever is installed.
    FirstRunCopy(std::string game, const Keys& keys, bool repair = false)
        : game(std::move(game)), keys(keys), repair(repair)
    {}

    /// Takes a frame per file. A file that fails is logged and passed over, and the next run copies again.
    Routine Run();

    /// Whether the app ships the game.
    static bool IsShipped(const std::string& game);

    /// Whether the shipped packs differ from the installed ones, which matters when running in the editor: there the
    /// content is packed again as a game starts, and keeps its version.
    static bool IsEdited(const std::string& game);

private:
    bool IsNeeded() const;
    bool WasInterrupted() const;
    Routine CopyAllInitialFiles();

    std::string game;
    Keys keys;
    bool repair;
};
