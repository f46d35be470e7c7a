#include "platform/ui/panel_spring.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/ui/scroll_view.h"

#include <algorithm>

namespace
{
/// Nearer than this, in UI units, no eye sees it move.
constexpr float Arrived = 0.1f;
} // namespace

void PanelSpring::Describe(Registry& types)
{
    types.Class<PanelSpring, Component>("PanelSpring")
        .Field("target", &PanelSpring::target)
        .Field("strength", &PanelSpring::strength)
        .Event("OnFinished", &PanelSpring::OnFinished)
        .Static("Begin", &Begin);
}

Ref<PanelSpring> PanelSpring::Begin(SceneObject& object, Vector3 target, float strength)
{
    // The last one: an earlier one may be waiting for its destruction.
    StopOn(object);
    const std::vector<Ref<PanelSpring>> springs = object.GetComponents<PanelSpring>();
    const Ref<PanelSpring> spring = springs.empty() ? object.AddComponent<PanelSpring>() : springs.back();
    spring->target = target;
    spring->strength = strength;
    spring->OnFinished.Clear();
    spring->SetEnabled(true);
    return spring;
}

bool PanelSpring::IsRunningOn(const SceneObject& object)
{
    return std::ranges::any_of(object.GetComponents<PanelSpring>(),
                               [](const auto& spring) { return spring->Enabled(); });
}

void PanelSpring::StopOn(SceneObject& object)
{
    for (const Ref<PanelSpring>& spring : object.GetComponents<PanelSpring>())
        spring->SetEnabled(false);
}

void PanelSpring::OnFrame()
{
    const Vector3 from = GetTransform().LocalPosition();
    Vector3 next = Lerp(from, target, Clamp01(1 - std::exp(-strength * Time::UnscaledDeltaTime())));

    // Far from the origin, floats run out of steps before the distance does.
    const bool stuck = next == from && Time::UnscaledDeltaTime() > 0 && strength > 0;
    const bool arrived = stuck || !(glm::distance(next, target) >= Arrived);
    if (arrived)
    {
        next = target;
        SetEnabled(false);
    }

    if (const Ref<Panel> panel = GetComponent<Panel>())
        panel->ScrollTo(next);
    else
        GetTransform().SetLocalPosition(next);

    // A copy: a listener of the view may aim this spring anew, which clears the event.
    const Event<void()> finished = arrived ? OnFinished : Event<void()>();
    if (const Ref<ScrollView> view = GetComponent<ScrollView>())
        view->OnSprung(arrived);
    finished();
}
