#pragma once

#include "components/shop/scroll_item_template_data.h"
#include "platform/scene/scene_object.h"
#include "shell/glue/cs2lua_message.h"

/// The coin lock and the price tag of an item. The coins themselves belong to the scripts, which answer the questions
/// of the base class.
class StoreAdapter : public Cs2LuaMessage
{
public:
    static void Describe(Registry& types);

    enum class LockType
    {
        GetFree = 1,
        Gold = 3,
        None = 4,
    };

    using EventGet = Event<void(Ref<StoreAdapter> sender)>;

    static constexpr std::string_view s_key = "Gold";

    /// Works out the lock from the template, which it asks for if it has none, and shows or removes the price tag.
    void RefershLock();

    bool IsUnlock() const { return !IsGoldLock(); }
    bool IsGoldLock() const { return m_lockType == LockType::Gold && !m_goldBuy; }

    // These ask the scripts now.
    bool IsTemplateGoldLock();
    bool GetGoldBuy() { return SuperIsGameCost(m_Key); }
    bool CanGoldBuy() { return SuperCanGameCost(m_Key); }

    /// Asks the scripts to pay, unless it has been bought already, and raises `OnGet` when they have.
    void GoldBuy();

    EventGet OnGet;
    std::string m_Key;
    bool m_startRefresh = true; ///< Runs `RefershLock` at the first frame.
    std::string m_goldPriceGameObjectName = "Price";
    Ref<SceneObject> m_goldPriceTag;
    LockType m_lockType = LockType::None;
    Ref<SceneObject> m_mainObject; ///< Shows the item's picture, which the popup copies.
    Ref<ScrollItemTemplateData> m_template;

protected:
    virtual void SuperAwake() {}
    virtual void SuperStart();

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }

    LockType DecideLock();
    const Ref<SceneObject>& PriceTag();

    bool m_goldBuy = false;
    int m_goldCost = 0;
};
