#pragma once

#include "platform/base/callback.h"
#include "platform/scene/scene_object.h"

#include <unordered_map>

/// Remembers where its object was and the widget depths of its subtree, from its creation on, and brings them back.
class TransformUtil : public Component
{
public:
    static void Describe(Registry& types);

    using EventRestoreTransformFinish = Callback<void()>;

    /// The depth of an object for which none is saved.
    static constexpr int s_depthErr = -98765;

    /// Also saves the depths.
    virtual void SaveTransform();

    /// The sum of 1 for the position, 3 for the rotation and 5 for the scale. It is the local rotation that is
    /// compared, so that always differs under a rotated parent.
    virtual int IsTransformDifferent2Saved();

    /// At once, or for a positive `t` by three tweens of `t` seconds each: move, scale, turn. Depths come back at once.
    /// `doKill` first kills the tweens of the object and of its transform. `call` runs when all is back.
    virtual void RestoreSavedTransform(float t = 0, bool depth = true, bool doKill = true,
                                       EventRestoreTransformFinish call = {});

    virtual void SavePosition() { m_savedPostion = GetTransform().LocalPosition(); }
    virtual void SavePosition(Vector3 position) { m_savedPostion = position; }
    virtual void RestoreSavedPosistion() { GetTransform().SetLocalPosition(m_savedPostion); }
    virtual void SaveRotation() { m_savedRotation = GetTransform().Rotation(); }
    virtual void SaveRotation(Quaternion rotation) { m_savedRotation = rotation; }
    virtual void RestoreSavedRotation() { GetTransform().SetRotation(m_savedRotation); }
    virtual void SaveScale() { m_savedScale = GetTransform().LocalScale(); }
    virtual void SaveScale(Vector3 scale) { m_savedScale = scale; }
    virtual void RestoreSavedScale() { GetTransform().SetLocalScale(m_savedScale); }

    Vector3 SavedPostion() const { return m_savedPostion; }
    Quaternion SavedRotation() const { return m_savedRotation; }
    Vector3 SavedScale() const { return m_savedScale; }

    /// Both cover the whole subtree.
    void SaveDepth(SceneObject& go);
    void RestoreSavedDepth(SceneObject& go);

    int GetSavedDepth(const Ref<SceneObject>& obj) const;
    void SetSavedDepth(const Ref<SceneObject>& obj);
    void SetSavedDepth(const Ref<SceneObject>& obj, int depth);

    /// Scales to one multiple of the saved scale and then to another. `stopAll` first kills the object's tweens.
    void ScaleAnimationFromSave(Vector3 scaleFromSave1, Vector3 scaleFromSave2, float t1, float t2, bool stopAll);

protected:
    /// At creation, after the transform has been saved, and at the first frame.
    virtual void SuperAwake() {}
    virtual void SuperStart() {}

    Vector3 m_savedPostion;     ///< Local.
    Quaternion m_savedRotation; ///< In world space.
    Vector3 m_savedScale;       ///< Local.

private:
    struct SavedDepth
    {
        Ref<SceneObject> object; ///< Keeps the key's address from being used again.
        int depth = 0;
    };

    void OnCreate() override;
    void OnFirstFrame() override { SuperStart(); }

    /// Without completing them.
    void KillTweens();

    std::unordered_map<const SceneObject*, SavedDepth> m_savedDepths;
};
