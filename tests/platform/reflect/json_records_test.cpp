#include "platform/reflect/json_records.h"

#include "platform/reflect/registry.h"
#include "support/engine_test.h"

using testing::StrEq, testing::ThrowsMessage;

namespace
{
struct Shelf : Object
{
    std::uint32_t version = 1;
    std::optional<std::string> title;
    Vector2 size;
    OrderedMap<Ref<Shelf>> below;
    std::vector<float> prices;
    int visits = 0;
};

class JsonRecords : public EngineTest
{
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Shelf>("Shelf")
            .Field("version", &Shelf::version)
            .Field("title", &Shelf::title)
            .Field("size", &Shelf::size)
            .Field("below", &Shelf::below)
            .Field("prices", &Shelf::prices)
            .Field("visits", &Shelf::visits)
            .NotSaved();
    }
};

TEST_F(JsonRecords, KeepDefaultsForMissingKeysAndWriteEverySavedField)
{
    const auto shelf = FromJson<Ref<Shelf>>(
        Json::Parse(R"({"prices": [0.1], "size": [3, 4], "below": {"z": null}, "visits": 5, "unknown": 1})"));

    EXPECT_EQ(shelf->visits, 0);
    EXPECT_EQ(ToJson(shelf).ToString(),
              R"({"version":1,"title":null,"size":{"x":3,"y":4},"below":{"z":null},"prices":[0.1]})");

    shelf->below["z"] = shelf;
    EXPECT_THROW(ToJson(shelf), FormatError);
    shelf->below.Clear();
}

TEST_F(JsonRecords, NameThePlaceOfAWrongValue)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"below": {"toys": {"prices": [1, "2"]}}})", "below.toys.prices[1]: number expected, got string"},
        {R"({"version": -1})", "version: integer from 0 to 4294967295 expected, got -1"},
        {R"({"size": [1, 2, 3]})", "size: too many values for a Vector2"},
        {R"([])", "object expected, got list"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT([&] { FromJson<Ref<Shelf>>(Json::Parse(entry.first)); },
                    ThrowsMessage<FormatError>(StrEq(entry.second)));
}
} // namespace
