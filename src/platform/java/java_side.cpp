/*
 * Keeps the Java side in the engine's state, starting with the desktop one until `Install`
 * replaces it.
 */
#include "platform/java/java_side.h"

#include "platform/base/state.h"
#include "platform/java/desktop_java_side.h"

namespace
{
struct Installed
{
    std::unique_ptr<JavaSide> side = std::make_unique<DesktopJavaSide>();
};
} // namespace

JavaSide& JavaSide::Current()
{
    return *State<Installed>().side;
}

void JavaSide::Install(std::unique_ptr<JavaSide> side)
{
    // Destroys the former side, so references from an earlier `Current` end here.
    State<Installed>().side = std::move(side);
}
