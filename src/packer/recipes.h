#pragma once

#include "platform/base/maps.h"

#include <cstdint>

class Registry;

// The contents of "packs.json".

struct PackRecipe
{
    std::vector<std::string> assets;       ///< Files and folders of the content.
    std::vector<std::string> dependencies; ///< Packs of the same game or of the main app.
    bool native = false;                   ///< Shipped with the app, if its game is.
    bool compress = false;
    bool permanent = false;
};

struct GameRecipe
{
    std::uint32_t version = 1;
    bool shipped = false;
    OrderedMap<PackRecipe> packs;
};

/// By the game's name.
using Recipes = OrderedMap<GameRecipe>;

/// Reads and checks the "packs.json" of a content folder. In the result every folder of `assets` is replaced by its
/// files, and `dependencies` also has those that come in through the main app's packs, which a sub-game's own
/// manifest could not follow. A failure names the file and the place.
Recipes ReadRecipes(const std::string& content);

bool IsSceneFile(std::string_view path);

void DescribePackerTypes(Registry& types);
