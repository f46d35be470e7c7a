#include "player/editor_commands.h"

#include "debug/daddy.h"
#include "debug/daddy_command_attribute.h"
#include "platform/reflect/registry.h"
#include "shell/launch/game_manager.h"

void EditorCommands::BackToTheMenu()
{
    GameManager::Instance()->QuitGame();
    // The next error shows on the log again, not on these buttons.
    const Ref<Daddy> console = Daddy::Instance();
    console->isOpen = false;
    console->OpenOrCloseWindow(true);
}

void EditorCommands::Describe(Registry& types)
{
    types.Statics("EditorCommands", Scripts::Hidden)
        .Static("BackToTheMenu", &BackToTheMenu)
        .Mark(DaddyCommandAttribute::Label, "Back to the menu");
}
