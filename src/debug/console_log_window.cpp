#include "debug/console_log_window.h"

#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/scroll_view.h"

namespace
{
constexpr std::string_view BlockTemplate = "ConsoleLogWindow/LogText";
constexpr int MostBlocks = 3;
constexpr std::size_t CharactersPerBlock = 10000;

/// What has been logged and not yet shown by any window. Scripts can change either list.
struct WaitingMessages
{
    std::vector<std::string> m_logEntries;
    std::vector<LogType> m_logTypeEntries;
};

std::string InColor(std::string_view message, LogType type)
{
    switch (type)
    {
    case LogType::Error:
    case LogType::Exception: return fmt::format("<color=red>{0}</color>", message);
    case LogType::Warning: return fmt::format("<color=yellow>{0}</color>", message);
    default: return fmt::format("<color=white>{0}</color>", message);
    }
}

std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        TakeCodePoint(text);
    return count;
}
} // namespace

void ConsoleLogWindow::Describe(Registry& types)
{
    using enum LogType;
    types.Enum<LogType>("LogType", {{"Error", Error},
                                    {"Assertion", Assertion},
                                    {"Warning", Warning},
                                    {"Message", Message},
                                    {"Exception", Exception}});
    types.Class<ConsoleLogWindow, Component>("ConsoleLogWindow")
        .StaticField("m_logEntries", &WaitingMessages::m_logEntries)
        .StaticField("m_logTypeEntries", &WaitingMessages::m_logTypeEntries)
        .Field("m_IsVisible", &ConsoleLogWindow::m_IsVisible)
        .NotSaved()
        .Field("contentGo", &ConsoleLogWindow::contentGo)
        .Field("panelGo", &ConsoleLogWindow::panelGo)
        .Field("clearBtn", &ConsoleLogWindow::clearBtn)
        .Field("closeBtn", &ConsoleLogWindow::closeBtn)
        .Method("SetVisible", &ConsoleLogWindow::SetVisible)
        .Method("OnClick", &ConsoleLogWindow::OnClick)
        .Internal("currentLogText", &ConsoleLogWindow::currentLogText);
}

void ConsoleLogWindow::OnCreate()
{
    for (const Ref<Button>& button : {clearBtn, closeBtn})
        button->OnClicked.Add([self = Ref<ConsoleLogWindow>(this), button] {
            if (self)
                self->OnClick(*button);
        });
    panelGo->SetActive(false);
    m_IsVisible = false;
    Owner().SurviveSceneLoads();
}

void ConsoleLogWindow::OnFirstFrame()
{
    onLog = Engine::Current().OnLog().Subscribe([this](const LogEntry& entry) { Record(entry); });
}

void ConsoleLogWindow::Record(const LogEntry& entry)
{
    WaitingMessages& waiting = State<WaitingMessages>();
    waiting.m_logTypeEntries.push_back(entry.type);
    waiting.m_logEntries.push_back(fmt::format("<b>{0}</b>\n<size=20>{1}</size>", entry.text, entry.stackTrace));

    if (Log::IsFault(entry) && !Engine::Current().Options().isEditor)
        SetVisible(true);
}

void ConsoleLogWindow::SetVisible(bool isVisible)
{
    if (std::exchange(m_IsVisible, isVisible) == isVisible)
        return;

    showing.Stop();
    if (isVisible)
        showing = StartRoutine(ShowAndFill());
    else
        panelGo->SetActive(false);
}

Routine ConsoleLogWindow::ShowAndFill()
{
    co_await NextFrame();
    panelGo->SetActive(true);
    while (true)
    {
        while (State<WaitingMessages>().m_logEntries.empty())
            co_await NextFrame();
        AddWaitingMessages();
        co_await EndOfFrame();
    }
}

void ConsoleLogWindow::AddWaitingMessages()
{
    auto& [messages, types] = State<WaitingMessages>();
    for (std::size_t i = 0; i < messages.size(); ++i) // Making a block may log.
    {
        const std::string message = InColor(messages[i], i < types.size() ? types[i] : LogType::Message);
        GuiText& block = CurrentBlock();
        block.SetText("\n" + message + block.Text());
    }
    messages.clear();
    types.clear();
}

GuiText& ConsoleLogWindow::CurrentBlock()
{
    if (currentLogText && CountCharacters(currentLogText->Text()) <= CharactersPerBlock)
        return *currentLogText;

    Transform& content = contentGo->GetTransform();
    if (content.ChildCount() >= MostBlocks)
        currentLogText = content.GetChild(content.ChildCount() - 1).GetComponent<GuiText>();
    else if (const Ref<SceneObject> block = Resources::Load<SceneObject>(BlockTemplate))
        currentLogText = Instantiate(block, content)->GetComponent<GuiText>();
    else
        throw NullReferenceError(fmt::format("The built-in template \"{}\" is missing", BlockTemplate));

    currentLogText->GetTransform().SetSiblingIndex(0);
    currentLogText->SetText("");
    return *currentLogText;
}

void ConsoleLogWindow::OnClick(Button& btn)
{
    Log::Message("clicked:" + btn.Name());
    if (&btn == clearBtn.Get() || &btn == closeBtn.Get())
        ClearBlocks();
    if (&btn == closeBtn.Get())
        SetVisible(false);
}

void ConsoleLogWindow::ClearBlocks()
{
    currentLogText = nullptr; // It lives until the frame ends, and would take that frame's messages with it.
    for (const Ref<Transform>& block : contentGo->GetTransform().Children())
    {
        block->SetParent(nullptr);
        Destroy(block->Owner());
    }
    if (const Ref<ScrollView> view = contentGo->GetComponentInParent<ScrollView>())
    {
        view->Stop();
        view->RestrictWithinBounds(true);
    }
}
