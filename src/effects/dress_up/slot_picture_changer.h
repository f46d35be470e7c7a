#pragma once

#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

/// What the components that put a texture into a character's slot share.
class SlotPictureChanger : public Component
{
public:
    static void Describe(Registry& types);

    void Preload();

    Ref<Texture2D> TextureNone; ///< Shown for "no picture" in a slot that was never replaced.

protected:
    SlotPictureChanger() = default;

    /// `texture`, or else `TextureNone`, also before the first frame.
    Ref<Texture2D> OrNone(const Ref<Texture2D>& texture);

    /// The whole texture of each sprite, null where there is none. Throws `ArgumentError`, before anything has changed,
    /// unless there is an entry for every slot.
    static std::vector<Ref<Texture2D>> TexturesFor(const std::vector<std::string>& slotNameList,
                                                   const std::vector<Ref<Sprite>>& spriteList);

    OrderedMap<Ref<Material>> m_slotDict; ///< Of the slots whose picture is replaced.

private:
    void OnFirstFrame() override { Preload(); }
};
