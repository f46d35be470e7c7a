#pragma once

#include <string>

/// Packs a game of the content under development anew each time it starts, from the menu or the command line, so that
/// the author sees an edit without leaving the player: its scripts, scenes, pictures and sounds, and its entry in the
/// catalogue, which takes the place of the menu's.
class EditorPacking
{
public:
    /// `app` is the folder that `PackForEditor` wrote from `content`.
    EditorPacking(std::string content, std::string app);
    ~EditorPacking();

    EditorPacking(const EditorPacking&) = delete;
    EditorPacking& operator=(const EditorPacking&) = delete;

private:
    void Renew(const std::string& game) const;

    const std::string content, app;
};
