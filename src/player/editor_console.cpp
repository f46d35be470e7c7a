#include "player/editor_console.h"

#include "debug/daddy.h"
#include "packs/loading/resources_manager.h"
#include "platform/scene/engine.h"
#include "shell/catalogue/summary_model.h"

EditorConsole::EditorConsole()
{
    // The last stage: a game chosen in the frame runs its scripts in a later one.
    everyFrame = Engine::Current().On(Stage::Present).Subscribe([this] { PlaceWhenReady(); });
}

void EditorConsole::PlaceWhenReady()
{
    if (!State<SummaryModel::Statics>().isLoadFinish && State<ResourcesManager::Statics>().GAME_FOLDER.empty())
        return;

    everyFrame = {};
    Daddy::Instance()->OpenOrCloseWindow(true);
}
