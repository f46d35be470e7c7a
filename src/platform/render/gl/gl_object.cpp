/*
 * Chooses the GL call that makes or deletes a name by the kind given at construction, which the
 * destructor reads again so that the two match.
 */
#include "platform/render/gl/gl_object.h"

#include "platform/base/state.h"
#include "platform/render/gl/gpu.h"

#include <GLES3/gl3.h>

GlObject::GlObject(Kind kind) : kind(kind)
{
    // A GL name can only be made in a current context, so the Gpu, which makes it, has to exist
    // first.
    State<Gpu>();
    switch (kind)
    {
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::VertexShader: name = glCreateShader(GL_VERTEX_SHADER); break;
    case Kind::FragmentShader: name = glCreateShader(GL_FRAGMENT_SHADER); break;
    case Kind::Program: name = glCreateProgram(); break;
    }
}

GlObject::~GlObject()
{
    switch (kind)
    {
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    // A shader still attached to a program is only marked for deletion here, so `Program::Link`
    // may drop its stages right after linking.
    case Kind::VertexShader:
    case Kind::FragmentShader: glDeleteShader(name); break;
    case Kind::Program: glDeleteProgram(name); break;
    }
}
