/*
 * Decides whether an item is locked behind coins, keeps its price tag in step and carries out the
 * purchase. RefershLock stores the result of DecideLock, which fetches the template if needed and
 * caches price and ownership; IsGoldLock then answers from that cache. GoldBuy asks the scripts to
 * pay and updates the same cache.
 */
#include "components/shop/store_adapter.h"

#include "core/objects/object_search.h"
#include "platform/reflect/registry.h"
#include "platform/ui/label.h"

void StoreAdapter::Describe(Registry& types)
{
    using T = StoreAdapter;
    using enum LockType;
    types.Enum<LockType>("StoreAdapter.LockType", {{"GetFree", GetFree}, {"Gold", Gold}, {"None", None}});

    types.Class<T, Cs2LuaMessage>("StoreAdapter")
        .Constant("s_key", s_key)
        .Event("OnGet", &T::OnGet)
        .Field("m_Key", &T::m_Key)
        .Field("m_startRefresh", &T::m_startRefresh)
        .Field("m_goldPriceGameObjectName", &T::m_goldPriceGameObjectName)
        .Field("m_goldPriceTag", &T::m_goldPriceTag)
        .Field("m_lockType", &T::m_lockType)
        .Field("m_mainObject", &T::m_mainObject)
        .Field("TemplateData", &T::m_template)
        .Property("IsGoldBuy", [](const T& self) { return self.m_goldBuy; })
        .Property("GoldCost", [](const T& self) { return self.m_goldCost; })
        .Method("RefershLock", &T::RefershLock)
        .Method("IsUnlock", &T::IsUnlock)
        .Method("IsGoldLock", &T::IsGoldLock)
        .Method("IsTemplateGoldLock", &T::IsTemplateGoldLock)
        .Method("GetGoldBuy", &T::GetGoldBuy)
        .Method("CanGoldBuy", &T::CanGoldBuy)
        .Method("GoldBuy", &T::GoldBuy);
}

void StoreAdapter::SuperStart()
{
    if (m_startRefresh)
        RefershLock();
}

StoreAdapter::LockType StoreAdapter::DecideLock()
{
    if (m_Key.empty())
        return LockType::None;

    // A template that is already set is kept, so the scripts are asked only while there is none.
    // An empty answer leaves it unset, and the next refresh asks again.
    if (!m_template)
        if (const std::string line = SuperGetScrollItemTemplate(m_Key).value_or(""); !line.empty())
            m_template = New<ScrollItemTemplateData>(line);
    if (!m_template)
        return LockType::None;
    // The free offer comes before the price, so an item with both is not gold-locked.
    if (m_template->CanGetFree)
        return LockType::GetFree;

    m_goldCost = m_template->GoldCosted;
    // Without a positive price the present lock type is handed back, which preserves a value
    // assigned from outside.
    if (m_goldCost <= 0)
        return m_lockType;
    m_goldBuy = GetGoldBuy();
    // Answers Gold for a bought item too; IsGoldLock combines this with m_goldBuy, so such an item
    // still counts as unlocked.
    return LockType::Gold;
}

void StoreAdapter::RefershLock()
{
    m_lockType = DecideLock();
    if (!IsGoldLock())
        Destroy(PriceTag());
    else if (const Ref<SceneObject> tag = PriceTag())
    {
        tag->SetActive(true);
        if (const Ref<Label> price = QZUtils::FindComponent<Label>(tag, "Num"))
            price->SetText(std::to_string(m_goldCost));
    }
}

const Ref<SceneObject>& StoreAdapter::PriceTag()
{
    // A tag assigned beforehand wins over the search by name, and a failed search is repeated at
    // the next call.
    if (!m_goldPriceTag)
        m_goldPriceTag = QZUtils::FindGameObjectByNameInAllChildren(Owner(), m_goldPriceGameObjectName);
    return m_goldPriceTag;
}

bool StoreAdapter::IsTemplateGoldLock()
{
    // Reads neither the cached lock type nor m_goldBuy, so it can differ from IsGoldLock. The
    // scripts are asked last, once key, template and price have passed.
    return !m_Key.empty() && m_template && m_template->GoldCosted > 0 && !GetGoldBuy();
}

void StoreAdapter::GoldBuy()
{
    // The same key may have been bought on another shelf since this one last asked.
    const bool owned = m_goldBuy || GetGoldBuy();
    // A refused payment leaves lock and tag as they were.
    if (!owned && !SuperGameCost(m_Key))
        return;

    Destroy(PriceTag());
    // Set before OnGet is raised, so its handlers already see the item as unlocked. An item that
    // was owned before raises no event.
    m_goldBuy = true;
    if (!owned)
        OnGet(this);
}
