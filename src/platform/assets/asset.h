#pragma once

#include "platform/base/text.h"
#include "platform/scene/engine_object.h"

/// Shared data that is no part of a scene: a text, a texture, a material, a data asset. It lives until its last handle
/// goes or it is destroyed. A ".asset" file names any described subclass under "type" and sets its saved members.
class Asset : public EngineObject
{
public:
    static void Describe(Registry& types);

    /// Its members have been filled from a JSON file. Throws when they do not fit together.
    virtual void OnLoaded() {}

protected:
    Asset() = default;
};

/// The contents of a ".txt", ".json", ".xml", ".csv" or ".bytes" file.
class TextAsset final : public Asset
{
public:
    static void Describe(Registry& types);

    explicit TextAsset(std::string bytes, std::string path = {}) : bytes(std::move(bytes)), path(std::move(path)) {}

    const std::string& Bytes() const { return bytes; }

    /// The project path of its file, "Assets/Game/Farm/LuaScripts/Hen.lua.txt"; empty when it was made from text.
    const std::string& Path() const { return path; }
    std::string Text() const { return std::string(WithoutByteOrderMark(bytes)); }

private:
    std::string bytes;
    std::string path;
};
