/*
 * Registers the load patterns by name, so that the type registry can create each ready-made
 * pattern and read its two choices.
 */
#include "packs/loading/load_pattern.h"

#include "platform/reflect/registry.h"

void ILoadPattern::Describe(Registry& types)
{
    using enum emLoadPattern;
    types.Enum<emLoadPattern>(
        "emLoadPattern",
        {{"AssetBundle", AssetBundle}, {"Original", Original}, {"StreamingAssets", StreamingAssets}, {"All", All}});

    types.Class<ILoadPattern>("ILoadPattern")
        .Property("ResourcesLoadPattern", &ILoadPattern::ResourcesLoadPattern)
        .Property("SceneLoadPattern", &ILoadPattern::SceneLoadPattern);
    // The aliases differ only in their template arguments; two with the same arguments would be
    // one type registered under two names.
    types.Class<DefaultLoadPattern, ILoadPattern>("DefaultLoadPattern").Constructor();
    types.Class<AssetBundleLoadPattern, ILoadPattern>("AssetBundleLoadPattern").Constructor();
    types.Class<OriginalResourcesLoadPattern, ILoadPattern>("OriginalResourcesLoadPattern").Constructor();
    types.Class<StreamingResourcesLoadPattern, ILoadPattern>("StreamingResourcesLoadPattern").Constructor();
}
