#pragma once

#include "platform/animation/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"

// Tween settings that are set on scene objects. Only scripts read them, and play the tweens, sounds and particles.

struct ToLuaGameConfig final : Object
{
    std::string name;
    float index = 0;
    float tweenTime = 0;
    float tweenDelayTime = 0;
    Ease tweenEase = Ease::Linear;
};

class ToLuaGameConfigList final : public Component
{
public:
    static void Describe(Registry& types);

    /// The first of that name. Both give null when there is none.
    Ref<ToLuaGameConfig> GetFromName(std::string_view name) const;
    Ref<ToLuaGameConfig> GetFromIndex(int index) const;

    std::vector<Ref<ToLuaGameConfig>> m_configList;
};

class LuaSingleTweenConfigBase final : public Component
{
public:
    static void Describe(Registry& types);

    struct LuaSingleTweenParticleConifg final : Object
    {
        Ref<ParticleSystem> m_particle;
        std::string m_particlePath;
        Ref<SceneObject> m_particleParent;
        std::string m_soundKey;
        bool m_useDefinePosition = false;
        Vector2 m_particlePositionX, m_particlePositionY;
        float m_particleDestroyDuration = -1;
    };

    Vector3 m_vector3{1.25f};
    float m_duration = 0;
    Ease m_ease = Ease::Linear;
    float m_delay = 0;
    std::string m_soundKey;
    std::vector<Ref<LuaSingleTweenParticleConifg>> m_particle;
};
