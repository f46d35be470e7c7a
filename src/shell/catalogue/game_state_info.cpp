/*
 * Registers the per-game state record and its enum under the names that scripts and saved files
 * use, and carries out the state change that listeners hear of. A state is kept as a plain number
 * in the record, so code that writes the field directly raises no event; only the setter does
 * both.
 */
#include "shell/catalogue/game_state_info.h"

#include "platform/reflect/registry.h"

void GameStateInfo::Describe(Registry& types)
{
    using enum GameState;
    types.Enum<GameState>("MainApp.GameState",
                          {{"NotInstall", NotInstall}, {"CanUpdate", CanUpdate}, {"Latest", Latest}});

    types.Class<GameStateInfo>("MainApp.GameStateInfo")
        .Constructor()
        .Field("gameName", &GameStateInfo::gameName)
        .Field("gameState", &GameStateInfo::gameState)
        .Field("isNewGame", &GameStateInfo::isNewGame)
        .Field("showName", &GameStateInfo::showName)
        .Field("version", &GameStateInfo::version)
        .Field("iconInfo", &GameStateInfo::iconInfo)
        .Field("adPic", &GameStateInfo::adPic)
        .Event("OnAdPicDownloadCallback", &GameStateInfo::OnAdPicDownloadCallback)
        .Event("OnIconDownloadCallback", &GameStateInfo::OnIconDownloadCallback)
        .Event("OnGameStateChangeCallback", &GameStateInfo::OnGameStateChangeCallback)
        .Method("GetGameState", &GameStateInfo::GetGameState)
        .Method("SetGameState", &GameStateInfo::SetGameState)
        .Method("GetIcon", &GameStateInfo::GetIcon)
        .Method("DownloadIcon", &GameStateInfo::DownloadIcon)
        .Method("DownloadAdPic", &GameStateInfo::DownloadAdPic);
}

void GameStateInfo::SetGameState(GameState state)
{
    // Stored before the event is raised, so a handler that calls `GetGameState` already sees the
    // new state. `CanUpdate`, for example, is kept as 1.
    gameState = static_cast<int>(state);
    OnGameStateChangeCallback(gameName);
}
