/*
 * Splits a "|" separated line into the typed fields of a shop item and sizes the widget that shows
 * the item's picture. The constructor hands the pieces to the fields in a fixed order, and
 * SizePicture later reads the parsed scale.
 */
#include "components/shop/scroll_item_template_data.h"

#include "core/text/text_parsing.h"
#include "core/widgets/widget_shortcuts.h"
#include "platform/reflect/registry.h"
#include "shell/glue/lua2cs_agreement.h"

namespace
{
template <class T>
void Agreement(T& to, const std::vector<std::string>& list, std::size_t index)
{
    // A field beyond the end of the list keeps its default. For "a|b" the list holds two pieces,
    // so index 2, CanDrag, stays false.
    if (index < list.size())
        Lua2CsAgreement::String2Type(to, list[index]);
}
} // namespace

void ScrollItemTemplateData::Describe(Registry& types)
{
    using T = ScrollItemTemplateData;
    types.Class<T>("ScrollItemTemplateData")
        .Constructor<std::optional<std::string>>()
        .Field("key", &T::key)
        .Field("Type", &T::Type)
        .Field("CanDrag", &T::CanDrag)
        .Field("IsPaintbrush", &T::IsPaintbrush)
        .Field("filePath", &T::filePath)
        .Field("Icon", &T::Icon)
        .Field("IconDrag", &T::IconDrag)
        .Field("CanMultipleChoice", &T::CanMultipleChoice)
        .Field("LockType", &T::LockType)
        .Field("IsLocked", &T::IsLocked)
        .Field("CanGetFree", &T::CanGetFree)
        .Field("GoldCosted", &T::GoldCosted)
        .Field("IconScale", &T::IconScale)
        .Field("IconPosition", &T::IconPosition)
        .Field("FrameAlpha", &T::FrameAlpha)
        .Field("TipsIconScale", &T::TipsIconScale)
        .Field("TipsIconPosition", &T::TipsIconPosition)
        .Field("PointName", &T::PointName)
        .Field("TemplateString", &T::TemplateString);
}

// A missing string is treated like an empty one. TemplateString is set before the body runs, and
// the body splits that copy.
ScrollItemTemplateData::ScrollItemTemplateData(const std::optional<std::string>& tempString)
    : TemplateString(tempString.value_or(""))
{
    std::vector<std::string> list;
    GameUtils::DisassembleString(TemplateString, list, "|");

    std::size_t index = 0;
    // The comma fold runs from left to right, so index++ pairs the first field with piece 0, the
    // second with piece 1, and so on.
    const auto fill = [&](auto&... fields) { (Agreement(fields, list, index++), ...); };
    // This order is the line format: GoldCosted, for example, is read from index 11. Moving or
    // inserting a name shifts the pieces of all the fields after it.
    fill(key, Type, CanDrag, IsPaintbrush, filePath, Icon, IconDrag, CanMultipleChoice, LockType, IsLocked, CanGetFree,
         GoldCosted, IconScale, IconPosition, FrameAlpha, TipsIconScale, TipsIconPosition, PointName);
}

void ScrollItemTemplateData::SizePicture(Widget& picture, const Ref<Widget>& limit) const
{
    // Resetting to the natural size first keeps repeated calls from multiplying the scale again.
    picture.MakePixelPerfect();
    const Vector2 scale = IconScale.empty() ? Vector2() : GameUtils::String2Vector2(IconScale);
    // A zero vector means that no scale is given, so "0,0" acts like an empty string. With
    // "0.5,0.5" a 200 by 100 picture becomes 100 by 50. With neither scale nor limit the natural
    // size stays.
    if (scale != Vector2())
        picture.SetDimensions(ToInt(picture.Size().x * scale.x), ToInt(picture.Size().y * scale.y));
    else if (limit)
        GameUtils::ConfineWidget(picture.Owner(), limit->Owner(), {1, 1});
}
