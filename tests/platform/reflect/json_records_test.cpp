/*
 * Checks how JSON text becomes described objects and how these are written back. Two small types
 * are registered with the registry, and nearly all the checks go through a helper that reads the
 * text in two ways and demands the same value or the same failure from both. The tests then look
 * at defaults, error messages, repeated keys and the order in which properties are set.
 */
#include "platform/reflect/json_records.h"

#include "platform/reflect/registry.h"
#include "support/engine_test.h"

#include <fmt/core.h>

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
    // Described as not saved, so it is neither read from a text nor written to one.
    int visits = 0;
};

/// Its setters note the order in which they run.
struct Sign : Object
{
    void SetWidth(int value) { order += fmt::format("width {} ", value); }
    void SetText(const std::string& value) { order += fmt::format("text {} ", value); }
    int Width() const { return 0; }
    std::string Text() const { return {}; }

    // Not described to the registry, so only the setters change it.
    std::string order;
    int height = 0;
};

/// The two roads from a text to a value: by way of a `Json`, and straight from the parser.
template <class T>
T ReadBothWays(std::string_view text, JsonReader::UnknownKeys unknownKeys = JsonReader::UnknownKeys::Ignore)
{
    // Keeps the message of the first way instead of letting the exception out, so it can be
    // compared with the second. Empty means that the tree was read without failure.
    std::optional<std::string> treeFailure;
    try
    {
        FromJson<T>(Json::Parse(text), unknownKeys);
    }
    catch (const FormatError& failure)
    {
        treeFailure = failure.what();
    }
    try
    {
        T value = FromJsonText<T>(text, unknownKeys);
        EXPECT_EQ(treeFailure, std::nullopt) << text;
        // Compared as text, so T needs no equality of its own. If only the tree way failed, the
        // check above has noted it, and this second reading throws into the handler below.
        EXPECT_EQ(ToJson(value).ToString(), ToJson(FromJson<T>(Json::Parse(text), unknownKeys)).ToString()) << text;
        return value;
    }
    catch (const FormatError& failure)
    {
        // Both ways must fail with the same words. The exception then goes on to the caller, which
        // checks the message itself.
        EXPECT_EQ(treeFailure, failure.what()) << text;
        throw;
    }
}

class JsonRecords : public EngineTest
{
    void DescribeTestTypes(Registry& types) override
    {
        // The order of these calls is the order in which fields are written. NotSaved and Saved
        // apply to the member described just before them.
        types.Class<Shelf>("Shelf")
            .Field("version", &Shelf::version)
            .Field("title", &Shelf::title)
            .Field("size", &Shelf::size)
            .Field("below", &Shelf::below)
            .Field("prices", &Shelf::prices)
            .Field("visits", &Shelf::visits)
            .NotSaved();
        types.Class<Sign>("Sign")
            .Constructor()
            .Property("width", &Sign::Width, &Sign::SetWidth)
            .Saved()
            .Field("height", &Sign::height)
            .Property("text", &Sign::Text, &Sign::SetText)
            .Saved();
    }
};

TEST_F(JsonRecords, KeepDefaultsForMissingKeysAndWriteEverySavedField)
{
    // The text starts with the UTF-8 byte order mark, which must be skipped. The size comes as a
    // list but is written as an object, and the unknown key is passed over with all that is nested
    // in it.
    const auto shelf = ReadBothWays<Ref<Shelf>>(
        "\xEF\xBB\xBF"
        R"({"prices": [0.1], "size": [3, 4], "below": {"z": null}, "visits": 5, "unknown": {"a": [{"b": []}]}})");

    EXPECT_EQ(shelf->visits, 0);
    // The price is a float, yet it is written as 0.1 and not with the digits it would show as a
    // double.
    EXPECT_EQ(ToJson(shelf).ToString(),
              R"({"version":1,"title":null,"size":{"x":3,"y":4},"below":{"z":null},"prices":[0.1]})");

    // A shelf that contains itself has no finite text, so writing must throw instead of descending
    // forever. Clearing the map afterwards removes the cycle.
    shelf->below["z"] = shelf;
    EXPECT_THROW(ToJson(shelf), FormatError);
    shelf->below.Clear();
}

TEST_F(JsonRecords, NameThePlaceOfAWrongValue)
{
    // A path joins keys with dots and counts list items from 0, so the "2" in the first case is
    // prices[1]. A failure at the root has no path at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"below": {"toys": {"prices": [1, "2"]}}})", "below.toys.prices[1]: number expected, got string"},
        {R"({"version": -1})", "version: integer from 0 to 4294967295 expected, got -1"},
        {R"({"size": [1, 2, 3]})", "size: too many values for a Vector2"},
        {R"([])", "object expected, got list"},
        {R"({"below": {"a": {}, "b": {"size": {"x": null}}}})", "below.b.size.x: number expected, got null"},
        {R"({"size": {"x": 1e300}})", "size.x: 1e+300 is too large"},
        {R"({"prices": [1], "title": 2})", "title: string expected, got integer"},
        {R"({"version": 1.5})", "version: integer expected, got number"},
        {R"({"below": [1]})", "below: object expected, got list"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT([&] { ReadBothWays<Ref<Shelf>>(entry.first); }, ThrowsMessage<FormatError>(StrEq(entry.second)));

    // By default the key "z" would be ignored. When refused, the path names the object that holds
    // the key, not the key itself.
    EXPECT_THAT([] { ReadBothWays<Ref<Shelf>>(R"({"size": {"x": 1, "z": 2}})", JsonReader::UnknownKeys::Refuse); },
                ThrowsMessage<FormatError>(StrEq("size: Vector2 has no key \"z\"")));
}

TEST_F(JsonRecords, SetPropertiesInTheOrderDescribedWhateverTheOrderOfTheFile)
{
    // Width is described before text and so is set first, although it comes later in the file.
    // "farm" never reaches the setter, since values are held until the whole object is read.
    const auto sign = ReadBothWays<Ref<Sign>>(R"({"text": "farm", "height": 2, "width": 3, "text": "zoo"})");
    EXPECT_EQ(sign->order, "width 3 text zoo ");
    EXPECT_EQ(sign->height, 2);
}

TEST_F(JsonRecords, ReadEachRecordWhateverOrderTheRecordsBeforeItGaveTheirKeys)
{
    // Records a and b share one order of keys, c and d change it, and e repeats a key and adds
    // one. A reader that expected the order of the previous record would mix up fields from c on.
    const auto shelf = ReadBothWays<Ref<Shelf>>(R"({"below": {
        "a": {"title": "a", "version": 2, "prices": [2]}, "b": {"title": "b", "version": 3, "prices": [3]},
        "c": {"prices": [4], "title": "c", "version": 4}, "d": {"title": "d", "prices": [5], "version": 5},
        "e": {"title": "e", "title": "e", "size": [6, 6], "version": 6, "prices": [6]}}})");
    // Counts along with the records: a holds 2 in both version and prices, e holds 6. It is raised
    // in the last check of each round.
    std::uint32_t version = 2;
    for (const auto& [name, below] : shelf->below)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(below->title, name);
        EXPECT_EQ(below->version, version);
        EXPECT_EQ(ToJson(below->prices).ToString(), fmt::format("[{}]", version++));
    }
    EXPECT_EQ(shelf->below.ValueOf("e")->size, Vector2(6, 6));
}

TEST_F(JsonRecords, ReadTheLaterOfTwoEqualKeysAndKeepTheOrderOfAMap)
{
    const auto shelf =
        ReadBothWays<Ref<Shelf>>(R"({"prices": [1, 2], "below": {"b": {}, "a": {"version": 7}}, "prices": [3]})");
    // The later list replaces the earlier one and is not appended to it, so the result is not
    // [1,2,3].
    EXPECT_EQ(ToJson(shelf->prices).ToString(), "[3]");
    EXPECT_EQ(shelf->below.begin()->first, "b");
    EXPECT_EQ(shelf->below.ValueOf("a")->version, 7u);
}
} // namespace
