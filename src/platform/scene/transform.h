#pragma once

#include "platform/base/maths.h"
#include "platform/base/prefetch.h"
#include "platform/scene/component.h"
#include "platform/scene/sibling_list.h"

#include <vector>

class Scene;

/// Hears that the place of a transform in the world may have changed. What `OnTransformChanged` reads of the watcher
/// lies best in the two cache lines from this base on, which a loop that moves many transforms fetches ahead.
class TransformWatcher
{
public:
    /// Called once until `LocalToWorld` is next read; it must not change the tree.
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

/// Where a scene object is, relative to its parent, and its place in the tree.
/// The setters throw `ArgumentError` for a value that is not finite.
class Transform final : public Component
{
public:
    static void Describe(Registry& types);

    /// No tree is deeper, so walking one by recursion is safe.
    static constexpr int MaxDepth = 200;

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(FromEuler(value)); }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEulerAngles(Vector3 value) { SetRotation(FromEuler(value)); }

    /// The product of the local scales up to the root: exact unless a rotation stands between uneven scales.
    Vector3 WorldScale() const;

    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    const Matrix& LocalToWorld() const;

    /// An axis that is scaled to nothing maps every point to 0.
    Matrix WorldToLocal() const;

    /// Differs from its last value when `LocalToWorld` may have changed, so that others can cache what they derive.
    std::uint32_t WorldVersion() const;

    /// `watcher` is told of every change until it stops watching; it must stop before it ends.
    void Watch(TransformWatcher& watcher);
    void StopWatching(TransformWatcher& watcher);

    /// Asks for the first watcher to be brought into the cache, without waiting for it, once the transform is there:
    /// for a loop that moves many transforms, some steps ahead of each one's turn.
    void PrefetchWatcher() const { Prefetch(firstWatcher, 2 * CacheLine); }

    Vector3 TransformPoint(Vector3 local) const { return ::TransformPoint(LocalToWorld(), local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return ::TransformPoint(WorldToLocal(), world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Inverse(Rotation()) * world; }

    /// Both work along the transform's own axes, unless `inWorld`.
    void Translate(Vector3 offset, bool inWorld = false);
    void Rotate(Vector3 eulerAngles, bool inWorld = false);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 point);

    /// Null for a root.
    Ref<Transform> Parent() const;
    Transform& Root();

    /// Becomes the last child of `newParent`, or a root when that is missing. Throws `ArgumentError` for a parent in
    /// its own subtree, and across the border of a template.
    void SetParent(const Ref<Transform>& newParent, bool keepWorldPlacement = true);

    /// Also true for the transform itself.
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.Size()); }
    Transform& GetChild(int index) const;

    /// A snapshot: safe to walk while the tree changes.
    std::vector<Ref<Transform>> Children() const;

    /// The descendant, active or not, at a path of names such as "Arm/Hand"; null when there is none.
    Ref<Transform> Find(std::string_view path);

    int GetSiblingIndex() const;

    /// An index beyond either end means that end.
    void SetSiblingIndex(int index);

private:
    friend class Scene;
    friend class SceneObject;
    friend class SiblingList;

    Transform() = default;

    void Invalidate();

    /// `outer` times its own placement, for an `outer` that moves and turns but does not project.
    Matrix AffineProduct(const Matrix& outer) const;
    void CheckNewParent(const Transform& newParent) const;
    void Link(Transform* newParent, Scene* newScene);
    void Unlink();
    void MoveTo(Transform* newParent, Scene* newScene);
    SiblingList& Siblings() const;
    int Height() const;

    // What a move reads and writes comes first, and what a draw then reads of it next to that.
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    mutable bool stale = true; ///< When set, so it is in every descendant.
    mutable std::uint32_t worldVersion = 0;
    Transform* parent = nullptr;

    // In the order they came. Most transforms have one at most, which is kept here rather than in a list of its own,
    // since every move tells it.
    TransformWatcher* firstWatcher = nullptr;
    std::vector<TransformWatcher*> laterWatchers;

    SiblingList children;
    mutable Matrix localToWorld{1};
    Scene* scene = nullptr; ///< Of a root only.
    std::size_t slot = 0;   ///< In the list of its siblings.
};
