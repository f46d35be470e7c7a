/*
 * Finds shaders by name and compiles them when first asked for their program. A shader's text is
 * parsed at construction, so wrong settings fail there, while errors in the GLSL surface only in
 * `OnGpu`. That tries each of its two programs, for triangles and for points, once and remembers a
 * failure as null.
 */
#include "platform/render/shader.h"

#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/render/gl/program.h"
#include "platform/render/kept.h"

namespace
{
struct BuiltInShader
{
    std::string_view name, settings;
};

constexpr BuiltInShader BuiltInShaders[] = {
    {Shader::Transparent, ""},
    {Shader::Premultiplied, "blend One OneMinusSrcAlpha"},
    {Shader::Additive, "blend SrcAlpha One Zero One"},
    {Shader::Opaque, "blend off\nqueue 2000\ndepthWrite on"},
};

// Begins with a line break, which ends the last setting before it. Without the break, "depthWrite
// on" would run into "[fragment]" and no section would be found.
constexpr std::string_view TintedTexture = R"(
[fragment]
uniform sampler2D _MainTex;
void main() { result = texture(_MainTex, uv) * color; }
)";

struct SharedShaders
{
    Ref<Shader> builtIn[std::size(BuiltInShaders)];
};

Ref<Shader> FindBuiltIn(std::string_view name)
{
    for (const BuiltInShader& shader : BuiltInShaders)
        if (shader.name == name)
            return Kept(State<SharedShaders>().builtIn[&shader - BuiltInShaders], [&] {
                return New<Shader>(fmt::format("name {}\n{}{}", name, shader.settings, TintedTexture));
            });
    return nullptr;
}

Ref<Shader> FindLoaded(std::string_view name)
{
    for (const Ref<EngineObject>& object : LiveObjects())
        if (Ref<Shader> shader = object.As<Shader>(); shader && shader->Name() == name)
            return shader;
    return nullptr;
}

Ref<Shader> FindAmongResources(std::string_view name)
{
    AssetSource& resources = Resources::Source();
    // The name stands inside the text, so files are loaded one after another until one matches.
    for (const std::string& path : resources.Paths())
    {
        Ref<Shader> shader;
        if (path.ends_with(".shader"))
            Guarded([&] { shader = resources.Load<Shader>(path); });
        if (shader && shader->Name() == name)
            return shader;
    }
    return nullptr;
}
} // namespace

void Shader::Describe(Registry& types)
{
    types.Class<Shader, Asset>("Shader").Static("Find", &Shader::Find);
}

Ref<Shader> Shader::Find(std::string_view name)
{
    // The first match wins, so a built-in name cannot be taken by another shader, and the
    // resources are searched only when neither of the others has the name.
    for (auto find : {FindBuiltIn, FindLoaded, FindAmongResources})
        if (Ref<Shader> shader = find(name))
            return shader;
    return nullptr;
}

Shader::Shader(std::string_view text) : source(ShaderSource::Parse(text)) {}

// Defined here, where `Program` is complete, as `unique_ptr` needs that to delete it.
Shader::~Shader() = default;

Program* Shader::OnGpu(bool points)
{
    RequireAlive();
    if (points)
    {
        // Compiles for triangles first, which logs an error in the GLSL, so that the point variant
        // can fail silently.
        if (!std::exchange(triedPoints, true) && source.vertex.empty() && OnGpu())
        {
            try
            {
                pointProgram = std::make_unique<Program>(source, true);
            }
            catch (const FormatError&)
            {
                // Triangles stand in for it.
            }
        }
        return pointProgram.get();
    }
    if (!std::exchange(triedToCompile, true))
    {
        try
        {
            program = std::make_unique<Program>(source);
        }
        catch (const FormatError& failure)
        {
            Log::Error(fmt::format("The shader \"{}\" does not compile: {}", Name(), failure.what()));
        }
    }
    return program.get();
}

void Shader::OnDestroy()
{
    program.reset();
    pointProgram.reset();
}
