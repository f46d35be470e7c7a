/*
 * Keeps an object's local position, rotation and scale, derives its world placement from them, and
 * maintains its links in the tree. The world matrix is cached: a change marks the subtree stale
 * and tells the watchers, and the next read recomputes it, parents first. While linked, a
 * transform has either a parent or a scene, and that one owns the sibling list it stands in.
 * SetParent validates and converts the placement, then MoveTo relinks, refreshes activity and
 * tells the components.
 */
#include "platform/scene/transform.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/world.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace
{
// Returns its argument, so a setter can check a value in the same expression that stores it; NaN
// or infinity throws before anything changes.
template <class T>
const T& Finite(const T& value, std::string_view what)
{
    if (!IsFinite(value))
        throw ArgumentError(fmt::format("a finite {} expected", what));
    return value;
}

/// 0 where a component cannot be divided by.
Vector3 Reciprocal(Vector3 scale)
{
    // (2, 0, 4) becomes (0.5, 0, 0.25), which keeps infinities out of the inverse matrices.
    for (int axis = 0; axis < 3; ++axis)
        scale[axis] = std::abs(scale[axis]) < 1e-20f ? 0 : 1 / scale[axis];
    return scale;
}
} // namespace

void Transform::Describe(Registry& types)
{
    using T = Transform;
    // Three local values are marked as saved. The rotation is saved through its Euler angles, and
    // the world values follow from the local ones and the ancestors.
    types.Class<T, Component>("Transform")
        .Property("localPosition", &T::LocalPosition, &T::SetLocalPosition)
        .Saved()
        .Property("localEulerAngles", &T::LocalEulerAngles, &T::SetLocalEulerAngles)
        .Saved()
        .Property("localScale", &T::LocalScale, &T::SetLocalScale)
        .Saved()
        .Property("localRotation", &T::LocalRotation, &T::SetLocalRotation)
        .Property("position", &T::Position, &T::SetPosition)
        .Property("rotation", &T::Rotation, &T::SetRotation)
        .Property("eulerAngles", &T::EulerAngles, &T::SetEulerAngles)
        .Property("worldScale", &T::WorldScale)
        .Property("right", &T::Right)
        .Property("up", &T::Up)
        .Property("forward", &T::Forward)
        .Method("TransformPoint", &T::TransformPoint)
        .Method("InverseTransformPoint", &T::InverseTransformPoint)
        .Method("TransformDirection", &T::TransformDirection)
        .Method("InverseTransformDirection", &T::InverseTransformDirection)
        .Method("Translate", &T::Translate)
        .Method("Rotate", &T::Rotate)
        .Method("RotateAround", &T::RotateAround)
        .Method("LookAt", &T::LookAt)
        .Property("parent", &T::Parent, [](T& self, const Ref<T>& parent) { self.SetParent(parent); })
        .Property("root", &T::Root)
        .Method("SetParent", &T::SetParent)
        .Defaults(true)
        .Method("IsChildOf", &T::IsChildOf)
        .Property("childCount", &T::ChildCount)
        .Property("children", &T::Children)
        .Method("GetChild", &T::GetChild)
        .Method("Find", &T::Find)
        .Method("GetSiblingIndex", &T::GetSiblingIndex)
        .Method("SetSiblingIndex", &T::SetSiblingIndex);
}

void Transform::SetLocalPosition(Vector3 value)
{
    RequireAlive();
    // exchange hands back the old value, so storing an equal position leaves the cached matrices
    // valid.
    if (std::exchange(localPosition, Finite(value, "position")) != value)
        Invalidate();
}

void Transform::SetLocalRotation(Quaternion value)
{
    RequireAlive();
    if (Finite(value, "rotation") == localRotation)
        return;
    // Stored at unit length, because the inverses and matrix conversions elsewhere rely on a pure
    // rotation.
    localRotation = Normalized(value);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 value)
{
    RequireAlive();
    if (std::exchange(localScale, Finite(value, "scale")) != value)
        Invalidate();
}

Quaternion Transform::Rotation() const
{
    RequireAlive();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetPosition(Vector3 value)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value)
{
    // Solves parent * local = world for local. With the parent turned 90 degrees about an axis and
    // 120 wanted about the same one, 30 are stored. A root passes the value on as it is, since
    // SetLocalRotation checks and normalizes it.
    SetLocalRotation(parent ? Inverse(parent->Rotation()) * Normalized(Finite(value, "rotation")) : value);
}

Vector3 Transform::WorldScale() const
{
    RequireAlive();
    // Multiplies axis by axis and ignores rotations in between: (2, 2, 2) above (1, 3, 1) gives
    // (2, 6, 2).
    return parent ? parent->WorldScale() * localScale : localScale;
}

const Matrix& Transform::LocalToWorld() const
{
    RequireAlive();
    // Reading brings the ancestors up to date as well, so a fresh transform has no stale ancestor;
    // Invalidate relies on this. The version rises once per recomputation: three changes between
    // two reads count as one.
    if (stale)
    {
        localToWorld =
            parent ? AffineProduct(parent->LocalToWorld()) : Placement(localPosition, localRotation, localScale);
        stale = false;
        ++worldVersion;
    }
    return localToWorld;
}

Matrix Transform::AffineProduct(const Matrix& outer) const
{
    // Every matrix of the tree keeps (0, 0, 0, 1) as its last row, and most widgets are not turned.
    Matrix product;
    // Without a turn, each axis of the parent just needs scaling, which saves building the
    // rotation matrix.
    if (localRotation == Quaternion(1, 0, 0, 0))
        for (int axis = 0; axis < 3; ++axis)
            product[axis] = outer[axis] * localScale[axis];
    else
    {
        const glm::mat3 turn = glm::mat3_cast(localRotation);
        for (int axis = 0; axis < 3; ++axis)
        {
            const Vector3 column = turn[axis] * localScale[axis];
            product[axis] = outer[0] * column.x + outer[1] * column.y + outer[2] * column.z;
        }
    }
    // The local position is measured along the parent's axes and added to its origin. With a
    // parent at x = 10 scaled by 2, a local x of 3 lands at 2 * 3 + 10 = 16.
    product[3] = outer[0] * localPosition.x + outer[1] * localPosition.y + outer[2] * localPosition.z + outer[3];
    return product;
}

Matrix Transform::WorldToLocal() const
{
    RequireAlive();
    const Quaternion back = Inverse(localRotation);
    // Undoes the steps in reverse: position and rotation first, then scale, after the parent's own
    // inverse. World x = 16 under a parent at 10 with scale 2 gives (16 - 10) / 2 = 3. An axis
    // with zero scale maps to 0.
    const Matrix local = Placement({}, {}, Reciprocal(localScale)) * Placement(back * -localPosition, back, Vector3(1));
    return parent ? local * parent->WorldToLocal() : local;
}

std::uint32_t Transform::WorldVersion() const
{
    // The number rises during recomputation, so without this call a stale transform would still
    // answer with its old version.
    LocalToWorld();
    return worldVersion;
}

void Transform::Invalidate()
{
    // Already stale means that the descendants are stale too, so the walk can stop. It also means
    // that watchers hear of the first change after a read and of no more until the matrix is read
    // again.
    if (std::exchange(stale, true))
        return;
    if (firstWatcher)
        firstWatcher->OnTransformChanged();
    // Walks the live list, so OnTransformChanged must not add or remove watchers of this
    // transform.
    for (TransformWatcher* watcher : laterWatchers)
        watcher->OnTransformChanged();
    for (std::size_t i = 0; i < children.Size(); ++i)
        children.At(i).Invalidate();
}

void Transform::Watch(TransformWatcher& watcher)
{
    // The first watcher has a field of its own, so the common list stays empty while there is just
    // one. Plain addresses are stored: a watcher has to stop watching before it goes away.
    if (firstWatcher)
        laterWatchers.push_back(&watcher);
    else
        firstWatcher = &watcher;
}

void Transform::StopWatching(TransformWatcher& watcher)
{
    std::erase(laterWatchers, &watcher);
    if (firstWatcher != &watcher)
        return;
    // Moves the next watcher up, keeping the order of calls and the rule that later watchers exist
    // only beside a first one.
    firstWatcher = laterWatchers.empty() ? nullptr : laterWatchers.front();
    if (firstWatcher)
        laterWatchers.erase(laterWatchers.begin());
}

void Transform::Translate(Vector3 offset, bool inWorld)
{
    SetPosition(Position() + (inWorld ? offset : TransformDirection(offset)));
}

void Transform::Rotate(Vector3 eulerAngles, bool inWorld)
{
    // A turn about world axes is multiplied on the left of the world rotation, one about the
    // object's own axes on the right of the local rotation.
    if (inWorld)
        SetRotation(FromEuler(eulerAngles) * Rotation());
    else
        SetLocalRotation(localRotation * FromEuler(eulerAngles));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    const Quaternion turn = AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same amount. Half a turn
    // about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 point)
{
    // A point at the object's own position gives no direction, so the rotation is left alone.
    if (point != Position())
        SetRotation(LookRotation(point - Position()));
}

Ref<Transform> Transform::Parent() const
{
    RequireAlive();
    return parent;
}

Transform& Transform::Root()
{
    RequireAlive();
    return parent ? parent->Root() : *this;
}

void Transform::SetParent(const Ref<Transform>& newParent, bool keepWorldPlacement)
{
    // Null makes the object a root of the scene it is in. Naming the current parent changes
    // nothing, not even the sibling order.
    Transform* target = newParent ? newParent.Get() : nullptr;
    Scene& ownScene = Owner().GetScene();
    if (target == parent)
        return;
    if (IsDying())
        throw InvalidOperationError(fmt::format("\"{}\" is being destroyed and cannot move", Name()));
    if (target)
    {
        CheckNewParent(*target);
        if (target->Owner().GetScene().IsAwake() != ownScene.IsAwake())
            throw ArgumentError("An object cannot move into or out of a template; instantiate the template first");
    }

    if (keepWorldPlacement)
    {
        // The three values are worked out before the first setter runs, because each setter alters
        // what Position(), Rotation() or WorldScale() would answer. Checking position and scale
        // here keeps a refused value from leaving the object half converted.
        const Vector3 position = Finite(target ? target->InverseTransformPoint(Position()) : Position(), "position");
        const Quaternion rotation = target ? Inverse(target->Rotation()) * Rotation() : Rotation();
        const Vector3 scale = Finite(WorldScale() * (target ? Reciprocal(target->WorldScale()) : Vector3(1)), "scale");
        SetLocalPosition(position);
        SetLocalRotation(rotation);
        SetLocalScale(scale);
    }
    // The scene matters just when there is no target, as Link drops it for a child.
    MoveTo(target, &ownScene);
}

void Transform::CheckNewParent(const Transform& newParent) const
{
    if (newParent.IsDying())
        throw InvalidOperationError(fmt::format("\"{}\" is being destroyed and takes no children", newParent.Name()));
    // IsChildOf counts a transform as its own child, so this also refuses an object as its own
    // parent.
    if (newParent.IsChildOf(*this))
        throw ArgumentError(fmt::format("\"{}\" cannot become a descendant of itself", Name()));

    // Adds the levels being moved to those above them: a subtree of height 2 below a parent on the
    // third level makes 5. The limit also bounds the recursive walks over the tree.
    int depth = Height();
    for (const Transform* ancestor = &newParent; ancestor; ancestor = ancestor->parent)
        ++depth;
    if (depth > MaxDepth)
        throw ArgumentError(fmt::format("A tree of objects can be at most {} deep", MaxDepth));
}

int Transform::Height() const
{
    int below = 0;
    for (std::size_t i = 0; i < children.Size(); ++i)
        below = std::max(below, children.At(i).Height());
    return below + 1;
}

void Transform::MoveTo(Transform* newParent, Scene* newScene)
{
    const Ref<SceneObject> object = Owner(); // Between the two lists nothing else holds it.
    const bool parentChanges = newParent != parent;
    // Gathers inactive objects' components too. The list ends up empty when the parent stays the
    // same, as when a root changes scenes.
    std::vector<Ref<Component>> toTell = object->GetComponentsInChildren<Component>(true);
    std::erase_if(toTell, [&](const Ref<Component>& component) { return !parentChanges || !component->created; });

    // Links, matrices and activity are settled before the first OnParentChanged, so the hooks meet
    // a finished move. One hook may destroy a later component, hence the test for dying in the
    // loop.
    Unlink();
    Link(newParent, newScene);
    Invalidate();
    object->RefreshActivity();

    for (const Ref<Component>& component : toTell)
        if (!component->IsDying())
            Guarded([&] { component->OnParentChanged(); });
}

void Transform::Link(Transform* newParent, Scene* newScene)
{
    // Siblings() picks its list from these two fields, so they are set before Add here and cleared
    // after Remove in Unlink.
    parent = newParent;
    scene = newParent ? nullptr : newScene;
    Siblings().Add(*this);
}

void Transform::Unlink()
{
    // Makes a second call harmless, which SceneObject::Dismantle counts on.
    if (parent || scene)
        Siblings().Remove(*this);
    parent = nullptr;
    scene = nullptr;
}

SiblingList& Transform::Siblings() const
{
    if (!parent && !scene)
        throw NullReferenceError("The Transform has been destroyed");
    return parent ? parent->children : scene->roots;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const
{
    return children.At(CheckedIndex(index, children.Size()));
}

std::vector<Ref<Transform>> Transform::Children() const
{
    RequireAlive();
    // A copy, so callers can unlink children while going through it.
    std::vector<Ref<Transform>> snapshot;
    snapshot.reserve(children.Size());
    for (std::size_t i = 0; i < children.Size(); ++i)
        snapshot.emplace_back(children.At(i));
    return snapshot;
}

Ref<Transform> Transform::Find(std::string_view path)
{
    RequireAlive();
    const std::size_t slash = path.find('/');
    for (std::size_t i = 0; i < children.Size(); ++i)
    {
        Transform& child = children.At(i);
        if (child.Name() != path.substr(0, slash))
            continue;
        // A branch that fails does not end the search: for "A/B", a first "A" without a "B" is
        // passed over for the next "A". Inactive children are found as well.
        if (Ref<Transform> found = slash == path.npos ? child : child.Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const
{
    return static_cast<int>(Siblings().IndexOf(*this));
}

void Transform::SetSiblingIndex(int index)
{
    // Out-of-range positions go to the nearest end: among 3 siblings, 99 becomes 2 and -1 becomes
    // 0. The list holds at least this transform, so the upper bound is never below 0.
    Siblings().Move(*this, std::clamp(index, 0, static_cast<int>(Siblings().Size()) - 1));
}
