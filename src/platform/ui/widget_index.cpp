#include "platform/ui/widget_index.h"

#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

#include <algorithm>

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
    ChangedWidgets::Leave(widget);
    Invalidate();
}

void WidgetIndex::Queue(Widget& widget)
{
    // A widget whose panel is known goes to it at once, while it is at hand: dealt out at the draw, each of many moving
    // widgets would be fetched once more from memory.
    if (widget.placeVersion != version || !widget.panel)
        queue.Add(widget);
    else
        widget.panel->changed.Add(widget);
}

void WidgetIndex::Regroup()
{
    if (std::exchange(groupedVersion, version) != version)
        GroupAnew();

    queue.TakeEach([](Widget& widget, std::size_t) {
        if (const Ref<Panel> panel = widget.GetPanel())
            panel->changed.Add(widget);
    });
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
