#pragma once

#include <string>
#include <vector>

/// Turns a content folder into "<out>/app", which the player runs, and "<out>/server", which a web server serves.
/// What an earlier run left is reused where it fits and removed where not, except for the other versions and games in
/// the server's tree: a device with an older catalogue still asks for those.
/// It needs the described types, but no engine. A failure names the file and the place; `CheckContent` finds the
/// faults of the files themselves, which packing does not look at. Answers a line per game: its version, and how many
/// packs, files and bytes it has.
std::vector<std::string> PackContent(const std::string& content, const std::string& out);

/// Turns a content folder into an app folder for the content's authors: every game comes with it, with all its packs
/// and nothing compressed, so that there is nothing to download and the next start installs whatever was edited. There
/// is no server tree. The files themselves are not checked: the runtime shows their faults to the author.
void PackForEditor(const std::string& content, const std::string& app);
