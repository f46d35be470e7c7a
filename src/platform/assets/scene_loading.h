#pragma once

#include "platform/scene/world.h"

/// A scene on its way in.
class SceneLoad final : public Waitable
{
public:
    static void Describe(Registry& types);

    bool IsDone() const override { return done; }
    float Progress() const { return done ? 1 : 0; }

private:
    friend class SceneLoadQueue;

    bool done = false;
};

// A scene's name is that of its ".scene" file without folder and extension. The open packs are searched first, then
// the built-in resources.

bool CanLoadScene(std::string_view name);

/// Reads the scene and its assets now, so its pack may be unloaded afterwards, and opens it at the start of the next
/// frame. Throws `ArgumentError` for an unknown scene and `FormatError` for a broken one.
Ref<SceneLoad> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

/// Opens the scene at once. For the first scene: a running one may be in the middle of a call.
void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
