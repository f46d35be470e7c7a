#include "platform/ui/widget_index.h"

#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

#include <algorithm>

namespace
{
/// Takes the widget at `slot` out of the list, moving the last one into its place: the order does not matter.
void Leave(std::vector<Ref<Widget>>& list, std::uint32_t slot, std::uint32_t Widget::*slotOf)
{
    if (slot + 1 != list.size())
    {
        if (Widget* last = list.back().Get())
            last->*slotOf = slot;
        list[slot] = std::move(list.back());
    }
    list.pop_back();
}
} // namespace

void WidgetIndex::Add(Widget& widget)
{
    widget.slot = widgets.size();
    widget.arrival = ++arrivals;
    widget.listed = true;
    widgets.push_back(&widget);
    Invalidate();
}

void WidgetIndex::Remove(Widget& widget)
{
    widgets.back()->slot = widget.slot;
    widgets[widget.slot] = widgets.back();
    widgets.pop_back();
    widget.listed = false;
    // Held in a list until a draw that may never come, it would keep all that it shows.
    if (std::exchange(widget.queued, false))
        Leave(queue, widget.queueSlot, &Widget::queueSlot);
    StopWaiting(widget);
    Invalidate();
}

void WidgetIndex::Queue(Widget& widget)
{
    // A widget whose panel is known goes to it at once, while it is at hand: dealt out at the draw, each of many moving
    // widgets would be fetched once more from memory.
    if (widget.placeVersion != version || !widget.panel)
    {
        widget.queued = true;
        widget.queueSlot = static_cast<std::uint32_t>(queue.size());
        queue.emplace_back(&widget);
    }
    else
        WaitIn(widget, *widget.panel);
}

void WidgetIndex::WaitIn(Widget& widget, Panel& panel)
{
    if (widget.waitsIn == &panel)
        return;
    StopWaiting(widget);
    widget.waitsIn = panel;
    widget.waitSlot = static_cast<std::uint32_t>(panel.changed.size());
    panel.changed.emplace_back(&widget);
}

void WidgetIndex::StopWaiting(Widget& widget)
{
    if (Panel* panel = std::exchange(widget.waitsIn, nullptr).Get())
        Leave(panel->changed, widget.waitSlot, &Widget::waitSlot);
}

void WidgetIndex::Regroup()
{
    if (std::exchange(groupedVersion, version) != version)
        GroupAnew();

    dealt.swap(queue);
    for (const Ref<Widget>& widget : dealt)
    {
        if (!widget)
            continue;
        widget->queued = false;
        if (const Ref<Panel> panel = widget->listed ? widget->GetPanel() : nullptr)
            WaitIn(*widget, *panel);
    }
    dealt.clear();
}

void WidgetIndex::GroupAnew()
{
    std::unordered_map<const Panel*, std::vector<Ref<Widget>>> groups;
    for (Widget* widget : widgets)
        groups[widget->GetPanel().Get()].emplace_back(widget);

    for (const Ref<Renderer>& renderer : Renderer::AllEnabled())
    {
        if (const Ref<Panel> panel = renderer.As<Panel>())
        {
            std::vector<Ref<Widget>>& group = groups[panel.Get()];
            std::ranges::sort(group, {}, [](const Ref<Widget>& widget) { return widget->Rank(); });
            panel->SetWidgets(std::move(group));
        }
    }
}
