#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/reflect/json_records.h"

#include <fmt/core.h>

inline Ref<AnimationClip> ClipFromJson(std::string name, std::string_view json)
{
    const Ref<AnimationClip> clip = New<AnimationClip>();
    JsonReader(JsonReader::UnknownKeys::Refuse).ReadInto(Json::Parse(json), *clip);
    clip->OnLoaded();
    clip->SetName(std::move(name));
    return clip;
}

/// Moves the object at `path` from x = 0 to x = 100.
inline Ref<AnimationClip> SlideClip(std::string name, float seconds, std::string_view path = "")
{
    constexpr auto json =
        R"({{"curves": [{{"path": "{}", "member": "localPosition.x", "keys": [[0, 0], [{}, 100]]}}]}})";
    return ClipFromJson(std::move(name), fmt::format(json, path, seconds));
}
