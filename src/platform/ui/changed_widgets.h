#pragma once

#include "platform/base/object.h"

#include <cstdint>
#include <vector>

class Widget;

/// Widgets that wait to be looked at again: those of the index until it knows their panels, and each panel's until its
/// next draw. The rules of every such list:
/// - a widget waits in one list at most, and coming to one takes it out of any other;
/// - a list holds its widgets, and so all that they show: a widget that is disabled or destroyed leaves at once, and a
///   list that goes lets go of all of them;
/// - a widget knows its list and its place there, so it leaves at once; the last one takes that place, for the order
///   does not matter.
class ChangedWidgets
{
public:
    ChangedWidgets() = default;
    ~ChangedWidgets() { Clear(); }
    ChangedWidgets(const ChangedWidgets&) = delete;
    ChangedWidgets& operator=(const ChangedWidgets&) = delete;

    /// Nothing when it waits here already.
    void Add(Widget& widget);

    /// Takes it out of the list that it waits in, if any.
    static void Leave(Widget& widget);

    /// Hands each widget to `look(widget, position)` once it no longer waits, and then empties the list. Those that
    /// come meanwhile are handed out too, later.
    template <class Look>
    void TakeEach(Look&& look)
    {
        for (std::size_t position = 0; position < widgets.size(); ++position)
        {
            const Ref<Widget> widget = std::move(widgets[position]);
            Forget(*widget);
            look(*widget, position);
        }
        widgets.clear();
    }

    /// The widget at `position` while `TakeEach` hands them out, to fetch it ahead; null past the last one. Inline in
    /// "widget.h".
    const Widget* At(std::size_t position) const;

    void Clear();

private:
    static void Forget(Widget& widget);

    std::vector<Ref<Widget>> widgets;
};
