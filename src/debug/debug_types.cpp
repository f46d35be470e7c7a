/*
 * Registers the debug console, its commands and the log window in one call.
 */
#include "debug/debug_types.h"

#include "debug/console_log_window.h"
#include "debug/daddy.h"
#include "debug/daddy_commands.h"

void DescribeDebugTypes(Registry& types)
{
    Daddy::Describe(types);
    DaddyCommands::Describe(types);
    ConsoleLogWindow::Describe(types);
}
