#pragma once

#include <string>
#include <vector>

class Registry;

/// What unfinished work has left in one game's folder, where its installed manifests no longer tell the whole truth:
/// the packs that updates set out to replace or delete, and a copy of the shipped files that has not ended. It is kept
/// in the key-value store, since the cache folder does not outlive a size check or the update of another game. Each
/// change is on disk when it returns, and throws `IoError` otherwise.
class UpdateJournal
{
public:
    static void Describe(Registry& types);

    /// Reads the game's entry as it stands, also as an earlier version of the app wrote it.
    explicit UpdateJournal(std::string game);

    /// The packs that unfinished updates set out to replace or delete, in the order of their names.
    const std::vector<std::string>& Packs() const { return packs; }

    /// Whether one of those has been replaced or deleted, so that the folder holds parts of two versions and the game
    /// cannot be played until an update finishes.
    bool IsMixed() const { return mixed; }

    /// Whether a copy of the shipped files has begun and not ended.
    bool IsCopying() const { return copying; }

    void AddPacks(const std::vector<std::string>& names);
    void MarkMixed();
    void SetCopying(bool copying);

    /// For an update that has put the whole folder right.
    void Forget();

private:
    void Save() const;

    std::string game;
    std::vector<std::string> packs;
    bool mixed = false, copying = false;
};
