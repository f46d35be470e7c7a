#pragma once

#include <optional>
#include <set>
#include <string>

/// Brings a folder to the wanted state with as little writing as it takes. Paths are relative to the folder.
class OutputTree
{
public:
    explicit OutputTree(std::string root) : root(std::move(root)) {}

    /// What the file holds now; nothing when it is missing.
    std::optional<std::string> Existing(const std::string& path) const;

    /// A file that has these bytes already is left alone.
    void Put(const std::string& path, std::string_view bytes);

    /// Removes the file now, if it is there; a later `Put` brings it back.
    void Remove(const std::string& path) const;

    /// Puts every file below the absolute folder `from`, which may be missing, below `folder`.
    void PutAll(const std::string& folder, const std::string& from);

    /// Removes what lies below `folder` and was not put there, and makes the folder itself when it is missing.
    void RemoveOthers(const std::string& folder) const;

private:
    std::string root;
    std::set<std::string> wanted;
};
