/*
 * Describes the base that all singletons share and gathers their objects under one "Boot" object,
 * which is made on first need and kept across scene loads.
 */
#include "core/mono_singleton.h"

#include "platform/reflect/registry.h"

void SingletonComponent::Describe(Registry& types)
{
    types.Class<SingletonComponent, Component>("MonoSingleton", Scripts::Hidden)
        .Method("Startup", &SingletonComponent::Startup)
        .Method("Dispose", &SingletonComponent::Dispose);
}

void SingletonComponent::MoveUnderBoot()
{
    Ref<SceneObject> boot = SceneObject::Find("Boot");
    if (!boot)
    {
        // A "Boot" that is found is used as it stands.
        boot = SceneObject::Create("Boot");
        boot->SurviveSceneLoads();
    }
    GetTransform().SetParent(boot->GetTransform());
}
