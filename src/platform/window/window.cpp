/*
 * Opens the SDL window with its OpenGL ES context and turns SDL's events into calls on the rest of
 * the program. PollEvents drains the queue into Handle, which sends mouse and finger events
 * through Press, Move and Release, and other events to the engine or to Measure. Those three share
 * touchIds: a finger gets its id in Press and holds it until Release or the loss of focus, and a
 * move or release without an id is dropped.
 */
#include "platform/window/window.h"

#include "platform/base/errors.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/window/driver_libraries.h"
#include "platform/window/input.h"

#include <SDL.h>
#include <SDL_opengles2.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>

namespace
{
// Has the shape of a Finger, so the mouse goes through the same Press, Move and Release as a touch
// and takes its id from the same map.
constexpr std::pair<std::int64_t, std::int64_t> Mouse{SDL_MOUSE_TOUCHID, 0};
constexpr int UsualRefreshRate = 60;

[[noreturn]] void ThrowNoDisplay()
{
    throw IoError("there is no display to open a window on; --headless runs without one");
}

// Has to come straight after the failed call, since SDL_GetError gives the text of the latest SDL
// error.
[[noreturn]] void ThrowNoContext()
{
    throw IoError(std::string("cannot draw with OpenGL ES 3: ") + SDL_GetError());
}

bool IsSet(const char* variable)
{
    const char* value = SDL_getenv(variable);
    return value && *value;
}

/// A graphics driver that is unloaded with its last context loses what it had allocated for the process.
void KeepLibrariesLoaded()
{
    // RTLD_NOLOAD brings in nothing new: it only finds the library that is already in memory, and
    // RTLD_NODELETE then holds it there even after its last handle is closed.
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next)
        dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

Vector2 MousePosition(int x, int y)
{
    // SDL counts y downwards from the top. With a height of 768, y = 0 becomes 767 and y = 767
    // becomes 0.
    return Vector2(x, State<Screen>().height - 1 - y);
}

Vector2 FingerPosition(const SDL_TouchFingerEvent& finger)
{
    const Screen& screen = State<Screen>();
    // SDL gives fingers as fractions of the window, with y downwards. On a screen of 1363x768,
    // (0.5, 0.25) becomes (681.5, 576).
    return Vector2(finger.x, 1 - finger.y) * Vector2(screen.width, screen.height);
}
/// What the driver of the current context calls itself, with its version.
std::string DriverName()
{
    // Needs a current context. If the function cannot be found, or answers null for a part, that
    // part is left out of the name.
    const auto getString = reinterpret_cast<const GLubyte* (*)(GLenum)>(SDL_GL_GetProcAddress("glGetString"));
    std::string name;
    for (const GLenum part : {GL_RENDERER, GL_VERSION})
        if (const auto* text = getString ? reinterpret_cast<const char*>(getString(part)) : nullptr)
            name.append(name.empty() ? "" : " ").append(text);
    return name;
}
} // namespace

Window::Video::Video(bool headless)
{
    // Left to choose, SDL would fall back on a window that nobody can see. SDL_VIDEODRIVER still overrides this.
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");

    // SIGINT and SIGTERM stay with the program's own handlers instead of becoming SDL_QUIT events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Otherwise a touch would come a second time as a left mouse button, and count as two fingers:
    // its own and Mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that gives the window the focus also arrives as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        headless ? ThrowNoContext() : ThrowNoDisplay();
}

Window::Video::~Video()
{
    // `video` is the first member and so the last destroyed: the context and then the window are
    // gone by now, also when the constructor of Window has thrown.
    SDL_Quit();
}

Window::Window()
    : video(Engine::Current().Options().headless), window(nullptr, SDL_DestroyWindow),
      context(nullptr, SDL_GL_DeleteContext)
{
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const bool headless = Engine::Current().Options().headless;
    const Screen size = headless ? Screen{1, 1} : State<Screen>();
    window.reset(SDL_CreateWindow("Ferngrove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    // A failed window leaves the context null too, so the one check below covers both failures.
    if (window)
        context.reset(SDL_GL_CreateContext(window.get()));
    if (!context)
        ThrowNoContext();
    // Creating the context has also made it current, which DriverName needs, and has loaded the
    // driver's libraries, which KeepLibrariesLoaded can only find once they are in memory.
    State<DriverLibraries>().ListLoaded(DriverName());
    KeepLibrariesLoaded();

    // The window may not have got the size it asked for. A headless run skips this, or its 1x1
    // window would overwrite the size in Screen.
    if (!headless)
        Measure();
}

void Window::PollEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

void Window::Present()
{
    SDL_GL_SwapWindow(window.get());
}

int Window::RefreshRate() const
{
    // Asked anew at each call, so the answer follows a window that is moved to another display.
    // SDL gives a rate of 0 when it does not know it; that and a failed query both give 60.
    SDL_DisplayMode mode;
    const bool known = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.get()), &mode) == 0;
    return known && mode.refresh_rate > 0 ? mode.refresh_rate : UsualRefreshRate;
}

void Window::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT: Engine::Current().Quit(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window.event); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            Press(Mouse, MousePosition(event.button.x, event.button.y));
        break;
    // Motion with no button held is dropped in Move, because Mouse is in touchIds only between
    // press and release.
    case SDL_MOUSEMOTION: Move(Mouse, MousePosition(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            Release(Mouse);
        break;
    // The device is part of the key, so equal finger numbers on two devices stay apart.
    case SDL_FINGERDOWN: Press({event.tfinger.touchId, event.tfinger.fingerId}, FingerPosition(event.tfinger)); break;
    case SDL_FINGERMOTION: Move({event.tfinger.touchId, event.tfinger.fingerId}, FingerPosition(event.tfinger)); break;
    case SDL_FINGERUP: Release({event.tfinger.touchId, event.tfinger.fingerId}); break;
    }
}

void Window::HandleWindowEvent(int kind)
{
    switch (kind)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: Measure(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Current().SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The map is emptied before the first Cancel. A finger that is still down then has no id,
        // so its later motion and release are ignored until it is pressed again.
        for (const auto& [finger, id] : std::exchange(touchIds, {}))
            State<Input>().Cancel(id);
        Engine::Current().SetFocus(false);
        break;
    }
}

void Window::Measure()
{
    Screen& screen = State<Screen>();
    SDL_GetWindowSize(window.get(), &screen.width, &screen.height);

    // A display that does not know its own size makes SDL divide by zero.
    float dpi = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window.get()), &dpi, nullptr, nullptr);
    // An infinite or undefined result is stored as 0, as is a query that leaves `dpi` untouched.
    screen.dpi = std::isfinite(dpi) ? dpi : 0;
}

void Window::Press(Finger finger, Vector2 position)
{
    // Takes the lowest id that is not in use: with 0, 1 and 2 down, releasing 1 makes the next
    // finger 1 again.
    int id = 0;
    while (std::ranges::any_of(touchIds, [&](const auto& down) { return down.second == id; }))
        ++id;
    // A finger that is already down keeps its old id; the new one is discarded and no second press
    // is reported.
    if (touchIds.emplace(finger, id).second)
        State<Input>().Press(id, position);
}

void Window::Move(Finger finger, Vector2 position)
{
    if (const auto down = touchIds.find(finger); down != touchIds.end())
        State<Input>().Move(down->second, position);
}

void Window::Release(Finger finger)
{
    // Takes the entry out and hands over its id in one step, so the id is free for the next press.
    // The result is empty for a finger that is not in the map.
    if (const auto down = touchIds.extract(finger))
        State<Input>().Release(down.mapped());
}
