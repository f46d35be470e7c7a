#pragma once

#include "platform/base/files.h"
#include "platform/render/sprite.h"
#include "platform/ui/picture_widgets.h"

// A save that fails throws, and leaves the earlier picture.

namespace GameUtils
{
/// Null for another kind of texture.
Ref<Texture2D> Texture2Texture2D(const Ref<Texture>& texture);

/// As PNG. False when there is no 2D texture.
bool SaveTexture(const Ref<Texture>& texture, const std::string& toFileNameFullPath);

/// Null when there is no such file; throws `FormatError` when it is no picture.
Ref<Texture2D> GetTexture(const std::string& toFileNameFullPath);

/// False when there is no such file.
bool RemoveTexture(const std::string& toFileNameFullPath);

/// The same for "<name>.png" in the writable data folder.
bool SaveTextureToPersistent(const Ref<Texture>& texture, const std::string& name);
Ref<Texture2D> GetTextureFrom(const std::string& name);
bool RemoveTextureToPersistent(const std::string& name);
Ref<Sprite> GetSprite(const std::string& name);

/// `filePath` names a built-in resource, or else a file. False when the widget or the picture is missing.
bool SetTexture2UITexture(const Ref<TextureWidget>& ut, const std::string& filePath);
bool SetTexture2UITexture(const Ref<SceneObject>& obj, const std::string& filePath);
bool SetTexture2UITexture(const Ref<Transform>& tf, const std::string& filePath);
bool SetTexture2UITexture(const Ref<SceneObject>& parent, std::string_view objPath, const std::string& filePath);

using ::FileExists;
} // namespace GameUtils

namespace QZUtils
{
/// Both write a PNG and answer its path. The folder that a caller names must exist.
std::string SaveTextureToDisk(Texture2D& texture, const std::string& fileNameFullPath);
std::string SaveTextureToTemporaryFolderPath(Texture2D& texture);
} // namespace QZUtils

void DescribePictureFiles(Registry& types);
