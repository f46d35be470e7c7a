#pragma once

#include "platform/base/maps.h"
#include "platform/base/maths.h"

#include <optional>

// A ".shader" file is some settings, each optional, and then GLSL ES 3.00:
//
//     name Custom/Glow
//     blend SrcAlpha One             // or "off", or four factors: two for the colour, two for alpha
//     queue 3000
//     depthTest on
//     depthWrite off
//     default _Strength 0.5          // one to four numbers; for a texture, "white" or "black"
//
//     [fragment]
//     uniform sampler2D _MainTex;
//     uniform float _Strength;
//     void main() { result = texture(_MainTex, uv) * color * _Strength; }
//
// The fragment stage is given `uv` and `color`, and sets `result`. `color` is the vertex colour times the draw's tint
// times the material's "_Color". A "[vertex]" section replaces the stage that makes those two and `gl_Position` of
// `vertexPosition`, `vertexUv`, `vertexColor` and the uniforms `objectToClip` and `tint`.
//
// Any other uniform (`float`, `vec2` to `vec4`, `sampler2D`) is a property of the material. Without a value or a
// default, a texture and "_Color" are white and the rest is 0.

enum class BlendFactor
{
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

struct Blend
{
    BlendFactor source = BlendFactor::SrcAlpha, destination = BlendFactor::OneMinusSrcAlpha;
    BlendFactor sourceAlpha = BlendFactor::One, destinationAlpha = BlendFactor::OneMinusSrcAlpha;
};

/// What a ".shader" file says.
struct ShaderSource
{
    /// Throws `FormatError`, with the line. The GLSL is not looked at.
    static ShaderSource Parse(std::string_view text);

    static constexpr int TransparentQueue = 3000;

    /// 0 for a property without one.
    Vector4 DefaultOf(std::string_view property) const;

    std::string name;
    std::optional<Blend> blend = Blend();
    int queue = TransparentQueue;
    bool depthTest = true, depthWrite = false;
    StringMap<Vector4> defaults{{"_Color", Vector4(1)}}; ///< A texture's is all 0 for black.
    std::string vertex, fragment;
};
