#pragma once

#include "platform/render/graphics.h"
#include "platform/render/render_texture.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

/// Of `stamp(x)` for x from 0 to `stamps` - 1 and then of `target` taking in whatever waits to be drawn into it, until
/// the GPU has finished.
template <class Stamp>
double SecondsForAStroke(RenderTexture& target, int stamps, Stamp stamp)
{
    const auto start = std::chrono::steady_clock::now();
    for (int x = 0; x < stamps; ++x)
        stamp(static_cast<float>(x));
    target.OnGpu();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// How many times as long strokes of `stamp` take as the bare GL calls for the same quads, one call each: 32 pixels
/// square, x pixels from the left and 100 from the top of `target`, `brush` through `material`, tinted anew each time.
template <class Stamp>
double RatioToBareStamps(benchmark::State& state, const Ref<RenderTexture>& target, Texture& brush, Material& material,
                         int stamps, Stamp stamp)
{
    const Vector2 size = target->Size();
    GLint objectToClip = -1, color = -1;
    const auto bindForBareCalls = [&] {
        const ScopedRenderTarget scope(target);
        Graphics::DrawTexture({0, 0, 32, 32}, brush, material);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        objectToClip = glGetUniformLocation(program, "objectToClip");
        color = glGetUniformLocation(program, "_Color");
        glFinish();
    };
    const auto bare = [&](float x) {
        const float matrix[] = {64 / size.x,      0, 0, 0, 0, 64 / size.y, 0, 0, 0, 0, 0, 0, 2 * x / size.x - 1,
                                1 - 264 / size.y, 0, 1};
        glUniformMatrix4fv(objectToClip, 1, GL_FALSE, matrix);
        glUniform4f(color, x / static_cast<float>(stamps), 1, 1, 1);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    };

    SecondsForAStroke(*target, stamps, stamp);
    double seconds = 0, bareSeconds = 0;
    for (auto _ : state)
    {
        seconds += SecondsForAStroke(*target, stamps, stamp);
        bindForBareCalls();
        bareSeconds += SecondsForAStroke(*target, stamps, bare);
    }
    return seconds / bareSeconds;
}
