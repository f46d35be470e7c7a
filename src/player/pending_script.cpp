#include "player/pending_script.h"

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/scene/engine.h"
#include "shell/launch/debug_console_server.h"
#include "shell/launch/game_launch.h"
#include "shell/scripting/lunet_manager_main.h"

PendingScript::PendingScript(const std::optional<std::string>& file)
{
    if (!file)
        return;
    text = WithoutByteOrderMark(ReadFile(*file));

    // The first stage after the routines, one of which starts those scripts.
    everyFrame = Engine::Current().On(Stage::Tween).Subscribe([this] { RunWhenReady(); });
}

void PendingScript::RunWhenReady()
{
    const Ref<LunetManagerMain> host = LunetManagerMain::Existing();
    if (!host || !host->HasGameStart())
        return;

    everyFrame = {};
    const std::string answer = DebugConsoleServer::Instance()->RunAction(GameLaunch::DoStringAction, text);
    if (answer != GameLaunch::Done)
        Log::Error(answer);
}
