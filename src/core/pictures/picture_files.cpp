/*
 * Moves pictures between textures, PNG files and texture widgets. The functions that take a bare
 * name build a path in the data folder with `PicturePath` and hand over to those that take a full
 * path, so a sprite is loaded through `GetSprite`, `GetTextureFrom` and `GetTexture` in turn. The
 * `SetTexture2UITexture` forms differ only in how they find the widget, and they all end in the
 * one that is given it. No state is kept here between calls.
 */
#include "core/pictures/picture_files.h"

#include "core/files/file_paths.h"
#include "core/objects/object_search.h"
#include "platform/assets/resources.h"
#include "platform/reflect/registry.h"
#include "platform/render/image_files.h"
#include "platform/scene/engine.h"

namespace GameUtils
{
namespace
{
// The extension is always added: "avatar" becomes "<data folder>/avatar.png", while "avatar.png"
// would become "avatar.png.png". Saving, loading and removing by name all go through here, which
// is why they agree on the place.
std::string PicturePath(const std::string& name)
{
    return Engine::Current().DataFolder() + "/" + name + ".png";
}
} // namespace

Ref<Texture2D> Texture2Texture2D(const Ref<Texture>& texture)
{
    return texture.As<Texture2D>();
}

bool SaveTexture(const Ref<Texture>& texture, const std::string& toFileNameFullPath)
{
    // Encoding is a method of the 2D type, hence the cast. When it fails nothing is written, so a
    // file already at that path stays.
    const Ref<Texture2D> picture = Texture2Texture2D(texture);
    if (!picture)
        return false;
    WriteFile(toFileNameFullPath, picture->EncodeToPNG());
    return true;
}

Ref<Texture2D> GetTexture(const std::string& toFileNameFullPath)
{
    // Each call reads the file and builds a new texture; two calls for one path do not share
    // theirs.
    return FileExists(toFileNameFullPath) ? New<Texture2D>(DecodeImage(ReadFile(toFileNameFullPath))) : nullptr;
}

bool RemoveTexture(const std::string& toFileNameFullPath)
{
    if (!FileExists(toFileNameFullPath))
        return false;
    RemoveFile(toFileNameFullPath);
    return true;
}

bool SaveTextureToPersistent(const Ref<Texture>& texture, const std::string& name)
{
    return SaveTexture(texture, PicturePath(name));
}

Ref<Texture2D> GetTextureFrom(const std::string& name)
{
    Log::Message("GetTextureFrom   =========== " + PicturePath(name));
    return GetTexture(PicturePath(name));
}

bool RemoveTextureToPersistent(const std::string& name)
{
    return RemoveTexture(PicturePath(name));
}

Ref<Sprite> GetSprite(const std::string& name)
{
    const Ref<Texture2D> texture = GetTextureFrom(name);
    return texture ? New<Sprite>(*texture) : nullptr;
}

bool SetTexture2UITexture(const Ref<TextureWidget>& ut, const std::string& filePath)
{
    if (!ut)
        return false;

    // Built-in resources come first, so a file with the same path is tried only when no resource
    // is found. The file path is used as given and is not looked up in the data folder.
    Ref<Texture2D> texture = Resources::Load<Texture2D>(filePath);
    if (!texture)
        texture = GetTexture(filePath);
    if (!texture)
        return false;
    ut->SetMainTexture(texture);
    return true;
}

bool SetTexture2UITexture(const Ref<SceneObject>& obj, const std::string& filePath)
{
    // A search that finds no widget needs no test here, because the widget form answers false for
    // null.
    return SetTexture2UITexture(FindComponent<TextureWidget>(obj), filePath);
}

bool SetTexture2UITexture(const Ref<Transform>& tf, const std::string& filePath)
{
    // `tf` is tested before the call because it is dereferenced to reach the widget.
    return tf && SetTexture2UITexture(tf->GetComponent<TextureWidget>(), filePath);
}

bool SetTexture2UITexture(const Ref<SceneObject>& parent, std::string_view objPath, const std::string& filePath)
{
    return SetTexture2UITexture(FindGameObjectByName(parent, objPath), filePath);
}
} // namespace GameUtils

namespace QZUtils
{
std::string SaveTextureToDisk(Texture2D& texture, const std::string& fileNameFullPath)
{
    // Checked before the texture is encoded. "shots/a.png" throws when "shots" does not exist; a
    // plain "a.png" has an empty folder part and passes.
    if (const std::string folder = FolderOf(fileNameFullPath); !folder.empty() && !FolderExists(folder))
        throw IoError("Cannot write " + fileNameFullPath + ": its folder does not exist");

    WriteFile(fileNameFullPath, texture.EncodeToPNG());
    return fileNameFullPath;
}

std::string SaveTextureToTemporaryFolderPath(Texture2D& texture)
{
    const std::string path = TemporaryFilePath("temptexture.png");
    WriteFile(path, texture.EncodeToPNG());
    return path;
}
} // namespace QZUtils

void DescribePictureFiles(Registry& types)
{
    using namespace GameUtils;
    using Obj = const Ref<SceneObject>&;
    using Path = const std::string&;

    // `Overload` names the parameter list that is meant, since the address of an overloaded
    // function is ambiguous without it.
    types.Statics("GameUtils")
        .Static("Texture2Texture2D", &Texture2Texture2D)
        .Static("SaveTexture", &SaveTexture)
        .Static("GetTexture", &GetTexture)
        .Static("RemoveTexture", &RemoveTexture)
        .Static("GetTextureFrom", &GetTextureFrom)
        .Static("SaveTextureToPersistent", &SaveTextureToPersistent)
        .Static("RemoveTextureToPersistent", &RemoveTextureToPersistent)
        .Static("GetSprite", &GetSprite)
        .Static("SetTexture2UITexture", Overload<const Ref<TextureWidget>&, Path>(&SetTexture2UITexture))
        .Static("SetTexture2UITexture", Overload<Obj, Path>(&SetTexture2UITexture))
        .Static("SetTexture2UITexture", Overload<const Ref<Transform>&, Path>(&SetTexture2UITexture))
        .Static("SetTexture2UITexture", Overload<Obj, std::string_view, Path>(&SetTexture2UITexture))
        .Static("FileExists", &FileExists);

    types.Statics("QZUtils")
        .Static("SaveTextureToDisk", &QZUtils::SaveTextureToDisk)
        .Static("SaveTextureToTemporaryFolderPath", &QZUtils::SaveTextureToTemporaryFolderPath);
}
