#pragma once

#include <map>
#include <string>
#include <vector>

struct PackRecipe;

/// The bytes of each pack, built once for every tree that gets them: the app, the server's tree and the app for the
/// content's authors hold the same packs.
class BuiltPacks
{
public:
    const std::string& Of(const std::string& game, const std::string& pack, const PackRecipe& recipe,
                          const std::string& content);

private:
    std::map<std::string, std::string> bytes;
};

/// Turns a content folder into "<out>/app", which the player runs, and "<out>/server", which a web server serves.
/// What an earlier run left is reused where it fits and removed where not, except for the other versions and games in
/// the server's tree: a device with an older catalogue still asks for those.
/// It needs the described types, but no engine. A failure names the file and the place; `CheckContent` finds the
/// faults of the files themselves, which packing does not look at. Answers a line per game: its version, and how many
/// packs, files and bytes it has.
std::vector<std::string> PackContent(const std::string& content, const std::string& out, BuiltPacks* built = nullptr);

/// Turns a content folder into an app folder for the content's authors: every game comes with it, with all its packs
/// and nothing compressed, so that there is nothing to download and the next start installs whatever was edited. There
/// is no server tree. The files themselves are not checked: the runtime shows their faults to the author.
void PackForEditor(const std::string& content, const std::string& app, BuiltPacks* built = nullptr);

/// Brings one game of an app that `PackForEditor` wrote up to date with its content, and the catalogue with it, as
/// the game starts in the editor. A game that "packs.json" does not name is left as it is.
void PackGameForEditor(const std::string& content, const std::string& app, const std::string& game);

/// Throws, naming the file and the place, when "packs.json" or the catalogue does not read: nothing can be packed then.
void ReadPackingFiles(const std::string& content);
