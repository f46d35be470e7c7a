#pragma once

#include "platform/assets/resources.h"
#include "platform/base/log.h"
#include "platform/base/state.h"

/// Loads a data asset from the built-in resources once, and keeps it. `READER_T` says what the asset is called.
template <class READER_T, class ASSET_T>
class IScriptableObjectReader
{
public:
    virtual ~IScriptableObjectReader() = default;

    /// Null, with an error line, when the asset is missing under both names; the next call tries again.
    static Ref<ASSET_T> ScriptableObject()
    {
        auto& [reader, asset] = State<Statics>();
        if (!asset)
            asset = Resources::Load<ASSET_T>(reader.SubGameScriptableObjectAssetNameInResources());
        if (!asset)
        {
            const std::string name = reader.ScriptableObjectAssetNameInResources();
            asset = Resources::Load<ASSET_T>(name);
            if (!asset)
                Log::Error("Resources 资源目录中无法找到 配置文件 -> " + name);
        }
        return asset;
    }

    virtual std::string ScriptableObjectAssetNameInResources() const = 0;

    /// Tried first, so that a sub-game built as an app of its own can bring its own asset.
    virtual std::string SubGameScriptableObjectAssetNameInResources() const = 0;

private:
    struct Statics
    {
        READER_T s_reader;
        Ref<ASSET_T> s_asset;
    };
};
