#pragma once

#include "platform/render/shader.h"
#include "platform/render/texture.h"

/// A shader and values for its properties. A ".mat" file names a shader file under "shader", or one that `Shader::Find`
/// knows under "shaderName", and may have "renderQueue", "color", "mainTexture", and the maps "floats", "vectors" (also
/// for colours) and "textures".
class Material final : public Asset
{
public:
    static void Describe(Registry& types);

    static constexpr std::string_view MainTextureName = "_MainTex";
    static constexpr std::string_view MainColorName = "_Color";

    /// Shared, with `Shader::Transparent`.
    static Ref<Material> Default();

    /// Without a shader it draws nothing.
    Material() = default;
    explicit Material(const Ref<Shader>& shader);

    /// A new material with the same name, shader, queue and values.
    Ref<Material> Copy() const;
    void CopyPropertiesFrom(const Material& other);
    Ref<EngineObject> Duplicate() override;

    /// Lower queues are drawn first. It is the shader's until it is set; a negative value goes back to that.
    int RenderQueue() const;
    void SetRenderQueue(int value) { renderQueue = value; }

    /// A value that was never set is the shader's default; such a texture is null.
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Ref<Texture> GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    void SetTexture(std::string_view name, const Ref<Texture>& value);

    /// Whether `texture` is one of its values.
    bool Samples(const Texture& texture) const;

    Color MainColor() const { return GetColor(MainColorName); }
    void SetMainColor(Color value) { SetColor(MainColorName, value); }
    Ref<Texture> MainTexture() const { return GetTexture(MainTextureName); }
    void SetMainTexture(const Ref<Texture>& value) { SetTexture(MainTextureName, value); }

    /// Differs after every change of a value, so that others can tell whether what they drew with it still holds. The
    /// shader is not counted.
    std::uint32_t Version() const { return version; }

    Ref<Shader> shader;

private:
    void OnDestroy() override;

    /// After a change of its values that may change its textures.
    void NoteChange();

    int renderQueue = -1;
    OrderedMap<float> floats;
    OrderedMap<Vector4> vectors;
    OrderedMap<Ref<Texture>> textures;
    std::uint32_t version = 1;
};
