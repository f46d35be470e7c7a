/*
 * Checks that the record of an unfinished pack update lasts in the key-value store, stays apart
 * for different games, and takes over entries left under older keys.
 */
#include "packs/files/update_journal.h"
#include "platform/scene/engine.h"
#include "support/engine_test.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

namespace
{
using Journal = EngineTest;

TEST_F(Journal, TakesOverWhatAnEarlierVersionOfTheAppRecordedAndKeepsGamesApart)
{
    KeyValueStore& store = Engine::Current().Store();
    store.SetString("UnfinishedUpdate_farm", R"(["hen", "cow"])");
    store.SetInt("CopyAllInitialFiles_Unfinished/farm", 1);

    // The old pack list makes the journal mixed and the old flag makes it copying; the names come
    // out sorted.
    UpdateJournal journal("farm");
    EXPECT_THAT(journal.Packs(), ElementsAre("cow", "hen"));
    EXPECT_TRUE(journal.IsMixed());
    EXPECT_TRUE(journal.IsCopying());

    // The first change moves everything to the new entry and drops both old keys. "cow" is added
    // again but stays single.
    journal.AddPacks({"pig", "cow"});
    EXPECT_FALSE(store.HasKey("UnfinishedUpdate_farm"));
    EXPECT_FALSE(store.HasKey("CopyAllInitialFiles_Unfinished/farm"));
    const UpdateJournal read("farm");
    EXPECT_THAT(read.Packs(), ElementsAre("cow", "hen", "pig"));
    EXPECT_TRUE(read.IsMixed() && read.IsCopying());

    const UpdateJournal other("barn");
    EXPECT_THAT(other.Packs(), IsEmpty());
    EXPECT_FALSE(other.IsMixed() || other.IsCopying());

    // An entry spoilt on disk counts as none.
    store.SetString("UpdateJournal/barn", "{\"packs\": [1, \"hay\"");
    // The array is never closed, so parsing fails and the journal starts empty.
    EXPECT_THAT(UpdateJournal("barn").Packs(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("parse error")));

    UpdateJournal("farm").Forget();
    EXPECT_FALSE(store.HasKey("UpdateJournal/farm"));
}
} // namespace
