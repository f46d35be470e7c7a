#include "packs/files/update_journal.h"

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/reflect/json_records.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <set>

namespace
{
// Earlier versions of the app kept the two halves of an entry under keys of their own. They are read as long as they
// are there, and go at the first change.
std::string PacksKeyOfOldApps(const std::string& game)
{
    return "UnfinishedUpdate_" + game;
}

std::string CopyKeyOfOldApps(const std::string& game)
{
    return "CopyAllInitialFiles_Unfinished/" + game;
}

std::string KeyOf(const std::string& game)
{
    return "UpdateJournal/" + game;
}

KeyValueStore& Store()
{
    return Engine::Current().Store();
}

std::vector<std::string> NamesIn(const Json* list)
{
    std::vector<std::string> names;
    if (list && list->IsList())
        for (const Json& name : list->AsList())
            if (name.IsString())
                names.push_back(name.AsString());
    return names;
}

bool FlagIn(const Json* flag)
{
    return flag && flag->IsBool() && flag->AsBool();
}
} // namespace

void UpdateJournal::Describe(Registry& types)
{
    // For the menu, which offers only to finish the update of such a game.
    types.Statics("UpdateJournal").Static("IsMixed", [](const std::string& game) {
        return UpdateJournal(game).IsMixed();
    });
}

UpdateJournal::UpdateJournal(std::string gameName) : game(std::move(gameName))
{
    std::set<std::string> names;

    // An entry that does not read counts as none: the worst that comes of it is a pack fetched once more.
    Guarded([&] {
        if (const std::string text = Store().GetString(KeyOf(game)); !text.empty())
        {
            const Json entry = Json::Parse(text);
            if (!entry.IsMap())
                return;
            std::ranges::move(NamesIn(entry.Find("packs")), std::inserter(names, names.end()));
            mixed = FlagIn(entry.Find("mixed"));
            copying = FlagIn(entry.Find("copying"));
        }
    });
    Guarded([&] {
        const std::vector<std::string> older =
            FromJsonText<std::vector<std::string>>(Store().GetString(PacksKeyOfOldApps(game), "[]"));
        names.insert(older.begin(), older.end());

        // Those versions could not tell whether a pack had been replaced yet.
        mixed = mixed || !older.empty();
    });
    copying = copying || Store().HasKey(CopyKeyOfOldApps(game));
    packs.assign(names.begin(), names.end());
}

void UpdateJournal::AddPacks(const std::vector<std::string>& names)
{
    std::set<std::string> all(packs.begin(), packs.end());
    all.insert(names.begin(), names.end());
    if (all.size() == packs.size())
        return;

    packs.assign(all.begin(), all.end());
    Save();
}

void UpdateJournal::MarkMixed()
{
    if (!std::exchange(mixed, true))
        Save();
}

void UpdateJournal::SetCopying(bool value)
{
    copying = value;
    Save();
}

void UpdateJournal::Forget()
{
    packs.clear();
    mixed = copying = false;
    Save();
}

void UpdateJournal::Save() const
{
    KeyValueStore& store = Engine::Current().Store();
    store.DeleteKey(PacksKeyOfOldApps(game));
    store.DeleteKey(CopyKeyOfOldApps(game));
    if (packs.empty() && !mixed && !copying)
        store.DeleteKey(KeyOf(game));
    else
    {
        Json::Map entry;
        entry["packs"] = Json::List(packs.begin(), packs.end());
        entry["mixed"] = mixed;
        entry["copying"] = copying;
        store.SetString(KeyOf(game), Json(std::move(entry)).ToString());
    }
    store.Save();
}
