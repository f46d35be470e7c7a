#include "platform/animation/animation_schedule.h"

#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

AnimationSchedule::AnimationSchedule() : turn(Engine::Current().On(Stage::Animation).Subscribe([this] { Advance(); }))
{}

Subscription AnimationSchedule::Add(Callback<void(float)> advance)
{
    return Subscription(entries.emplace_back(std::move(advance)).callable);
}

void AnimationSchedule::Advance()
{
    for (std::size_t i = 0, count = entries.size(); i < count; ++i)
        Guarded([&] { entries[i](Time::DeltaTime()); });
    std::erase_if(entries, [](const CallbackBase& entry) { return !entry; });
}
