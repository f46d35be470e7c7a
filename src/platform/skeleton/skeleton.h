#pragma once

#include "platform/skeleton/skeleton_data.h"

/// A place on a bone that shows one attachment at a time.
struct Slot final : Object
{
    static void Describe(Registry& types);

    Slot(int index, std::string name, SkeletonData::SlotData data)
        : index(index), name(std::move(name)), data(std::move(data))
    {}

    const int index;
    const std::string name;
    const SkeletonData::SlotData data;

    std::string shownName;      ///< Under which the skins were last asked for its attachment.
    Ref<Attachment> attachment; ///< Null shows nothing. It must have been made for the slot's own skeleton data.
    Color color = Color::White;
};

/// One character: how its bones stand, which skin it wears, and what its slots show.
class Skeleton final : public Object
{
public:
    static void Describe(Registry& types);

    /// In its setup pose, with only the default skin.
    explicit Skeleton(SkeletonData& data);

    SkeletonData& Data() const { return *data; }

    BonePose& PoseOf(int bone) { return poses[bone]; }
    std::span<const BonePose> Poses() const { return poses; }

    /// From back to front.
    const std::vector<Ref<Slot>>& Slots() const { return slots; }

    /// Null when there is none.
    Ref<Slot> FindSlot(std::string_view name) const;

    /// Shows what the skin, or else the default skin, has for the slot under that name; nothing when neither has.
    void Show(Slot& slot, std::string name);

    /// Null while it wears only the default skin.
    const Ref<Skin>& GetSkin() const { return skin; }

    /// Every slot goes on showing the same name, from the new skin.
    void SetSkin(const Ref<Skin>& value);

    /// A skin that nobody shares and that shows the same: copies of the default skin's entries and of its own skin's.
    Ref<Skin> CopyOfSkin() const;

    // Back to the setup pose.
    void ResetSlot(Slot& slot);
    void ResetSlots();
    void ResetPose();

private:
    Ref<SkeletonData> data;
    Ref<Skin> skin, defaultSkin;
    std::vector<BonePose> poses;
    std::vector<Ref<Slot>> slots;
};
