#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

/// Of `stamp(x)` for x from 0 to 199, until the GPU has finished.
template <class Stamp>
double SecondsForAStroke(Stamp stamp)
{
    const auto start = std::chrono::steady_clock::now();
    for (float x = 0; x < 200; ++x)
        stamp(x);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// How many times as long strokes of `stamp` take as the bare GL calls for the same quads: 32 pixels square, x pixels
/// from the left and 100 from the top of a target of 256. The bare calls draw with whatever `stamp` left bound.
template <class Stamp>
double RatioToBareStamps(benchmark::State& state, Stamp stamp)
{
    stamp(0);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint objectToClip = glGetUniformLocation(program, "objectToClip");
    const GLint color = glGetUniformLocation(program, "_Color");
    const auto bare = [&](float x) {
        const float matrix[] = {0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0, 0, x / 128 - 1, 1 - 132 / 128.0f, 0, 1};
        glUniformMatrix4fv(objectToClip, 1, GL_FALSE, matrix);
        glUniform4f(color, x / 200, 1, 1, 1);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    };

    double seconds = 0, bareSeconds = 0;
    for (auto _ : state)
    {
        seconds += SecondsForAStroke(stamp);
        bareSeconds += SecondsForAStroke(bare);
    }
    return seconds / bareSeconds;
}
