/*
 * Saves an object's position, rotation, scale and the widget depths below it, and later compares
 * with them, restores them or animates from them. Creation takes the first snapshot, and later
 * saves overwrite it. Restoring and scaling start from the saved values and not from the current
 * ones, so repeated animations do not drift. Sequences are tied to the transform, which is how a
 * later call can find and kill them.
 */
#include "core/objects/transform_util.h"

#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widget.h"

namespace
{
bool Differ(Vector3 a, Vector3 b)
{
    // Compares squared lengths, which avoids a root; the limit corresponds to a distance of about
    // 0.00001.
    return glm::dot(a - b, a - b) >= 9.99999944e-11f;
}

bool Differ(Quaternion a, Quaternion b)
{
    // The dot product of unit quaternions is the cosine of half the angle between them, so this
    // limit is a turn of about 0.16 degrees.
    return glm::dot(a, b) <= 0.999999f;
}
} // namespace

void TransformUtil::Describe(Registry& types)
{
    using T = TransformUtil;
    types.Class<T, Component>("TransformUtil")
        .Constant("s_depthErr", s_depthErr)
        .Property("SavedPostion", &T::SavedPostion, [](T& self, Vector3 value) { self.m_savedPostion = value; })
        .Property("SavedRotation", &T::SavedRotation, [](T& self, Quaternion value) { self.m_savedRotation = value; })
        .Property("SavedScale", &T::SavedScale, [](T& self, Vector3 value) { self.m_savedScale = value; })
        .Method("SaveTransform", &T::SaveTransform)
        .Method("IsTransformDifferent2Saved", &T::IsTransformDifferent2Saved)
        .Method("RestoreSavedTransform", &T::RestoreSavedTransform)
        .Method("SavePosition", Overload<>(&T::SavePosition))
        .Method("SavePosition", Overload<Vector3>(&T::SavePosition))
        .Method("RestoreSavedPosistion", &T::RestoreSavedPosistion)
        .Method("SaveRotation", Overload<>(&T::SaveRotation))
        .Method("SaveRotation", Overload<Quaternion>(&T::SaveRotation))
        .Method("RestoreSavedRotation", &T::RestoreSavedRotation)
        .Method("SaveScale", Overload<>(&T::SaveScale))
        .Method("SaveScale", Overload<Vector3>(&T::SaveScale))
        .Method("RestoreSavedScale", &T::RestoreSavedScale)
        .Method("SaveDepth", &T::SaveDepth)
        .Method("RestoreSavedDepth", &T::RestoreSavedDepth)
        .Method("GetSavedDepth", &T::GetSavedDepth)
        .Method("SetSavedDepth", Overload<const Ref<SceneObject>&>(&T::SetSavedDepth))
        .Method("SetSavedDepth", Overload<const Ref<SceneObject>&, int>(&T::SetSavedDepth))
        .Method("ScaleAnimationFromSave", &T::ScaleAnimationFromSave)
        .Internal("m_savedDepths", &T::m_savedDepths);
}

void TransformUtil::OnCreate()
{
    // Must come first, so that an override of `SuperAwake` can already use the saved values.
    SaveTransform();
    SuperAwake();
}

void TransformUtil::SaveTransform()
{
    SavePosition();
    SaveRotation();
    SaveScale();
    SaveDepth(Owner());
}

int TransformUtil::IsTransformDifferent2Saved()
{
    const Transform& now = GetTransform();
    // The weights 1, 3 and 5 give a different sum for every combination, so the result can be
    // taken apart: 6 means position and scale, 8 rotation and scale.
    return 1 * Differ(now.LocalPosition(), m_savedPostion) + 3 * Differ(now.LocalRotation(), m_savedRotation) +
           5 * Differ(now.LocalScale(), m_savedScale);
}

void TransformUtil::RestoreSavedTransform(float t, bool depth, bool doKill, EventRestoreTransformFinish call)
{
    Transform& transform = GetTransform();
    // Done before anything is restored, since a tween still running would go on writing over the
    // restored values.
    if (doKill)
        KillTweens();
    if (depth)
        RestoreSavedDepth(Owner());

    if (t > 0)
    {
        // The three tweens run one after another, so a `t` of 0.5 takes 1.5 seconds in total.
        Tweens::Sequence()
            .Append(Tweens::LocalMove(transform, m_savedPostion, t))
            .Append(Tweens::Scale(transform, m_savedScale, t))
            .Append(Tweens::Rotate(transform, ToEuler(m_savedRotation), t))
            .SetTarget(transform)
            .OnComplete(std::move(call));
        // The sequence now owns `call`, which must not also run below.
        return;
    }

    RestoreSavedPosistion();
    RestoreSavedRotation();
    RestoreSavedScale();
    call();
}

void TransformUtil::SaveDepth(SceneObject& go)
{
    // Adds or overwrites entries and removes none, so objects that have since left the subtree
    // keep their saved depth.
    for (const Ref<SceneObject>& object : go.Subtree())
        SetSavedDepth(object);
}

void TransformUtil::RestoreSavedDepth(SceneObject& go)
{
    for (const Ref<SceneObject>& object : go.Subtree())
    {
        const auto saved = m_savedDepths.find(object.Get());
        // Both are needed: a widget added since the last save has no entry and keeps its present
        // depth.
        if (const Ref<Widget> widget = object->GetComponent<Widget>(); widget && saved != m_savedDepths.end())
            widget->SetDepth(saved->second.depth);
    }
}

int TransformUtil::GetSavedDepth(const Ref<SceneObject>& obj) const
{
    const auto saved = m_savedDepths.find(obj.Get());
    // Null has no entry, because saving refuses it, and so gives `s_depthErr` too.
    return obj && saved != m_savedDepths.end() ? saved->second.depth : s_depthErr;
}

void TransformUtil::SetSavedDepth(const Ref<SceneObject>& obj)
{
    // An object without a widget is passed over, and an entry it already has stays as it was.
    if (const Ref<Widget> widget = obj ? obj->GetComponent<Widget>() : nullptr)
        SetSavedDepth(obj, widget->Depth());
}

void TransformUtil::SetSavedDepth(const Ref<SceneObject>& obj, int depth)
{
    if (obj)
        m_savedDepths[obj.Get()] = {obj, depth};
}

void TransformUtil::KillTweens()
{
    // Helpers key their tweens by the object, this class's sequences by the transform.
    Tweens::Kill(Owner());
    Tweens::Kill(GetTransform());
}

void TransformUtil::ScaleAnimationFromSave(Vector3 scaleFromSave1, Vector3 scaleFromSave2, float t1, float t2,
                                           bool stopAll)
{
    if (stopAll)
        KillTweens();

    Transform& transform = GetTransform();
    // With a saved scale of 2 and factors 1.5 and 1, the object goes to 3 and then back to 2. A
    // second factor of 1 therefore ends at the saved size.
    Tweens::Sequence()
        .Append(Tweens::Scale(transform, m_savedScale * scaleFromSave1, t1))
        .Append(Tweens::Scale(transform, m_savedScale * scaleFromSave2, t2))
        .SetTarget(transform);
}
