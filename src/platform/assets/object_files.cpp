/*
 * Builds scene objects from JSON in two passes. Build creates the objects, sets their transforms
 * and adds empty components, noting each with its JSON; FillComponents then reads the members,
 * when everything a reference may lead to exists. The reader works in a scene of its own, so
 * references starting with "@" search this file's objects alone, while others go to the asset
 * source. LoadTemplate hands its root to the shared template scene, and ReadScene returns the
 * scene itself.
 */
#include "platform/assets/object_files.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/reflect/json_records.h"
#include "platform/reflect/registry.h"
#include "platform/scene/layers.h"

namespace
{
int ReadLayer(const Json& json)
{
    // The name lookup and a plain number share the check below, so an unknown name and a number
    // such as -1 fail alike.
    const int layer = json.IsString() ? Layers::NameToLayer(json.AsString()) : ToInt(json.AsNumber());
    if (layer < 0)
        throw FormatError(fmt::format("there is no layer {}", json.ToString()));
    return layer;
}

std::string PathOf(const Transform& transform)
{
    const Ref<Transform> parent = transform.Parent();
    return parent ? PathOf(*parent) + "/" + transform.Name() : transform.Name();
}

/// Reads the objects of one file into a scene of their own.
class ObjectFileReader
{
public:
    explicit ObjectFileReader(const AssetFile& file) : scene(New<Scene>(StemOf(file.path))), source(file.source) {}

    Ref<SceneObject> AddRoot(const Json& json, std::string defaultName)
    {
        const Ref<SceneObject> root = SceneObject::Create(std::move(defaultName), *scene);
        Build(json, *root);
        return root;
    }

    /// Comes after the last root, so that references can lead forward.
    void FillComponents()
    {
        for (const auto& [component, json] : unfilled)
        {
            JsonReader reader(JsonReader::UnknownKeys::Refuse, [&](const std::string& text, const TypeInfo& wanted) {
                return text.starts_with('@') ? FindInFile(text, wanted, component->GetTransform())
                                             : FindAsset(text, wanted);
            });
            At(*component, [&] { reader.ReadInto(*json, *component, {"type"}); });
        }
    }

    const Ref<Scene> scene;

private:
    template <class Action>
    static void At(const Component& component, Action action)
    {
        try
        {
            action();
        }
        catch (const Error& failure)
        {
            // A failure in the transform names just the object, as in "Hall/Door"; one in another
            // component adds its type.
            const std::string part = &component == &component.GetTransform() ? "" : ", " + TypeOf(component).name;
            throw FormatError(fmt::format("{}{}: {}", PathOf(component.GetTransform()), part, failure.what()));
        }
    }

    void Build(const Json& json, SceneObject& object)
    {
        Transform& transform = object.GetTransform();
        // Children are taken out here and built after At returns. Inside it, a child's failure
        // would be caught again by every ancestor and gain a path each time.
        std::span<const Json> children;
        At(transform, [&] {
            if (const Json* name = json.Find("name"))
                object.SetName(name->AsString());
            if (const Json* active = json.Find("active"))
                object.SetActive(active->AsBool());
            if (const Json* layer = json.Find("layer"))
                object.SetLayer(ReadLayer(*layer));
            // The reader refuses unknown keys, so each key handled by hand in this method has to
            // be listed here.
            JsonReader(JsonReader::UnknownKeys::Refuse)
                .ReadInto(json, transform, {"name", "active", "layer", "components", "children"});

            if (const Json* components = json.Find("components"))
                for (const Json& component : components->AsList())
                    unfilled.emplace_back(object.AddComponent(TypeNamedIn(component, TypeOf<Component>())), &component);
            if (const Json* list = json.Find("children"))
                children = list->AsList();
        });

        for (const Json& child : children)
            Build(child, *SceneObject::Create("Object", transform));
    }

    Ref<Object> FindInFile(const std::string& reference, const TypeInfo& wanted, Transform& from) const
    {
        // For "@../Door:Light" the type is Light and the steps are ".." and "Door". Without a
        // colon the wanted type itself is looked for, and the whole text after "@" is the path.
        const std::size_t colon = reference.rfind(':');
        const TypeInfo* type = colon == reference.npos ? &wanted : State<Registry>().Find(reference.substr(colon + 1));
        const Ref<Transform> target = Follow(Split(reference.substr(0, colon).substr(1), "/"), from);
        if (!target)
            throw FormatError(fmt::format("\"{}\" leads to no object", reference));

        const Ref<Object> found = type ? PartOf(target->Owner(), *type) : nullptr;
        if (!found || !TypeOf(*found).Is(wanted))
            throw FormatError(fmt::format("\"{}\" leads to no {}", reference, wanted.name));
        return found;
    }

    Ref<Transform> Follow(const std::vector<std::string>& steps, Transform& from) const
    {
        const bool relative = steps.front() == "." || steps.front() == "..";
        // Going up from a root also gives null, so from the root Hall the path "../Door" finds the
        // root Door. A path that ends on the scene yields null, which the caller reports as no
        // object.
        Ref<Transform> at = relative ? &from : nullptr; // Null stands for the scene.
        for (const std::string& step : steps)
        {
            if (step == ".." && at)
                at = at->Parent();
            else if (step != "." && !(at = at ? at->Find(step) : FindRoot(step)))
                return nullptr;
        }
        return at;
    }

    Ref<Transform> FindRoot(const std::string& name) const
    {
        for (const Ref<SceneObject>& root : scene->Roots())
            if (root->Name() == name)
                return root->GetTransform();
        return nullptr;
    }

    /// A template's path may also stand for one of its root's components.
    Ref<Object> FindAsset(const std::string& path, const TypeInfo& wanted) const
    {
        // Components have no files of their own, so a wanted component type means loading the
        // template at this path and looking on its root.
        if (!wanted.Is(TypeOf<Component>()))
            return source.Resolve(path, wanted);
        if (const Ref<Object> part = PartOf(*source.Resolve(path, TypeOf<SceneObject>()).As<SceneObject>(), wanted))
            return part;
        throw FormatError(fmt::format("\"{}\" has no {}", path, wanted.name));
    }

    static Ref<Object> PartOf(SceneObject& object, const TypeInfo& type)
    {
        return TypeOf(object).Is(type) ? Ref<Object>(object) : Ref<Object>(object.GetComponent(type));
    }

    AssetSource& source;
    // The pointers lead into the caller's parsed document, which must stay alive and unchanged
    // until FillComponents is done.
    std::vector<std::pair<Ref<Component>, const Json*>> unfilled;
};
} // namespace

Ref<EngineObject> LoadTemplate(const AssetFile& file)
{
    const Json json = Json::Parse(file.Read());
    ObjectFileReader reader(file);
    const Ref<SceneObject> root = reader.AddRoot(json, StemOf(file.path));
    reader.FillComponents();
    // Comes last, so a file that fails halfway leaves nothing in the shared template scene.
    State<World>().TemplateScene().Adopt(*root);
    return root;
}

Ref<Scene> ReadScene(const AssetFile& file)
try
{
    const Json json = Json::Parse(file.Read());
    for (const auto& [key, value] : json.AsMap())
        if (key != "objects")
            throw FormatError(fmt::format("a scene has no key \"{}\"", key));

    ObjectFileReader reader(file);
    for (const Json& object : json.At("objects").AsList())
        reader.AddRoot(object, "Object");
    // Waits for all roots, since a component of the first may refer to an object under the last.
    reader.FillComponents();
    return reader.scene;
}
catch (const Error& failure)
{
    // Adds the path here, whereas LoadTemplate leaves that to RunLoader.
    throw FormatError(fmt::format("{}: {}", file.path, failure.what()), failure.StackTrace());
}
