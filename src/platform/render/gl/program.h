#pragma once

#include "platform/render/draw_call.h"
#include "platform/render/gl/gl_object.h"

/// A compiled shader.
class Program
{
public:
    /// Throws `FormatError` with what the compiler said.
    /// `points`: see `DrawCall::pointSize`.
    explicit Program(const ShaderSource& source, bool points = false);

    /// Makes it current, with the values and textures of the draw and its material.
    /// `target`: the viewport, in the framebuffer's pixels.
    void Use(const DrawCall& draw, const Matrix& worldToClip, PixelRect target) const;

private:
    struct Value
    {
        std::string name;
        int location;
        unsigned type;
    };

    /// Its place in the list is its texture unit.
    struct Sampler
    {
        std::string name;
        bool blackByDefault;
    };

    void Link(const ShaderSource& source, bool points);
    void FindProperties(const ShaderSource& source, bool points);

    GlObject program{GlObject::Kind::Program};
    int objectToClip = -1, tint = -1, pointSize = -1, viewport = -1;
    std::vector<Value> values;
    std::vector<Sampler> samplers;
};
