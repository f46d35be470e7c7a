#pragma once

#include "platform/assets/asset.h"
#include "platform/render/shader_source.h"

#include <memory>

class Program;

/// A GPU program with its blend and depth state; shader_source.h describes its file. It is compiled when first drawn
/// with. One that does not compile logs why, once, and draws nothing.
class Shader final : public Asset
{
public:
    static void Describe(Registry& types);

    // The built-in shaders. Each gives "_MainTex" times "_Color" times the vertex colour.
    static constexpr std::string_view Transparent = "Sprites/Default";
    static constexpr std::string_view Premultiplied = "Sprites/Premultiplied"; ///< For such textures and colours.
    static constexpr std::string_view Additive = "Sprites/Additive";
    static constexpr std::string_view Opaque = "Sprites/Opaque"; ///< Writes depth, and is drawn before the others.

    /// A shader that is built in, is loaded, or lies among the built-in resources; null when none has that name.
    static Ref<Shader> Find(std::string_view name);

    /// Of the text of a ".shader" file. Throws `FormatError` for wrong settings.
    explicit Shader(std::string_view text);
    ~Shader() override;

    /// The name that its text gives it, whatever the file is called.
    const std::string& Name() const override { return source.name.empty() ? Asset::Name() : source.name; }
    const ShaderSource& Source() const { return source; }

    /// Null when it does not compile. `points` asks for the variant that draws `DrawCall::pointSize` squares, which
    /// a shader with its own vertex stage has not, nor one that does not compile for triangles; it goes unlogged when
    /// it fails, as triangles can stand in for it.
    Program* OnGpu(bool points = false);

private:
    void OnDestroy() override;

    ShaderSource source;
    std::unique_ptr<Program> program, pointProgram;
    bool triedToCompile = false, triedPoints = false;
};
