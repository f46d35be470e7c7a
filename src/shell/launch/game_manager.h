#pragma once

#include "core/mono_singleton.h"
#include "packs/updates/game_release.h"
#include "shell/catalogue/local_game_state_info.h"

/// `State<EditedGames>()`: how the editor brings a game up to date with the content under development as it starts.
struct EditedGames
{
    /// Empty outside the editor. May also replace the game manager's catalogue with the content's.
    Callback<void(const std::string& gameName)> Renew;
};

/// What the main app's scripts start and quit sub-games with, and where they keep the catalogue and the local state.
class GameManager final : public MonoSingleton<GameManager>
{
public:
    static void Describe(Registry& types);

    using OnStartGameCallback = Event<void()>;

    /// Returns at once; `onStartGameCallback` follows, also when the game's packs or scripts have failed.
    /// Throws `ArgumentError` for a name that would lead out of the pack root.
    void StartGame(const std::string& gameName);

    /// Goes back to the main scene and unloads the game's packs. Its scripts stay until the next game starts.
    void QuitGame();

    /// Null for a game without local state.
    Ref<GameStateInfo> GetGameStateInfo(std::string_view gameName) const;

    /// Throws `KeyNotFoundError` for a game that the catalogue lacks.
    Ref<AppResInfo> GetAppResInfo(std::string_view gameName) const;

    // Null until they are loaded.
    Ref<SummaryModel> SummaryInfo;
    Ref<LocalGameStateInfo> localGameStateInfo;

    OnStartGameCallback onStartGameCallback;

private:
    void Init() override;

    /// A game that the catalogue lacks has the main app's version, and no digests.
    std::optional<GameRelease> FindRelease(const std::string& gameName) const;

    Routine StartGameAsync(std::string gameName);

    /// For a game whose packs are broken: installs the app's own copy again and answers true, or else offers the game
    /// for download unless an unfinished update is to mend it.
    bool MendBrokenGame(const std::string& gameName);

    /// Lets a game whose installed packs cannot be opened be downloaded afresh.
    void OfferDownloadAgain(const std::string& gameName);
};
