/*
 * Registers a hidden set of static script functions whose one entry, labelled for the debug
 * console, quits the game through GameManager and then closes the console.
 */
#include "player/editor_commands.h"

#include "debug/daddy.h"
#include "debug/daddy_command_attribute.h"
#include "platform/reflect/registry.h"
#include "shell/launch/game_manager.h"

void EditorCommands::BackToTheMenu()
{
    GameManager::Instance()->QuitGame();
    Daddy::Instance()->isOpen = false;
}

void EditorCommands::Describe(Registry& types)
{
    types.Statics("EditorCommands", Scripts::Hidden)
        .Static("BackToTheMenu", &BackToTheMenu)
        .Mark(DaddyCommandAttribute::Label, "Back to the menu");
}
