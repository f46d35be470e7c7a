#pragma once

#include "platform/base/log.h"

/// Runs an action at the end of the scope, however that is left. The action's failure is logged.
template <class Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ~ScopeExit() { Guarded(action); }
    ScopeExit(const ScopeExit&) = delete;

private:
    Action action;
};
