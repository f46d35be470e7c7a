#pragma once

#include "core/mono_singleton.h"
#include "platform/render/sprite.h"

/// Decodes the pictures that packs hold as ".bytes" files, once for all who show them, and counts their users.
class DynamicAssetManager final : public MonoSingleton<DynamicAssetManager>
{
public:
    static void Describe(Registry& types);

    class TextureInfo final : public Object
    {
    public:
        int Count() const { return _count; }

        /// At 0, below which it does not go, the texture is freed.
        void SetCount(int value);

        /// Frees the texture if it has no users, or when forced to.
        void Dispose(bool force);

        Ref<Texture2D> texture;
        bool writeable = false;
        std::string path;
        std::string gameObjectName; ///< Of the first user.

    private:
        int _count = 0;
    };

    static Ref<Sprite> TransparentSprite();

    /// Both count one more user, or log why they cannot and give null. A picture that stays readable and one that does
    /// not are separate entries.
    Ref<TextureInfo> Acquire(const std::string& path, bool textureWritable, const std::string& name);
    Ref<Texture2D> GetTexture(const std::string& path, bool textureWritable, const std::string& name);

    /// Counts one user less.
    void RemoveTexture(const std::string& path, bool textureWritable);

    /// A line for each texture, and the totals.
    std::string LogStatusInfo() const;

    bool logDetails = false; ///< Logs that report every two seconds.

private:
    void Init() override;
    Routine ReportStatus();

    OrderedMap<Ref<TextureInfo>> mCached;
};
