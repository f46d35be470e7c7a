#include "core/hierarchy_paths.h"

#include "platform/reflect/registry.h"
#include "platform/scene/world.h"

namespace Extensions
{
std::string GetHierarchyPath(const SceneObject& object)
{
    return GetHierarchyPath(object.GetTransform()).substr(1);
}

std::string GetHierarchyPath(const Transform& transform)
{
    const Ref<Transform> parent = transform.Parent();
    return (parent ? GetHierarchyPath(*parent) : "") + "/" + transform.Name();
}

Ref<Transform> FindByHierarchyPath(std::string_view path)
{
    if (path.empty())
        return nullptr;

    const std::size_t slash = path.find('/');
    for (const Ref<SceneObject>& root : State<World>().ActiveScene().Roots())
        if (root->Name() == path.substr(0, slash))
            return slash == path.npos ? Ref(root->GetTransform()) : root->GetTransform().Find(path.substr(slash + 1));
    return nullptr;
}

void Describe(Registry& types)
{
    types.Statics("TOLVO.Extensions")
        .Static("GetHierarchyPath", Overload<const SceneObject&>(&GetHierarchyPath))
        .Static("GetHierarchyPath", Overload<const Transform&>(&GetHierarchyPath))
        .Static("FindByHierarchyPath", &FindByHierarchyPath);
}
} // namespace Extensions
