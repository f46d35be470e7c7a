/*
 * Keeps a material's values by name in three maps, and falls back on the shader's defaults for
 * numbers that were never set. A name may stand in both `floats` and `vectors`; the vector then
 * wins, and the getters and setters must agree on that. `SetFloat` and `SetVector` raise `version`
 * when something changes, while `SetTexture` goes through `NoteChange`, which also tells
 * `PictureChanges`.
 */
#include "platform/render/material.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/render/kept.h"

namespace
{
struct SharedMaterials
{
    Ref<Material> transparent;
};

std::string ShaderName(Material& material)
{
    return material.shader ? material.shader->Name() : "";
}

void SetShaderByName(Material& material, const std::string& name)
{
    material.shader = Shader::Find(name);
    if (!material.shader)
        throw ArgumentError(fmt::format("There is no shader \"{}\"", name));
}
} // namespace

void Material::Describe(Registry& types)
{
    // The three maps are registered as plain fields, past the setters, so `OnChange` has to do the
    // setters' counting.
    types.Class<Material, Asset>("Material")
        .Constructor([](Shader& shader) { return New<Material>(shader); })
        .Constructor([](Material& original) { return original.Copy(); })
        .Field("shader", &Material::shader)
        .Property("shaderName", &ShaderName, &SetShaderByName, Scripts::Hidden)
        .Saved()
        .Field("floats", &Material::floats, Scripts::Hidden)
        .OnChange(&Material::NoteChange)
        .Field("vectors", &Material::vectors, Scripts::Hidden)
        .OnChange(&Material::NoteChange)
        .Field("textures", &Material::textures, Scripts::Hidden)
        .OnChange(&Material::NoteChange)
        .Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
        .Saved()
        .Property("color", &Material::MainColor, &Material::SetMainColor)
        .Saved()
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Saved()
        .Method("GetFloat", &Material::GetFloat)
        .Method("GetVector", &Material::GetVector)
        .Method("GetColor", &Material::GetColor)
        .Method("GetTexture", &Material::GetTexture)
        .Method("SetFloat", &Material::SetFloat)
        .Method("SetVector", &Material::SetVector)
        .Method("SetColor", &Material::SetColor)
        .Method("SetTexture", &Material::SetTexture)
        .Method("CopyPropertiesFrom", &Material::CopyPropertiesFrom);
}

Ref<Material> Material::Default()
{
    // Everyone who asks gets the same material, so a value set on it shows wherever it is used;
    // `Copy` gives one to alter.
    return Kept(State<SharedMaterials>().transparent, [] { return New<Material>(Shader::Find(Shader::Transparent)); });
}

Material::Material(const Ref<Shader>& shader) : shader(shader)
{
    SetName(ShaderName(*this));
}

Ref<Material> Material::Copy() const
{
    Ref<Material> copy = New<Material>(shader);
    // Replaces the name that the constructor took from the shader.
    copy->SetName(Name());
    copy->CopyPropertiesFrom(*this);
    return copy;
}

// Leaves the name and the shader as they are. The textures are shared with `other`, not
// duplicated.
void Material::CopyPropertiesFrom(const Material& other)
{
    other.RequireAlive();
    renderQueue = other.renderQueue;
    floats = other.floats;
    vectors = other.vectors;
    textures = other.textures;
    ++version;
}

Ref<EngineObject> Material::Duplicate()
{
    return Copy();
}

int Material::RenderQueue() const
{
    // 0 is a queue of its own; only a negative value stands for "not set".
    if (renderQueue >= 0)
        return renderQueue;
    return shader ? shader->Source().queue : ShaderSource::TransparentQueue;
}

// A float fills all four components: after `SetFloat` with 2 this gives (2, 2, 2, 2), of which
// `GetFloat` reads x. Without a shader the default is zero.
Vector4 Material::GetVector(std::string_view name) const
{
    if (const Vector4* vector = vectors.Find(name))
        return *vector;
    if (const float* number = floats.Find(name))
        return Vector4(*number);
    return shader ? shader->Source().DefaultOf(name) : Vector4(0);
}

Color Material::GetColor(std::string_view name) const
{
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Ref<Texture> Material::GetTexture(std::string_view name) const
{
    const Ref<Texture>* texture = textures.Find(name);
    // A texture destroyed since it was set reads as null, like one that was never set.
    return texture && *texture ? *texture : nullptr;
}

void Material::SetFloat(std::string_view name, float value)
{
    // The same float may still lie hidden under a newer vector: after `SetFloat` with 1 and then
    // `SetVector`, setting 1 again must go on and erase the vector, or the vector would keep
    // winning.
    if (const float* now = floats.Find(name); now && *now == value && !vectors.Find(name))
        return;
    vectors.Erase(name);
    floats[name] = value;
    ++version;
}

void Material::SetVector(std::string_view name, Vector4 value)
{
    // An equal value leaves the version alone, so that what others drew with it still holds.
    if (const Vector4* now = vectors.Find(name); now && *now == value)
        return;
    vectors[name] = value;
    ++version;
}

void Material::SetTexture(std::string_view name, const Ref<Texture>& value)
{
    if (const Ref<Texture>* now = textures.Find(name); now && *now == value)
        return;
    textures[name] = value;
    NoteChange();
}

void Material::NoteChange()
{
    ++version;
    State<PictureChanges>().Note();
}

bool Material::Samples(const Texture& texture) const
{
    // Looks for this very object under any name, whether or not the shader uses that name.
    for (const auto& [name, value] : textures)
        if (value == &texture)
            return true;
    return false;
}

void Material::OnDestroy()
{
    // Nothing is drawn with its textures through it any more, which counts like a change of them.
    State<PictureChanges>().Note();
}
