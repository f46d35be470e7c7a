#pragma once

#include "packs/updates/game_release.h"
#include "support/test_server.h"

#include <map>

/// The bytes of files by their relative paths.
using FileTree = std::map<std::string, std::string>;

FileTree ReadTree(const std::string& folder);
void WriteTree(const std::string& folder, const FileTree& files);

/// One version of a game, with packs of any bytes, for tests that move packs and never open them.
struct TestRelease
{
    struct Pack
    {
        std::string name, bytes;
        bool native = true, compressed = false;
    };

    /// The game's folder with every pack and both manifests.
    FileTree Files() const;

    /// Where the server has one of its files.
    std::string PathOf(const std::string& file) const;

    /// Also mends every fault of these files.
    void ServeOn(TestServer& server) const;

    GameRelease CatalogueEntry() const;

    std::string game;
    int version = 1;
    std::vector<Pack> packs;
};
