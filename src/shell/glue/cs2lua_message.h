#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

#include <optional>

/// Questions that a component asks without knowing who answers, a script or another component. The last handler's
/// answer counts; without a handler it is nothing or false.
class Cs2LuaMessage : public Component
{
public:
    static void Describe(Registry& types);

    using EventGetScrollItemTemplate = Event<std::optional<std::string>(Ref<Cs2LuaMessage> sender, std::string key)>;
    using EventGetResourcePath = Event<std::optional<std::string>(Ref<Cs2LuaMessage> sender)>;
    using EventGameCost = Event<bool(Ref<Cs2LuaMessage> sender, std::string key)>;

    virtual std::optional<std::string> SuperGetScrollItemTemplate(const std::string& key)
    {
        return OnGetScrollItemTemplate(this, key);
    }

    virtual std::optional<std::string> SuperGetResourcePath() { return OnGetResourcePath(this); }
    virtual bool SuperCanGameCost(const std::string& key) { return OnCanGameCost(this, key); }
    virtual bool SuperGameCost(const std::string& key) { return OnGameCost(this, key); }
    virtual bool SuperIsGameCost(const std::string& key) { return OnIsGameCost(this, key); }

    EventGetScrollItemTemplate OnGetScrollItemTemplate;
    EventGetResourcePath OnGetResourcePath;
    EventGameCost OnCanGameCost, OnGameCost, OnIsGameCost;
};
