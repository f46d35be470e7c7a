/*
 * Puts a function into the shared EditedGames for as long as the object lives. Calling it packs
 * the named game again and then replaces the catalogue that GameManager holds. Failures are logged
 * and not passed on, so the caller can go on with what was there before.
 */
#include "player/editor_packing.h"

#include "core/files/text_files.h"
#include "packer/packer.h"
#include "platform/base/log.h"
#include "shell/catalogue/summary_model.h"
#include "shell/launch/game_manager.h"

EditorPacking::EditorPacking(std::string content, std::string app) : content(std::move(content)), app(std::move(app))
{
    // Holds `this`, which is why the destructor has to clear it.
    State<EditedGames>().Renew = [this](const std::string& game) { Renew(game); };
}

EditorPacking::~EditorPacking()
{
    State<EditedGames>().Renew = {};
}

void EditorPacking::Renew(const std::string& game) const
{
    try
    {
        PackGameForEditor(content, app, game);
    }
    catch (const std::exception& failure) // The runtime shows what the files themselves get wrong.
    {
        // Returns here, so the catalogue is not read again after a failed packing.
        return Log::Error(fmt::format("{} starts as it was last packed: {}", game, failure.what()));
    }

    try
    {
        // Assigned only once reading has succeeded; an exception leaves the old catalogue in
        // place.
        GameManager::Instance()->SummaryInfo =
            SummaryModel::Read(QZUtils::ReadStreamingAssetsFileAllText("summary.json"));
    }
    catch (const std::exception& failure) // The game itself has been packed again.
    {
        Log::Error(
            fmt::format("{}/summary.json: the menu keeps the catalogue that it had: {}", content, failure.what()));
    }
}
