/*
 * Looks up scene objects by name or by a path of names, switches them on and off, destroys them,
 * and registers these functions for scripts. The searches share one scan over direct children: a
 * path search first walks down to the last step and then applies its own test to it, while the
 * deep search repeats the scan level by level. A missing object passes through as null, so calls
 * can be chained and the final result tested once.
 */
#include "core/objects/object_search.h"

#include "core/required.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace
{
// Scans in sibling order, so the lowest index wins among several matches.
template <class Test>
Ref<SceneObject> FirstChildNamed(const Ref<SceneObject>& parent, Test matches)
{
    if (!parent)
        return nullptr;

    const Transform& transform = parent->GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
        if (SceneObject& child = transform.GetChild(i).Owner(); matches(child.Name()))
            return child;
    return nullptr;
}

/// Follows all steps but the last, which stays in `path`.
Ref<SceneObject> FollowToLastStep(Ref<SceneObject> object, std::string_view& path, std::string_view separators)
{
    for (std::string_view rest = path; !rest.empty();)
    {
        // Stepping by whole code points lets a separator be longer than one byte.
        const std::string_view before = rest;
        TakeCodePoint(rest);
        if (Contains(separators, before.substr(0, before.size() - rest.size())))
        {
            // Both views end at the same place, so the difference of their sizes is the length of
            // the step. In "a/b" the sizes at the separator are 3 and 2, which gives "a" and
            // leaves "b". A step that is not found makes `object` null, and it stays null for the
            // rest of the walk.
            object = QZUtils::FindGameObjectByName(object, path.substr(0, path.size() - before.size()));
            path = rest;
        }
    }
    return object;
}
} // namespace

namespace QZUtils
{
Ref<SceneObject> FindGameObjectByName(const Ref<SceneObject>& parent, std::string_view name)
{
    return FirstChildNamed(parent, [&](const std::string& candidate) { return candidate == name; });
}

Ref<SceneObject> FindGameObjectByNameInAllChildren(const Ref<SceneObject>& parent, std::string_view name)
{
    Ref<SceneObject> found = FindGameObjectByName(parent, name);
    // A deep match under an early child beats a shallow one under a later child, because each
    // subtree is finished before the next begins. The test of `parent` keeps a null start from
    // being dereferenced.
    for (int i = 0; parent && !found && i < parent->GetTransform().ChildCount(); ++i)
        found = FindGameObjectByNameInAllChildren(parent->GetTransform().GetChild(i).Owner(), name);
    return found;
}
} // namespace QZUtils

namespace GameUtils
{
Ref<SceneObject> FindGameObjectByName(const Ref<SceneObject>& parent, std::string_view path, std::string_view separator)
{
    // This needs a statement of its own: the call shortens `path` to its last step, and the search
    // below must read it afterwards.
    const Ref<SceneObject> last = FollowToLastStep(parent, path, separator);
    return QZUtils::FindGameObjectByName(last, path);
}

Ref<SceneObject> FindGameObjectStartWith(const Ref<SceneObject>& parent, std::string_view path,
                                         StringSearchType searchType, std::string_view separator)
{
    const Ref<SceneObject> last = FollowToLastStep(parent, path, separator);
    return FirstChildNamed(last, [&](const std::string& name) {
        // After a trailing separator the last step is empty, and with `StartWith` it then matches
        // the first child, whatever its name.
        return (searchType == StringSearchType::StartWith && name.starts_with(path)) ||
               (searchType == StringSearchType::Contains && Contains(name, path));
    });
}

void ActiveGameObject(const Ref<SceneObject>& obj, bool active)
{
    if (obj)
        obj->SetActive(active);
}

void ActiveGameObject(const Ref<SceneObject>& parent, std::string_view objName, bool active)
{
    // Without this test an empty name would switch a child whose name is empty.
    if (!objName.empty())
        ActiveGameObject(QZUtils::FindGameObjectByName(parent, objName), active);
}

void LuaDestroy(const Ref<EngineObject>& go)
{
    Destroy(go);
}
} // namespace GameUtils

void DescribeObjectSearch(Registry& types)
{
    using namespace GameUtils;
    using Obj = const Ref<SceneObject>&;
    using Text = const std::optional<std::string>&;

    types.Statics("QZUtils")
        .Static("FindGameObjectByName", &QZUtils::FindGameObjectByName)
        .Static("FindGameObjectByNameInAllChildren", &QZUtils::FindGameObjectByNameInAllChildren);

    types.Enum<StringSearchType>("GameUtils.StringSearchType", {{"StartWith", StringSearchType::StartWith},
                                                                {"Contains", StringSearchType::Contains}});
    types.Statics("GameUtils")
        .Static("ActiveGameObject", Overload<Obj, bool>(&ActiveGameObject))
        .Static("ActiveGameObject", Overload<Obj, std::string_view, bool>(&ActiveGameObject))
        .Static("LuaDestroy", &LuaDestroy)
        .Static("FindGameObjectByName",
                [](Obj parent, Text path, Text separator) {
                    return FindGameObjectByName(parent, Required(path, "The path"),
                                                Required(separator, "The separator"));
                })
        .Static("FindGameObjectStartWith", [](Obj parent, Text path, StringSearchType searchType, Text separator) {
            return FindGameObjectStartWith(parent, Required(path, "The path"), searchType,
                                           Required(separator, "The separator"));
        });
}
