/*
 * Lets the place to look be chosen separately for resources and for scenes, by an object that
 * answers with one emLoadPattern for each. UsesPacks and UsesBuiltIns turn such an answer into a
 * yes or no per place.
 */
#pragma once

#include "platform/base/object.h"

class Registry;

/// Where the load facade looks.
enum class emLoadPattern
{
    AssetBundle,     ///< In the packs.
    Original,        ///< In the built-in resources.
    StreamingAssets, ///< In neither.
    All,             ///< In the packs, then in the built-in resources.
};

// All satisfies both this and UsesBuiltIns, and StreamingAssets neither, so one is not the
// opposite of the other.
constexpr bool UsesPacks(emLoadPattern pattern)
{
    return pattern == emLoadPattern::AssetBundle || pattern == emLoadPattern::All;
}

constexpr bool UsesBuiltIns(emLoadPattern pattern)
{
    return pattern == emLoadPattern::Original || pattern == emLoadPattern::All;
}

class ILoadPattern : public Object
{
public:
    static void Describe(Registry& types);

    virtual emLoadPattern ResourcesLoadPattern() const = 0;
    virtual emLoadPattern SceneLoadPattern() const = 0;
};

// Scenes follow the resources unless given their own value: StreamingResourcesLoadPattern finds no
// resources, yet looks for scenes in both places.
template <emLoadPattern ForResources, emLoadPattern ForScenes = ForResources>
class FixedLoadPattern final : public ILoadPattern
{
public:
    emLoadPattern ResourcesLoadPattern() const override { return ForResources; }
    emLoadPattern SceneLoadPattern() const override { return ForScenes; }
};

using DefaultLoadPattern = FixedLoadPattern<emLoadPattern::All>;
using AssetBundleLoadPattern = FixedLoadPattern<emLoadPattern::AssetBundle>;
using OriginalResourcesLoadPattern = FixedLoadPattern<emLoadPattern::Original>;
using StreamingResourcesLoadPattern = FixedLoadPattern<emLoadPattern::StreamingAssets, emLoadPattern::All>;
