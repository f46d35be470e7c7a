#pragma once

#include "platform/scene/component.h"

/// Sound is heard while at least one of these is enabled. Sounds have no place in the scene, so neither has it.
class AudioListener final : public Component
{
public:
    static void Describe(Registry& types);

    /// Of all sound, from 0 to 1.
    static float Volume();
    static void SetVolume(float value);

private:
    void OnEnable() override;
    void OnDisable() override;
};
