#include "player/editor_console.h"

#include "debug/daddy.h"
#include "platform/scene/engine.h"
#include "shell/catalogue/summary_model.h"

EditorConsole::EditorConsole()
{
    everyFrame = Engine::Current().On(Stage::Tween).Subscribe([this] { PlaceWhenReady(); });
}

void EditorConsole::PlaceWhenReady()
{
    if (!State<SummaryModel::Statics>().isLoadFinish)
        return;

    everyFrame = {};
    Daddy::Instance()->OpenOrCloseWindow(true);
}
