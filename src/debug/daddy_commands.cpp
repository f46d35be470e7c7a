/*
 * Runs the debug console's button and text commands and registers them for lookup by name. Loading
 * a scene and writing a key go through one wrapper that turns an exception into an error reply, so
 * the console gets text either way. The three key writers share a template and differ only in the
 * parser and in the store's getter and setter.
 */
#include "debug/daddy_commands.h"

#include "debug/daddy.h"
#include "debug/daddy_command_attribute.h"
#include "platform/assets/scene_loading.h"
#include "platform/audio/audio_source.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

namespace
{
// The action runs before this returns, so callers may pass lambdas that capture their arguments by
// reference. Only exceptions derived from `std::exception` become a reply; others pass through.
std::string Reply(std::string_view command, const std::function<std::string()>& action)
{
    try
    {
        return action();
    }
    catch (const std::exception& failure)
    {
        return fmt::format(Daddy::ERROR, command, failure.what());
    }
}

// `T` is deduced from the getter and setter, which must therefore agree on the value type. The
// parser turns the text after the comma into that type.
template <class T, class Parse>
std::string WriteKey(std::string_view command, std::string_view argument, Parse parse,
                     T (KeyValueStore::*get)(std::string_view, T) const,
                     void (KeyValueStore::*set)(std::string_view, T))
{
    return Reply(command, [&] {
        // "coins,5" gives the key "coins" and the value text "5". Parts after the second are
        // ignored.
        const std::vector<std::string> parts = Split(argument, ",");
        if (parts.size() < 2)
            throw FormatError(fmt::format("a key, a comma and a value expected, got \"{}\"", argument));

        KeyValueStore& store = Engine::Current().Store();
        const std::string& key = parts[0];
        // The old value has to be read before the setter overwrites it, because the reply shows
        // both. A parser that throws does so before the store is touched.
        const T oldValue = (store.*get)(key, T()), newValue = parse(parts[1]);
        (store.*set)(key, newValue);
        store.Save();
        return fmt::format(Daddy::MSG, fmt::format("{} : {} --> {}", key, oldValue, newValue));
    });
}
} // namespace

void DaddyCommands::Describe(Registry& types)
{
    // Only the two buttons carry a label; the text commands are registered by name alone.
    types.Statics("VessaToolBag.WhoIsYourDaddy.DaddyCommands")
        .Static("ShowLogWindow", &ShowLogWindow)
        .Mark(DaddyCommandAttribute::Label, "Show log window")
        .Static("HideMainWindow", &HideMainWindow)
        .Mark(DaddyCommandAttribute::Label, "Hide This")
        .Static("LoadScene", &LoadScene)
        .Static("ShowPlayingSound", &ShowPlayingSound)
        .Static("CheckGameObjectExist", &CheckGameObjectExist)
        .Static("WriteKeyStringValue", &WriteKeyStringValue)
        .Static("WriteKeyIntValue", &WriteKeyIntValue)
        .Static("WriteKeyFloatValue", &WriteKeyFloatValue);
}

void DaddyCommands::ShowLogWindow()
{
    Daddy::Instance()->isLogWindowOpen = true;
}

void DaddyCommands::HideMainWindow()
{
    Daddy::Instance()->isOpen = false;
}

std::string DaddyCommands::LoadScene(const std::string& sceneName)
{
    // The reply follows as soon as the call returns; nothing here waits for the scene to appear.
    return Reply("LoadScene", [&] {
        LoadSceneAsync(sceneName);
        return std::string(Daddy::DONE);
    });
}

std::string DaddyCommands::ShowPlayingSound(const std::string&)
{
    // Silent sources are listed too, marked with NOT, while sources without a clip are left out.
    std::string reply = fmt::format(Daddy::MSG, "Audios:\n");
    for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
        for (const Ref<AudioSource>& source : object->GetComponents<AudioSource>())
            if (const Ref<AudioClip> clip = source->Clip())
                reply += fmt::format(Daddy::MSG_1, fmt::format("[ {} ] is {} playing\n", clip->Name(),
                                                               source->IsPlaying() ? "" : " NOT "));
    return reply;
}

std::string DaddyCommands::CheckGameObjectExist(const std::string&)
{
    return std::string(Daddy::DONE);
}

std::string DaddyCommands::WriteKeyStringValue(const std::string& argument)
{
    // Text needs no parsing, so the identity function takes the parser's place.
    return WriteKey("WriteKeyStringValue", argument, std::identity(), &KeyValueStore::GetString,
                    &KeyValueStore::SetString);
}

std::string DaddyCommands::WriteKeyIntValue(const std::string& argument)
{
    return WriteKey("WriteKeyIntValue", argument, ParseInt, &KeyValueStore::GetInt, &KeyValueStore::SetInt);
}

std::string DaddyCommands::WriteKeyFloatValue(const std::string& argument)
{
    return WriteKey("WriteKeyFloatValue", argument, ParseFloat, &KeyValueStore::GetFloat, &KeyValueStore::SetFloat);
}
