#pragma once

#include "platform/base/maths.h"

#include <cstdint>
#include <map>
#include <memory>

struct SDL_Window;
union SDL_Event;

/// The app's window and its OpenGL ES 3 context: `State<Window>()`. It opens when first asked for, and throws `IoError`
/// when it cannot. A headless engine's window is off every screen and serves only for its context.
class Window
{
public:
    Window();

    /// Passes on what has happened: fingers and mouse to `Input`, the size to `Screen`, focus and closing to the
    /// engine.
    void PollEvents();

    /// Shows what has been drawn.
    void Present();

    /// Of the display, in frames per second.
    int RefreshRate() const;

private:
    /// The device and its number for the finger.
    using Finger = std::pair<std::int64_t, std::int64_t>;

    /// Keeps the video system running.
    struct Video
    {
        explicit Video(bool headless);
        ~Video();
    };

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int kind);
    void Measure();
    void Press(Finger finger, Vector2 position);
    void Move(Finger finger, Vector2 position);
    void Release(Finger finger);

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    std::map<Finger, int> touchIds; ///< Of the fingers that are down.
};
