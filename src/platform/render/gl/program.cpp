#include "platform/render/gl/program.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/gl/gpu_texture.h"
#include "platform/scene/engine.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <functional>

namespace
{
// Lower precisions are slower on a software renderer, which has to imitate them.
constexpr const char* Prologue = R"(#version 300 es
precision highp float;
precision highp sampler2D;
)";

constexpr const char* VertexInterface = R"(
in vec3 vertexPosition;
in vec2 vertexUv;
in vec4 vertexColor;
uniform mat4 objectToClip;
uniform vec4 tint;
out vec2 uv;
out vec4 color;
)";

constexpr const char* FragmentInterface = R"(
in vec2 uv;
in vec4 color;
out vec4 result;
)";

// "_Color" is applied here because, on a software renderer, a draw that changes a uniform of the fragment stage costs
// dozens of times more than one that does not.
constexpr const char* UsualVertexStage = R"(
uniform vec4 _Color;
void main()
{
    uv = vertexUv;
    color = vertexColor * tint * _Color;
    gl_Position = objectToClip * vec4(vertexPosition, 1.0);
}
)";

// A square point shows the texture as a quad of two triangles would. The fragment stage's own `main` is renamed, so
// that the texture coordinate is set before it runs. That coordinate comes from the fragment's place and the point's
// centre: a software renderer works out `gl_PointCoord` more coarsely than it interpolates a triangle's coordinates,
// and the colours of a texture so sampled differ by a level or two.
constexpr const char* PointVertexStage = R"(
uniform vec4 _Color;
uniform float pointSize;
uniform vec4 viewport;
flat out vec2 pointCentre;
void main()
{
    color = vertexColor * tint * _Color;
    gl_PointSize = pointSize;
    gl_Position = objectToClip * vec4(vertexPosition, 1.0);
    pointCentre = viewport.xy + (gl_Position.xy / gl_Position.w * 0.5 + 0.5) * viewport.zw;
}
)";

constexpr const char* PointFragmentInterface = R"(
in vec4 color;
flat in vec2 pointCentre;
uniform float pointSize;
out vec4 result;
vec2 uv;
#define main ShadeWithUv
)";

constexpr const char* PointFragmentEnd = R"(
#undef main
void main()
{
    uv = 0.5 + (gl_FragCoord.xy - pointCentre) / pointSize;
    ShadeWithUv();
}
)";

/// Throws the object's log unless its `status` is true.
void Require(GLenum status, GLuint object, PFNGLGETSHADERIVPROC get, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint succeeded = GL_FALSE;
    get(object, status, &succeeded);
    if (succeeded)
        return;

    char log[2048] = "";
    getLog(object, sizeof log, nullptr, log);
    throw FormatError(std::string(Trim(log)));
}

void Compile(GLuint stage, const std::string& code)
{
    const char* const text = code.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    Require(GL_COMPILE_STATUS, stage, glGetShaderiv, glGetShaderInfoLog);
}

std::string DriverName()
{
    std::string name;
    for (GLenum part : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        if (const auto* text = reinterpret_cast<const char*>(glGetString(part)))
            name.append(text).append("\n");
    return name;
}

/// What a kept program was linked from: the driver and both stages.
std::string LinkedKeyOf(const std::string& vertex, const std::string& fragment)
{
    return fmt::format("{}{}{}{}", DriverName(), vertex, '\0', fragment);
}

/// Where the driver's own form of the program is kept between runs, by the driver and the stages: the first compile
/// of a run costs the driver milliseconds and megabytes. The name is a plain hash, which needs no cryptography library
/// at a start; the file itself holds the key, since two programs may have the same hash.
std::string LinkedFileOf(std::string_view key)
{
    return fmt::format("{}/programs/{:016x}", Engine::Current().TemporaryCacheFolder(),
                       std::hash<std::string_view>{}(key));
}

/// A file of the key's four bytes of length and the key, then the four bytes of the format and the program. A
/// driver that refuses it, or a file of another key, leaves the program unlinked.
bool LoadLinked(GLuint program, const std::string& file, std::string_view key)
{
    std::string bytes;
    try
    {
        if (FileExists(file))
            bytes = ReadFile(file);
    }
    catch (const IoError&)
    {
        return false;
    }

    std::uint32_t keySize = 0;
    GLenum format = 0;
    if (bytes.size() <= sizeof keySize)
        return false;
    std::memcpy(&keySize, bytes.data(), sizeof keySize);
    const std::size_t formatAt = sizeof keySize + keySize;
    if (bytes.size() <= formatAt + sizeof format || std::string_view(bytes).substr(sizeof keySize, keySize) != key)
        return false;
    std::memcpy(&format, bytes.data() + formatAt, sizeof format);
    const std::size_t programAt = formatAt + sizeof format;
    glProgramBinary(program, format, bytes.data() + programAt, static_cast<GLsizei>(bytes.size() - programAt));

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked;
}

void SaveLinked(GLuint program, const std::string& file, std::string_view key)
{
    GLint size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0)
        return;

    const auto keySize = static_cast<std::uint32_t>(key.size());
    GLenum format = 0;
    std::string bytes(sizeof keySize + keySize + sizeof format + size, '\0');
    char* const formatAt = bytes.data() + sizeof keySize + keySize;
    glGetProgramBinary(program, size, &size, &format, formatAt + sizeof format);
    std::memcpy(bytes.data(), &keySize, sizeof keySize);
    std::memcpy(bytes.data() + sizeof keySize, key.data(), keySize);
    std::memcpy(formatAt, &format, sizeof format);
    bytes.resize(sizeof keySize + keySize + sizeof format + size);
    try
    {
        WriteFile(file, bytes);
    }
    catch (const IoError&)
    {
        // The next run compiles it again.
    }
}

void SetUniform(GLint location, GLenum type, Vector4 value)
{
    switch (type)
    {
    case GL_FLOAT: return glUniform1f(location, value.x);
    case GL_FLOAT_VEC2: return glUniform2f(location, value.x, value.y);
    case GL_FLOAT_VEC3: return glUniform3f(location, value.x, value.y, value.z);
    case GL_FLOAT_VEC4: return glUniform4f(location, value.x, value.y, value.z, value.w);
    }
}
} // namespace

Program::Program(const ShaderSource& source, bool points)
{
    Link(source, points);
    FindProperties(source, points);
}

void Program::Link(const ShaderSource& source, bool points)
{
    const std::string vertexCode = points ? fmt::format("{}{}{}", Prologue, VertexInterface, PointVertexStage)
                                          : fmt::format("{}{}{}", Prologue, VertexInterface,
                                                        source.vertex.empty() ? UsualVertexStage : source.vertex);
    const std::string fragmentCode =
        points ? fmt::format("{}{}{}{}", Prologue, PointFragmentInterface, source.fragment, PointFragmentEnd)
               : fmt::format("{}{}{}", Prologue, FragmentInterface, source.fragment);
    for (GLuint location = 0; const char* name : GpuMesh::AttributeNames)
        glBindAttribLocation(program, location++, name);
    const std::string key = LinkedKeyOf(vertexCode, fragmentCode), linked = LinkedFileOf(key);
    if (LoadLinked(program, linked, key))
        return;

    const GlObject vertex(GlObject::Kind::VertexShader), fragment(GlObject::Kind::FragmentShader);
    Compile(vertex, vertexCode);
    Compile(fragment, fragmentCode);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    Require(GL_LINK_STATUS, program, glGetProgramiv, glGetProgramInfoLog);
    SaveLinked(program, linked, key);
}

void Program::FindProperties(const ShaderSource& source, bool points)
{
    glUseProgram(program);
    objectToClip = glGetUniformLocation(program, "objectToClip");
    tint = glGetUniformLocation(program, "tint");
    if (points) // Elsewhere the name is the shader's own.
    {
        pointSize = glGetUniformLocation(program, "pointSize");
        viewport = glGetUniformLocation(program, "viewport");
    }

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        char name[256] = "";
        GLint length = 0;
        GLenum type = GL_NONE;
        glGetActiveUniform(program, index, sizeof name, nullptr, &length, &type, name);

        const GLint location = glGetUniformLocation(program, name);
        if (type == GL_SAMPLER_2D)
        {
            glUniform1i(location, static_cast<GLint>(samplers.size()));
            samplers.push_back({name, source.defaults.contains(name) && source.DefaultOf(name) == Vector4(0)});
        }
        else if (location != objectToClip && location != tint && location != pointSize && location != viewport)
            values.push_back({name, location, type});
    }
}

void Program::Use(const DrawCall& draw, const Matrix& worldToClip, PixelRect target) const
{
    const Material& material = *draw.material;
    const auto textureOf = [&](const Sampler& sampler) {
        const bool replaced = draw.texture && sampler.name == Material::MainTextureName;
        Ref<Texture> texture = replaced ? draw.texture : material.GetTexture(sampler.name);
        if (!texture)
            texture = sampler.blackByDefault ? Texture2D::Black() : Texture2D::White();
        return texture;
    };

    // Before the program is chosen: a render texture may first draw the quads that wait for it, into itself.
    {
        const KeptFramebufferBinding target;
        for (const Sampler& sampler : samplers)
            textureOf(sampler)->OnGpu();
    }

    const Matrix matrix = worldToClip * draw.matrix;
    glUseProgram(program);
    glUniformMatrix4fv(objectToClip, 1, GL_FALSE, &matrix[0].x);
    glUniform4f(tint, draw.tint.r, draw.tint.g, draw.tint.b, draw.tint.a);
    if (pointSize >= 0)
        glUniform1f(pointSize, draw.pointSize);
    if (viewport >= 0)
        glUniform4f(viewport, static_cast<float>(target.x), static_cast<float>(target.y),
                    static_cast<float>(target.width), static_cast<float>(target.height));
    for (const Value& value : values)
        SetUniform(value.location, value.type, material.GetVector(value.name));

    for (GLenum unit = GL_TEXTURE0; const Sampler& sampler : samplers)
    {
        const Ref<Texture> texture = textureOf(sampler);

        // An upload binds the texture too, so the unit is chosen first.
        glActiveTexture(unit++);
        texture->OnGpu().Bind(texture->GetFilterMode(), texture->GetWrapMode());
    }
}
