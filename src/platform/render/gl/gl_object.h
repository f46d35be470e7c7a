#pragma once

/// Owns one object of the GL context, and makes that context when there is none yet.
class GlObject
{
public:
    enum class Kind
    {
        Buffer,
        VertexArray,
        Texture,
        Renderbuffer,
        Framebuffer,
        VertexShader,
        FragmentShader,
        Program,
    };

    explicit GlObject(Kind kind);
    ~GlObject();
    GlObject(const GlObject&) = delete;

    operator unsigned() const { return name; }

private:
    Kind kind;
    unsigned name = 0;
};
