/*
 * Keeps each widget's back pointer and slot in step with the list that holds it, so that leaving
 * needs no search.
 */
#include "platform/ui/changed_widgets.h"

#include "platform/ui/widget.h"

void ChangedWidgets::Add(Widget& widget)
{
    if (widget.waitsIn == this)
        return;
    Leave(widget);
    widget.waitsIn = this;
    widget.waitSlot = static_cast<std::uint32_t>(widgets.size());
    widgets.emplace_back(&widget);
}

void ChangedWidgets::Leave(Widget& widget)
{
    ChangedWidgets* const list = widget.waitsIn;
    if (!list)
        return;

    std::vector<Ref<Widget>>& widgets = list->widgets;
    const std::uint32_t slot = widget.waitSlot;
    Forget(widget);
    // The last widget fills the gap: when B leaves A, B, C, D, then D gets slot 1 and the tail is
    // dropped.
    if (slot + 1 != widgets.size())
    {
        widgets.back()->waitSlot = slot;
        widgets[slot] = std::move(widgets.back());
    }
    widgets.pop_back(); // It may hold the last handle to the widget.
}

void ChangedWidgets::Clear()
{
    // Entries that `TakeEach` has already handed out are empty.
    for (const Ref<Widget>& widget : widgets)
        if (widget)
            Forget(*widget);
    widgets.clear();
}

void ChangedWidgets::Forget(Widget& widget)
{
    widget.waitsIn = nullptr;
}
