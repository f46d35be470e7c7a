#pragma once

#include "platform/base/object.h"

#include <optional>
#include <string>

class Registry;
class Widget;

/// What a shelf item is, from a line whose fields are separated by "|" in the order below. A short line leaves the rest
/// as they are here. Fields without a comment are only for the scripts.
struct ScrollItemTemplateData final : Object
{
    static void Describe(Registry& types);

    ScrollItemTemplateData() = default;

    /// Throws `FormatError` for a price that is not an integer.
    explicit ScrollItemTemplateData(const std::optional<std::string>& tempString);

    /// Gives the widget that shows the item's picture its size: by `IconScale`, or else fitted into `limit`.
    void SizePicture(Widget& picture, const Ref<Widget>& limit) const;

    std::string key; ///< Of every question about coins.
    std::string Type;
    bool CanDrag = false; ///< Out of the shelf.
    bool IsPaintbrush = false;
    std::string filePath; ///< The folder of its pictures, or its atlas.
    std::string Icon;     ///< The picture or sprite that the shelf shows.
    std::string IconDrag; ///< Unless empty, dragging it out may leave a copy behind.
    bool CanMultipleChoice = false;
    std::string LockType;
    bool IsLocked = false;
    bool CanGetFree = false;  ///< Unlocked by the get-free offer rather than by coins.
    int GoldCosted = 0;       ///< The price.
    std::string IconScale;    ///< "x,y".
    std::string IconPosition; ///< "x,y", in its cell.
    std::string FrameAlpha;
    std::string TipsIconScale;
    std::string TipsIconPosition;
    std::string PointName;

    std::string TemplateString; ///< The whole line.
};
