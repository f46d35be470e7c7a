#pragma once

#include <string>

class Registry;

/// The debug console's own buttons, and the text commands that a remote console may be given.
namespace DaddyCommands
{
void ShowLogWindow();
void HideMainWindow();

// A text command answers a failure with `Daddy::ERROR`, filled with its name and the failure's message.

std::string LoadScene(const std::string& sceneName);
std::string ShowPlayingSound(const std::string& ignored);
std::string CheckGameObjectExist(const std::string& path);

/// Each takes "key,value", and saves the key-value store.
std::string WriteKeyStringValue(const std::string& argument);
std::string WriteKeyIntValue(const std::string& argument);
std::string WriteKeyFloatValue(const std::string& argument);

void Describe(Registry& types);
} // namespace DaddyCommands
