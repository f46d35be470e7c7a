#pragma once

class Registry;

/// The engine's clock, in seconds. It moves only from frame to frame, so a headless run is repeatable.
namespace Time
{
/// 0 before the first frame.
int FrameCount();

/// Scaled time since the engine started.
double Now();

/// Scaled time since the last frame; during a physics step, the length of the step.
float DeltaTime();

/// These three ignore the scale.
double UnscaledTime();
float UnscaledDeltaTime();
double RealtimeSinceStartup();

/// Whether `Now` has come to `time`, forgiving the rounding of the frame times that add up to it.
bool HasReached(double time);

inline constexpr float FixedDeltaTime = 0.02f;

float Scale();

/// Throws `ArgumentError` outside 0 to 100.
void SetScale(float scale);

void Describe(Registry& types);
} // namespace Time

/// What `Time` reads. Only the engine moves it.
struct Clock
{
    /// A longer frame (a stall, a pause in the background) counts as this long, except in real time.
    static constexpr float LongestFrame = 1.0f / 3;

    /// How far a sum of frame times may fall short of the time it stands for.
    static constexpr double Rounding = 1e-6;

    void BeginFrame(float realDelta);

    /// Whether another physics step is due; if so, it is counted as taken.
    bool TakePhysicsStep();

    int frame = 0;
    float scale = 1, delta = 0, unscaledDelta = 0;
    double now = 0, unscaledNow = 0, realNow = 0, physicsNow = 0;
    bool inPhysicsStep = false;
};
