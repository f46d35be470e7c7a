/*
 * Works through two subscriptions to the last stage of the frame: one waits for the moment to open
 * the console and then ends itself, the other looks in every frame for a script that was stopped
 * for running too long.
 */
#include "player/editor_console.h"

#include "debug/daddy.h"
#include "packs/loading/resources_manager.h"
#include "platform/lua/script_watch.h"
#include "platform/scene/engine.h"
#include "shell/catalogue/summary_model.h"
#include "shell/launch/game_manager.h"

EditorConsole::EditorConsole()
{
    State<ScriptWatch>().longestCall = LongestScriptCall;

    // The last stage: a game chosen in the frame runs its scripts in a later one.
    untilReady = Engine::Current().On(Stage::Present).Subscribe([this] { PlaceWhenReady(); });
    everyFrame = Engine::Current().On(Stage::Present).Subscribe([this] { LeaveAStoppedGame(); });
}

void EditorConsole::PlaceWhenReady()
{
    if (!State<SummaryModel::Statics>().isLoadFinish && State<ResourcesManager::Statics>().GAME_FOLDER.empty())
        return;

    // Ending the subscription makes this happen once; otherwise the next frame would open a
    // console that has since been closed.
    untilReady = {};
    const Ref<Daddy> console = Daddy::Instance();
    console->OpenOrCloseWindow(true);
    console->opensOnTheLog = true;
}

void EditorConsole::LeaveAStoppedGame()
{
    if (State<ScriptWatch>().TakeOverrun())
        GameManager::Instance()->QuitGame();
}
