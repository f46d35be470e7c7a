/*
 * Reads the text of a shader file in one pass over its lines. Until the first section header, each
 * line is a setting for `ReadSetting`; from there on lines are copied into the vertex or fragment
 * text, and a later setting would count as GLSL. The helpers throw `FormatError` without a place,
 * and `Parse` catches it to put the line number in front.
 */
#include "platform/render/shader_source.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <algorithm>
#include <span>

namespace
{
using Words = std::span<const std::string>;

BlendFactor ParseFactor(const std::string& word)
{
    // In the order of `BlendFactor`, as the index becomes the value: "SrcAlpha" is at 4, like
    // `BlendFactor::SrcAlpha`. A change to one must be made in both.
    constexpr std::string_view Names[] = {"Zero",     "One",
                                          "SrcColor", "OneMinusSrcColor",
                                          "SrcAlpha", "OneMinusSrcAlpha",
                                          "DstColor", "OneMinusDstColor",
                                          "DstAlpha", "OneMinusDstAlpha"};
    const auto found = std::ranges::find(Names, word);
    if (found == std::end(Names))
        throw FormatError(fmt::format("\"{}\" is no blend factor", word));
    return static_cast<BlendFactor>(found - Names);
}

std::optional<Blend> ParseBlend(Words words)
{
    if (words.size() == 1 && words[0] == "off")
        return std::nullopt;
    if (words.size() != 2 && words.size() != 4)
        throw FormatError("\"off\", two factors or four expected");
    // Of two words the last two are the same two, so alpha takes the colour's factors; "SrcAlpha
    // One Zero One" gives alpha `Zero` and `One`.
    return Blend{ParseFactor(words[0]), ParseFactor(words[1]), ParseFactor(words.last(2)[0]),
                 ParseFactor(words.back())};
}

bool ParseSwitch(const std::string& text)
{
    if (text != "on" && text != "off")
        throw FormatError("\"on\" or \"off\" expected");
    return text == "on";
}

Vector4 ParseDefault(Words words)
{
    if (words.empty() || words.size() > 4)
        throw FormatError("a property and one to four numbers expected");
    // All four components become 1 or 0, so black has alpha 0 too.
    if (words[0] == "white" || words[0] == "black")
        return Vector4(words[0] == "white");

    Vector4 value;
    for (int i = 0; const std::string& word : words)
        value[i++] = ParseFloat(word);
    return value;
}

void ReadSetting(std::string_view line, ShaderSource& source)
{
    // Doubled blanks split into empty words, which are dropped; a line with only a comment ends up
    // with no words and is skipped.
    std::vector<std::string> words = Split(ReplaceAll(Trim(line.substr(0, line.find("//"))), "\t", " "), " ");
    std::erase(words, "");
    if (words.empty())
        return;

    const std::string key = words.front();
    words.erase(words.begin());
    const std::string value = Join(words, " ");
    if (key == "name")
        source.name = value;
    else if (key == "blend")
        source.blend = ParseBlend(words);
    else if (key == "queue")
        source.queue = ParseInt(value);
    else if (key == "depthTest")
        source.depthTest = ParseSwitch(value);
    else if (key == "depthWrite")
        source.depthWrite = ParseSwitch(value);
    else if (key == "default" && !words.empty())
        source.defaults[words.front()] = ParseDefault(Words(words).subspan(1));
    else
        throw FormatError(fmt::format("a setting, \"[vertex]\" or \"[fragment]\" expected, got \"{}\"", key));
}
} // namespace

ShaderSource ShaderSource::Parse(std::string_view text)
{
    ShaderSource source;
    std::string* section = nullptr;
    for (int number = 0; const std::string& line : Split(WithoutByteOrderMark(text), "\n"))
    {
        ++number;
        if (const std::string_view bare = Trim(line); bare == "[vertex]" || bare == "[fragment]")
        {
            // The compiler's messages then count the lines of the file.
            section = bare == "[vertex]" ? &source.vertex : &source.fragment;
            *section += fmt::format("#line {}\n", number + 1);
        }
        else if (section)
            *section += line + "\n";
        else
        {
            try
            {
                ReadSetting(line, source);
            }
            catch (const FormatError& failure)
            {
                throw FormatError(fmt::format("line {}: {}", number, failure.what()));
            }
        }
    }

    // A header alone already adds its "#line" text, so this is empty only when no "[fragment]"
    // came.
    if (source.fragment.empty())
        throw FormatError("A shader needs a \"[fragment]\" section");
    return source;
}

Vector4 ShaderSource::DefaultOf(std::string_view property) const
{
    // `_Color` starts out in the map as all 1. A result of 0 does not tell a missing default from
    // one that is 0; `defaults` itself does.
    const auto found = defaults.find(property);
    return found == defaults.end() ? Vector4(0) : found->second;
}
