/*
 * Caches decoded pictures and counts their users. `Acquire` finds or decodes a picture and raises
 * its count, and each such call needs a matching decrease through `SetCount` or `RemoveTexture`.
 * At zero the texture is destroyed, but its record stays in `mCached` without a texture until the
 * next `Acquire` for that key replaces it. A routine started by `Init` logs the cache's contents
 * while `logDetails` is set.
 */
#include "packs/textures/dynamic_asset_manager.h"

#include "packs/loading/resources_manager.h"
#include "platform/assets/asset_source.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/memory_use.h"
#include "platform/reflect/registry.h"
#include "platform/render/image_files.h"
#include "platform/render/kept.h"

namespace
{
constexpr float TwoSecond = 2;

struct SharedSprites
{
    Ref<Sprite> m_TransparentSprite;
};

std::string_view FlagText(bool flag)
{
    return flag ? "True" : "False";
}

// The flag is part of the key: "a.bytes" gives "a.bytes_True" and "a.bytes_False", two separate
// textures with separate counts.
std::string KeyOf(std::string_view path, bool writable)
{
    return fmt::format("{}_{}", path, FlagText(writable));
}

double Megabytes(std::int64_t bytes)
{
    // Divides by 1,048,576, so 3,145,728 bytes are 3.0.
    return static_cast<double>(bytes) / (1 << 20);
}

/// Null when the asset is missing or is no picture.
Ref<Texture2D> Decode(const std::string& path, bool writable)
{
    // An `Error` thrown while loading or decoding becomes null here, and `Acquire` then logs the
    // path.
    try
    {
        const Ref<Texture2D> texture = New<Texture2D>(DecodeImage(ResourcesManager::Load<TextAsset>(path)->Bytes()));
        texture->SetName(FileNameOf(path));
        if (!writable)
            texture->MakeUnreadable();
        return texture;
    }
    catch (const Error&)
    {
        return nullptr;
    }
}
} // namespace

void DynamicAssetManager::Describe(Registry& types)
{
    using Info = TextureInfo;
    types.Class<Info>("DynamicAssetManager.TextureInfo")
        .Property("count", &Info::Count, &Info::SetCount)
        .Field("texture", &Info::texture)
        .ReadOnly()
        .Field("writeable", &Info::writeable)
        .ReadOnly()
        .Field("path", &Info::path)
        .ReadOnly()
        .Field("gameObjectName", &Info::gameObjectName)
        .ReadOnly()
        .Method("Dispose", &Info::Dispose);

    using Self = DynamicAssetManager;
    DescribeSingleton(types.Class<Self, SingletonComponent>("DynamicAssetManager"))
        .Field("logDetails", &Self::logDetails)
        .Internal("mCached", &Self::mCached)
        .StaticProperty("transparentSprite", &TransparentSprite)
        .Method("GetTexture", &Self::GetTexture)
        .Method("RemoveTexture", &Self::RemoveTexture)
        .Method("LogStatusInfo", &Self::LogStatusInfo);
}

void DynamicAssetManager::TextureInfo::SetCount(int value)
{
    // A release too many stops at zero instead of going negative: from 0, a request for -1 stores
    // 0.
    _count = std::max(value, 0);
    Dispose(false);
}

void DynamicAssetManager::TextureInfo::Dispose(bool force)
{
    // Does nothing while there are users, unless forced. A forced call leaves the count as it is,
    // and later decreases find no texture and return here.
    if (!texture || (_count != 0 && !force))
        return;

    // Forgotten at once: the texture lasts to the end of the frame, and a request before then must not be given it.
    Destroy(std::exchange(texture, nullptr));
    UnloadUnusedAssets();
}

Ref<Sprite> DynamicAssetManager::TransparentSprite()
{
    return Kept(State<SharedSprites>().m_TransparentSprite, [] {
        // Four pixels with zero alpha, so the sprite covers an area but shows nothing.
        Image image(2, 2);
        image.Fill({1, 1, 1, 0});
        const Ref<Sprite> sprite = New<Sprite>(*New<Texture2D>(std::move(image)), Rect{0, 0, 2, 2}, Vector2(0));
        sprite->SetName("transparentSprite");
        return sprite;
    });
}

Ref<DynamicAssetManager::TextureInfo> DynamicAssetManager::Acquire(const std::string& path, bool textureWritable,
                                                                   const std::string& name)
{
    const std::string key = KeyOf(path, textureWritable);
    Ref<TextureInfo> info = mCached.ValueOf(key);
    // A record whose texture is gone is replaced, not revived. Handles from before a forced
    // `Dispose` still point at the old record, so their release cannot lower the count of the new
    // one.
    if (!info || !info->texture)
    {
        info = New<TextureInfo>();
        info->texture = Decode(path, textureWritable);
        info->writeable = textureWritable;
        info->path = path;
        // Names the requester that caused the decoding; later users of the cached picture are not
        // recorded.
        info->gameObjectName = name;
        // A failure is not cached, so every further request tries the file again and logs again.
        if (!info->texture)
        {
            Log::Error("Load Faild:" + path + "\n");
            return nullptr;
        }
        mCached[key] = info;
    }
    info->SetCount(WrappingAdd(info->Count(), 1));
    return info;
}

// The caller gets the bare texture without a handle, so it has to end its use itself by calling
// `RemoveTexture` with the same path and flag.
Ref<Texture2D> DynamicAssetManager::GetTexture(const std::string& path, bool textureWritable, const std::string& name)
{
    const Ref<TextureInfo> info = Acquire(path, textureWritable, name);
    return info ? info->texture : nullptr;
}

void DynamicAssetManager::RemoveTexture(const std::string& path, bool textureWritable)
{
    const std::string key = KeyOf(path, textureWritable);
    if (const Ref<TextureInfo> info = mCached.ValueOf(key))
        info->SetCount(info->Count() - 1);
    else if (!path.empty())
        Log::Error("not find: " + key);
}

std::string DynamicAssetManager::LogStatusInfo() const
{
    std::string report;
    int textures = 0;
    std::int64_t bytes = 0;
    for (const auto& [key, info] : mCached)
    {
        // Records whose texture was destroyed remain in the cache and are neither listed nor
        // counted.
        if (!info->texture)
            continue;
        // The arguments are numbered because the size, passed last as {4}, is printed before the
        // path, {1}.
        report += fmt::format("References: {0} <-- <color=green>{4:.1f}MB {1:<60}</color> writable: {2:<10}   GO: "
                              "<color=green>{3}</color>\n",
                              info->Count(), info->path, FlagText(info->writeable), info->gameObjectName,
                              Megabytes(info->texture->MemorySize()));
        ++textures;
        bytes += info->texture->MemorySize();
    }
    report += fmt::format("Total Textures: {0}  <color=red>Memories: {1:.1f}MB/{2:.1f}MB</color>\n", textures,
                          Megabytes(bytes), Megabytes(AllocatedMemory()));
    return ReplaceAll(report, "\\", "/");
}

void DynamicAssetManager::Init()
{
    StartRoutine(ReportStatus());
}

Routine DynamicAssetManager::ReportStatus()
{
    // The loop ends for good once the component is found disabled, since only `Init` starts it.
    while (Enabled())
    {
        // Checked in each round, so switching `logDetails` on takes effect within about two
        // seconds.
        if (logDetails)
            Log::Message(LogStatusInfo());
        co_await Seconds(TwoSecond);
    }
}
