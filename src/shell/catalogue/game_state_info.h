#pragma once

#include "platform/base/event.h"
#include "platform/render/texture.h"
#include "shell/catalogue/summary_model.h"

enum class GameState
{
    NotInstall,
    CanUpdate,
    Latest,
};

/// What the device has of one game.
class GameStateInfo final : public Object
{
public:
    static void Describe(Registry& types);

    GameState GetGameState() const { return static_cast<GameState>(gameState); }

    /// Raises `OnGameStateChangeCallback`, also when the state is the same.
    void SetGameState(GameState state);

    /// A new texture of the cached icon; null when there is none.
    Ref<Texture2D> GetIcon() const;

    // These bring the cached pictures up to the catalogue, and end at the first download that fails. They do not save.
    // A game that the catalogue lacks is a `KeyNotFoundError`.
    Routine DownloadIcon();
    Routine DownloadAdPic();

    std::string gameName;
    int gameState = 0; ///< A `GameState`.
    bool isNewGame = false;
    std::string showName;
    std::int64_t version = 0; ///< Of the installed packs.

    // The pictures that are in the cache.
    Ref<IconInfo> iconInfo = New<IconInfo>();
    std::vector<Ref<AdPicInfo>> adPic;

    Event<void(Ref<AdPicInfo> adPicInfo, int sortNo)> OnAdPicDownloadCallback;
    Event<void(Ref<IconInfo> iconinfo)> OnIconDownloadCallback;
    Event<void(std::string gamename)> OnGameStateChangeCallback;
};
