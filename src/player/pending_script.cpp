/*
 * Waits, by checking once a frame, for the main app's scripts to have started, then runs the given
 * text and starts the given game. With neither, it subscribes to nothing.
 */
#include "player/pending_script.h"

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/scene/engine.h"
#include "shell/launch/debug_console_server.h"
#include "shell/launch/game_launch.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/lunet_manager_main.h"

PendingScript::PendingScript(const std::optional<std::string>& file, std::optional<std::string> game)
    : game(std::move(game))
{
    if (file)
        text = WithoutByteOrderMark(ReadFile(*file));
    // The parameter `game` has been moved from and hides the member, hence `this->`.
    if (!text && !this->game)
        return;

    // The first stage after the routines, one of which starts those scripts.
    everyFrame = Engine::Current().On(Stage::Tween).Subscribe([this] { RunWhenReady(); });
}

void PendingScript::RunWhenReady()
{
    const Ref<LunetManagerMain> host = LunetManagerMain::Existing();
    if (!host || !host->HasGameStart())
        return;

    // Ends the subscription before acting, so that the text and the game are each started once.
    everyFrame = {};
    // Any answer other than Done is logged as an error, and the game is started all the same.
    if (text)
        if (const std::string answer = DebugConsoleServer::Instance()->RunAction(GameLaunch::DoStringAction, *text);
            answer != GameLaunch::Done)
            Log::Error(answer);
    if (game)
        GameManager::Instance()->StartGame(*game);
}
