#pragma once

class Registry;

/// The debug console's buttons for the content's authors.
namespace EditorCommands
{
/// Leaves the game, or a broken scene, for the main app's menu, and closes the console.
void BackToTheMenu();

void Describe(Registry& types);
} // namespace EditorCommands
