#pragma once

/// The engine's shared generator. Unless it is seeded, every run differs.
namespace Random
{
void Seed(int seed);

/// From 0 to 1.
float Value();

/// From `min` to `max`.
float Range(float min, float max);

/// From `min` up to, but never, `max`; `min` when the two are equal.
int Range(int min, int max);
} // namespace Random
