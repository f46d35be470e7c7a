/*
 * Builds property lists, as XML and as raw binary, that are nested too deeply, unfold to enormous
 * sizes, are cut short or hold a NUL in a key, and expects ParsePropertyList to refuse them with
 * FormatError. Valid neighbours of these inputs are parsed too, so that a limit which is too
 * strict also fails. The helpers write the binary format by hand, which allows files that an
 * ordinary writer would not produce.
 */
#include "platform/base/errors.h"
#include "platform/base/property_list.h"

#include <gmock/gmock.h>

namespace
{
// Repeats the opening as given but closes with plain array tags, so an opening may carry comments
// or other decoys. The innermost text holds a dict tag in CDATA, which must count as text.
std::string NestedXml(int depth, std::string_view opening)
{
    std::string start, end;
    for (int i = 0; i < depth; ++i)
        start += opening, end += "</array>";
    return R"(<?xml version="1.0"?><!DOCTYPE plist PUBLIC "a" "b"><plist version="1.0">)" + start +
           "<string><![CDATA[<dict>]]></string>" + end + "</plist>";
}

std::string BigEndian(std::uint64_t number, int width)
{
    std::string bytes;
    // The width has already dropped by one inside the loop, so the highest byte comes first:
    // 0x0102 in two bytes is shifted by 8 and then by 0, giving 01 02.
    while (width-- > 0)
        bytes += static_cast<char>(number >> 8 * width);
    return bytes;
}

/// Each array refers `fanOut` times to the next, and the last to a text.
std::string NestedBinary(int depth, int fanOut, int textLength = 1)
{
    std::string file = "bplist00", offsets;
    for (int i = 0; i < depth; ++i)
    {
        offsets += BigEndian(file.size(), 4);
        // AF is an array whose count follows as an integer, and 11 announces one of two bytes, so
        // fanOut must stay below 65536. References and offsets take four bytes each.
        file += "\xAF\x11" + BigEndian(fanOut, 2);
        for (int item = 0; item < fanOut; ++item)
            file += BigEndian(i + 1, 4);
    }
    offsets += BigEndian(file.size(), 4);
    file += "\x5F\x12" + BigEndian(textLength, 4) + std::string(textLength, 'a');
    // The trailer gives the two widths (0x0404 as eight bytes ends in 04 04), the number of
    // objects, the top object 0 and where the offset table starts.
    return file + offsets + BigEndian(0x0404, 8) + BigEndian(depth + 1, 8) + BigEndian(0, 8) +
           BigEndian(file.size(), 8);
}

TEST(PropertyList, RefusesXmlThatIsTooDeepHoweverItIsDisguised)
{
    // A count that looked inside comments would reach 128 levels here and refuse a list of 64.
    EXPECT_TRUE(ParsePropertyList(NestedXml(64, "<array><!-- <dict> -->")).As<VariantList>());

    // These are cut short, so the library would refuse them for another reason if it got to see them.
    const std::pair<const char*, const char*> cases[] = {
        {"<array>", "too deeply"},
        {"<array><!-- </array> -->", "too deeply"},
        {"<array><string><![CDATA[</array>]]></string>", "too deeply"},
        {"<array a=\"></array>\">", "cannot be read"},
        {"<array><?a ></array> ?>", "cannot be read"},
    };
    for (const auto& [opening, reason] : cases)
    {
        // At 100 levels each opening is past the limit. A count fooled by a closing tag in a
        // comment or CDATA would fall back to 0 after every opening and let the text through.
        const std::string xml = NestedXml(100, opening);
        EXPECT_THAT([&] { ParsePropertyList(xml.substr(0, xml.size() - 100)); },
                    testing::ThrowsMessage<FormatError>(testing::HasSubstr(reason)))
            << opening;
    }
}

TEST(PropertyList, RefusesABinaryOneThatIsTooDeepOrUnfoldsWithoutMeasure)
{
    EXPECT_TRUE(ParsePropertyList(NestedBinary(64, 1)).As<VariantList>());
    EXPECT_EQ(ParsePropertyList(NestedBinary(2, 20)).As<VariantList>()->items.size(), 20u);

    // One dictionary, whose key and value are the same text.
    const std::string dictionary =
        "bplist00\xD1\1\1Qa\x08\x0B" + BigEndian(0x0101, 8) + BigEndian(2, 8) + BigEndian(0, 8) + BigEndian(13, 8);
    // The dictionary takes bytes 8 to 10 and the text 11 and 12, so the offsets are 08 and 0B and
    // their table starts at 13.
    EXPECT_EQ(ParsePropertyList(dictionary).As<VariantMap>()->entries.ValueOf("a"), Variant(std::string("a")));

    EXPECT_THROW(ParsePropertyList(NestedBinary(50'000, 1)), FormatError);
    // 60 levels are within the depth allowed above, but two references at each would unfold to
    // 2^60 texts.
    EXPECT_THROW(ParsePropertyList(NestedBinary(60, 2)), FormatError);
    // One level only: 60'000 references to a text of 1 MiB would unfold to over 58 GiB.
    EXPECT_THROW(ParsePropertyList(NestedBinary(1, 60'000, 1 << 20)), FormatError);

    const std::string whole = NestedBinary(2, 2);
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(ParsePropertyList(whole.substr(0, length)), FormatError) << length;
}
} // namespace

TEST(PropertyList, RefusesAKeyThatHoldsANul)
{
    // A dictionary of one entry: its key is "a" and U+0000 in UTF-16, its value the text "x".
    const auto file = [](std::string_view key) {
        const std::string objects = "bplist00\xD1\1\2" + std::string(key) + "\x51x";
        // The dictionary starts at 8, right after the signature, and takes three bytes, so the key
        // starts at 11 and the value right after the key.
        const std::string offsets{8, 11, static_cast<char>(11 + key.size())};
        return objects + offsets + BigEndian(0x0101, 8) + BigEndian(3, 8) + BigEndian(0, 8) +
               BigEndian(objects.size(), 8);
    };
    using namespace std::string_literals;
    // 62 means two UTF-16 units, not two bytes. The zero high bytes of plain letters must not be
    // taken for a NUL.
    EXPECT_EQ(ParsePropertyList(file("\x62\0a\0b"s)).As<VariantMap>()->entries.ValueOf("ab"), Variant("x"s));
    // The second key is in the one-byte form, with a NUL at both ends. The s suffix keeps the NULs
    // in the strings.
    for (const std::string& key : {"\x62\0a\0\0"s, "\x53\0a\0"s})
    {
        EXPECT_THAT([&] { ParsePropertyList(file(key)); },
                    testing::ThrowsMessage<FormatError>(testing::HasSubstr("NUL")));
    }
}
