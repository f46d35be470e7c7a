/*
 * Registers the scene module's types and static functions with the reflection registry, under the
 * names by which they are looked up. DescribeSceneTypes is the entry point: it lets the classes
 * describe themselves, then adds the groups that have no class of their own, such as application,
 * screen, log and key-value store. The lambdas for engine and store ask for the current engine
 * when they are called, so registration itself touches no engine.
 */
#include "platform/scene/scene_types.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/layers.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace
{
// Looked up on each call rather than kept, so the entries below follow whichever engine is
// current.
KeyValueStore& Store()
{
    return Engine::Current().Store();
}

void DescribeApplication(Registry& types)
{
    // Properties given one lambda can be read but not assigned; targetFrameRate passes a second
    // one as its setter. Quit without an argument uses status 0.
    types.Statics("Application")
        .Static("Quit", [](int status) { Engine::Current().Quit(status); })
        .Defaults(0)
        .StaticProperty("isEditor", [] { return Engine::Current().Options().isEditor; })
        .StaticProperty("isDebugBuild", [] { return Engine::Current().Options().isDebugBuild; })
        .StaticProperty("hasFocus", [] { return Engine::Current().HasFocus(); })
        .StaticProperty("dataFolder", [] { return Engine::Current().DataFolder(); })
        .StaticProperty("shippedFolder", [] { return Engine::Current().ShippedFolder(); })
        .StaticProperty("temporaryCacheFolder", [] { return Engine::Current().TemporaryCacheFolder(); })
        .StaticProperty(
            "targetFrameRate", [] { return Engine::Current().targetFrameRate; },
            [](int rate) { Engine::Current().targetFrameRate = rate; });

    // Read-only because the window maintains these values; a script's assignment would make them
    // disagree with the real surface.
    types.Statics("Screen")
        .StaticField("width", &Screen::width, Scripts::ReadOnly)
        .StaticField("height", &Screen::height, Scripts::ReadOnly)
        .StaticField("dpi", &Screen::dpi, Scripts::ReadOnly);

    types.Statics("Log")
        .Static("Warning", [](std::string_view text) { Log::Warning(text); })
        .Static("Error", [](std::string_view text) { Log::Error(text); });
}

void DescribeStore(Registry& types)
{
    using Key = std::string_view;
    // Each Defaults applies to the entry above it: GetInt and GetFloat fall back to 0, while
    // GetString has no default and needs its fallback spelled out.
    types.Statics("KeyValueStore")
        .Static("GetInt", [](Key key, int fallback) { return Store().GetInt(key, fallback); })
        .Defaults(0)
        .Static("GetFloat", [](Key key, float fallback) { return Store().GetFloat(key, fallback); })
        .Defaults(0)
        .Static("GetString", [](Key key, std::string fallback) { return Store().GetString(key, std::move(fallback)); })
        .Static("SetInt", [](Key key, int value) { Store().SetInt(key, value); })
        .Static("SetFloat", [](Key key, float value) { Store().SetFloat(key, value); })
        .Static("SetString", [](Key key, std::string value) { Store().SetString(key, std::move(value)); })
        .Static("HasKey", [](Key key) { return Store().HasKey(key); })
        .Static("DeleteKey", [](Key key) { Store().DeleteKey(key); })
        .Static("DeleteAll", [] { Store().DeleteAll(); })
        .Static("Save", [] { Store().Save(); });
}
} // namespace

void DescribeSceneTypes(Registry& types)
{
    // Base types come before the types that name them as a base: EngineObject before SceneObject,
    // Component before Transform. Keep that order when adding a type.
    EngineObject::Describe(types);
    Component::Describe(types);
    Transform::Describe(types);
    SceneObject::Describe(types);
    Scene::Describe(types);
    World::Describe(types);
    Waitable::Describe(types);
    Time::Describe(types);
    DescribeApplication(types);
    DescribeStore(types);

    types.Statics("Layers")
        .Static("NameToLayer", &Layers::NameToLayer)
        .Static("LayerToName", &Layers::LayerToName)
        .Static("MaskOf", &Layers::MaskOf);

    using Original = const Ref<EngineObject>&;
    using Parent = const Ref<Transform>&;
    // Two entries share one name and differ in their parameters. The longer one packs position and
    // rotation into a WorldPlacement, so they are meant in world space and not relative to the
    // parent.
    types.Globals()
        .Static("Instantiate", [](Original original, Parent parent) { return Instantiate(original, parent); })
        .Static("Instantiate", [](Original original, Vector3 position, Quaternion rotation, Parent parent) {
            return Instantiate(original, parent, WorldPlacement{position, rotation});
        });
}
