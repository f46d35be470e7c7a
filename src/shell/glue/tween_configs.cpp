/*
 * Registers the components that hold tween settings, and finds an entry of the config list by name
 * or by position. The settings are plain data: nothing here plays a tween. The lookups give null
 * when there is no match, so callers must test the result.
 */
#include "shell/glue/tween_configs.h"

#include "platform/reflect/registry.h"

// Each `NotSaved` applies to the field just before it. Both names point at the same member, so a
// write through `Name` shows in `name`; without the mark every value would be written to files
// twice.
void ToLuaGameConfigList::Describe(Registry& types)
{
    // Scripts know each field under a second name, which files do not.
    types.Class<ToLuaGameConfig>("ToLuaGameConfig")
        .Constructor()
        .Field("name", &ToLuaGameConfig::name)
        .Field("index", &ToLuaGameConfig::index)
        .Field("tweenTime", &ToLuaGameConfig::tweenTime)
        .Field("tweenDelayTime", &ToLuaGameConfig::tweenDelayTime)
        .Field("tweenEase", &ToLuaGameConfig::tweenEase)
        .Field("Name", &ToLuaGameConfig::name)
        .NotSaved()
        .Field("Index", &ToLuaGameConfig::index)
        .NotSaved()
        .Field("TweenTime", &ToLuaGameConfig::tweenTime)
        .NotSaved()
        .Field("TweenDelayTime", &ToLuaGameConfig::tweenDelayTime)
        .NotSaved()
        .Field("TweenEase", &ToLuaGameConfig::tweenEase)
        .NotSaved();

    types.Class<ToLuaGameConfigList, Component>("ToLuaGameConfigList")
        .Field("m_configList", &ToLuaGameConfigList::m_configList)
        .Method("GetFromName", &ToLuaGameConfigList::GetFromName)
        .Method("GetFromIndex", &ToLuaGameConfigList::GetFromIndex);
}

Ref<ToLuaGameConfig> ToLuaGameConfigList::GetFromName(std::string_view name) const
{
    // Entries may be null and are skipped. When several share a name, the first in the list wins.
    for (const Ref<ToLuaGameConfig>& config : m_configList)
        if (config && config->name == name)
            return config;
    return nullptr;
}

Ref<ToLuaGameConfig> ToLuaGameConfigList::GetFromIndex(int index) const
{
    // `index` is the position in the list, not the `index` field of an entry. With three entries,
    // 0 to 2 are valid, and -1 or 3 gives null. `std::ssize` is signed, which keeps the comparison
    // with an `int` free of unsigned conversion.
    return index >= 0 && index < std::ssize(m_configList) ? m_configList[index] : nullptr;
}

void LuaSingleTweenConfigBase::Describe(Registry& types)
{
    using Particle = LuaSingleTweenParticleConifg;
    // The registered name has the same spelling as the C++ type, "Conifg" included. Whatever looks
    // the type up by this text depends on it, so the two letters cannot be swapped in this place
    // alone.
    types.Class<Particle>("LuaSingleTweenConfigBase.LuaSingleTweenParticleConifg")
        .Constructor()
        .Field("m_particle", &Particle::m_particle)
        .Field("m_particlePath", &Particle::m_particlePath)
        .Field("m_particleParent", &Particle::m_particleParent)
        .Field("m_soundKey", &Particle::m_soundKey)
        .Field("m_useDefinePosition", &Particle::m_useDefinePosition)
        .Field("m_particlePositionX", &Particle::m_particlePositionX)
        .Field("m_particlePositionY", &Particle::m_particlePositionY)
        .Field("m_particleDestroyDuration", &Particle::m_particleDestroyDuration);

    // Registered as a component and without a constructor, unlike the particle record above, which
    // is a plain object that `m_particle` refers to.
    types.Class<LuaSingleTweenConfigBase, Component>("LuaSingleTweenConfigBase")
        .Field("m_vector3", &LuaSingleTweenConfigBase::m_vector3)
        .Field("m_duration", &LuaSingleTweenConfigBase::m_duration)
        .Field("m_ease", &LuaSingleTweenConfigBase::m_ease)
        .Field("m_delay", &LuaSingleTweenConfigBase::m_delay)
        .Field("m_soundKey", &LuaSingleTweenConfigBase::m_soundKey)
        .Field("m_particle", &LuaSingleTweenConfigBase::m_particle);
}
