#pragma once

#include "platform/ui/changed_widgets.h"

#include <cstdint>
#include <vector>

class Panel;
class Widget;

/// Knows the enabled widgets, and deals them out to their panels when the tree has changed: `State<WidgetIndex>()`.
class WidgetIndex
{
public:
    void Add(Widget& widget);
    void Remove(Widget& widget);

    /// A widget or a panel has come, gone, or changed its parent, panel or depth.
    void Invalidate() { ++version; }
    std::uint32_t Version() const { return version; }

    /// Has the widget's panel look at it at its next draw: it waits in that panel's list, or here until the panel is
    /// known.
    void Queue(Widget& widget);

    /// Brings every panel's list of widgets up to date, and hands each panel the widgets that it is to look at.
    void Regroup();

private:
    void GroupAnew();

    std::vector<Widget*> widgets;
    ChangedWidgets queue; ///< Those whose panels were not known when they changed.
    std::uint64_t arrivals = 0;
    std::uint32_t version = 1, groupedVersion = 0;
};
