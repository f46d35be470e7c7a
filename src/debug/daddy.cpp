#include "debug/daddy.h"

#include "core/text/dates.h"
#include "debug/daddy_command_attribute.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/window/input.h"

namespace
{
constexpr std::size_t FingersToOpen = 8;
constexpr float ScrollPerMessage = 200, ScrollPerTap = 50;

constexpr std::size_t GridColumns = 4;
constexpr float LeastGridHeight = 150, BarHeight = 70;
constexpr Vector2 BarButtonSize{100, 60};
constexpr GuiStyle styleText{.background = {0, 0, 0, 0.5f}, .padding = 4};

struct DaddyStatics
{
    Ref<Daddy> instance;
    bool instantiated = false;
    std::vector<DaddyCommandAttribute> _attributes;
};

Ref<Daddy> MakeConsole()
{
    Ref<SceneObject> prefab;
    Guarded([&] { prefab = Resources::Load<SceneObject>("DaddyPrefab"); });
    if (const Ref<Daddy> original = prefab ? prefab->GetComponent<Daddy>() : nullptr)
        return Instantiate(original);

    Log::Message("Failed to load default Daddy prefab...");
    return SceneObject::Create("ScreenLogger")->AddComponent<Daddy>();
}

std::string TimeNow()
{
    const DateTime now = DateTime::Now();
    return fmt::format("{:02}/{:02}/{} {:02}:{:02}:{:02}", now.month, now.day, now.year, now.hour, now.minute,
                       now.second);
}
} // namespace

void Daddy::Describe(Registry& types)
{
    using enum PrintType;
    types.Enum<PrintType>("VessaToolBag.WhoIsYourDaddy.Daddy.PrintType",
                          {{"Error", Error}, {"Warning", Warning}, {"Normal", Normal}, {"All", All}});
    types.Class<Daddy, Component>("VessaToolBag.WhoIsYourDaddy.Daddy")
        .Constant("ERROR", ERROR)
        .Constant("WARNING", WARNING)
        .Constant("NORMAL", NORMAL)
        .Constant("DONE", DONE)
        .Constant("MSG", MSG)
        .Constant("MSG_1", MSG_1)
        .StaticProperty("Instance", &Instance)
        .Static("Start", &Start)
        .Field("BackgroundOpacity", &Daddy::BackgroundOpacity)
        .Field("BackgroundColor", &Daddy::BackgroundColor)
        .Field("isOpen", &Daddy::isOpen)
        .Field("isLogWindowOpen", &Daddy::isLogWindowOpen)
        .Method("OpenOrCloseWindow", &Daddy::OpenOrCloseWindow)
        .Method("InspectorGUIUpdated", &Daddy::InspectorGUIUpdated)
        .Method("PrintEntries", &Daddy::PrintEntries);
}

Ref<Daddy> Daddy::FindConsole(const Daddy* except)
{
    Ref<Daddy> found;
    for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
        for (const Ref<Daddy>& console : object->GetComponents<Daddy>())
            if (console.Get() != except && !console->destroying && (!found || console->IsCreated()))
                found = console;
    return found;
}

Ref<Daddy> Daddy::Instance()
{
    DaddyStatics& statics = State<DaddyStatics>();
    if (statics.instantiated)
        return statics.instance;

    statics.instance = FindConsole();
    if (!statics.instance)
        statics.instance = MakeConsole();

    if (statics.instance)
        statics.instantiated = true;
    else
        Log::Error("Problem during the creation of Daddy");
    return statics.instance;
}

void Daddy::Start()
{
    if (!FindConsole())
        SceneObject::Create("Daddy")->AddComponent<Daddy>();
}

void Daddy::OnCreate()
{
    if (const Ref<Daddy> other = FindConsole(this); other && other->IsCreated())
    {
        Log::Message("Destroying Daddy Script, already exists...");
        destroying = true;
        Destroy(Owner());
        return;
    }

    ListenToLog();
    InspectorGUIUpdated();
    Owner().SurviveSceneLoads();

    std::vector<DaddyCommandAttribute>& commands = State<DaddyStatics>()._attributes;
    commands = DaddyCommandAttribute::Discover();
    for (const DaddyCommandAttribute& command : commands)
        inputStrs.push_back(command.msg);
}

void Daddy::OnEnable()
{
    if (!destroying)
        ListenToLog();
}

void Daddy::InspectorGUIUpdated()
{
    styleContainer.background = BackgroundColor;
    styleContainer.background.a = BackgroundOpacity;
    styleContainer.text.color = {0, 1, 0};
    styleContainer.padding = padding;
}

void Daddy::ListenToLog()
{
    onLog = Engine::Current().OnLog().Subscribe([this](const LogEntry& entry) { Record(entry); });
}

void Daddy::Record(const LogEntry& entry)
{
    scrollPos.y += ScrollPerMessage;
    if (Log::IsFault(entry))
    {
        if (!isOpen || (opensOnTheLog && !isLogWindowOpen))
            openedAt = {allLog.ParagraphCount(), errorLog.ParagraphCount()};
        isOpen = true;
        isLogWindowOpen = isLogWindowOpen || opensOnTheLog;
    }

    const auto append = [&](TextBuffer& buffer, std::string_view frame) {
        const std::string body = fmt::format("<b>{0}</b>\n<size=14>{1}</size>\n\n", entry.text, entry.stackTrace);
        const std::string paragraph = fmt::format(fmt::runtime(frame), TimeNow(), body);
        buffer.Append(paragraph);
        allLog.Append(paragraph);
    };
    switch (entry.type)
    {
    case LogType::Error:
    case LogType::Assertion:
    case LogType::Exception: return append(errorLog, ERROR);
    case LogType::Warning: return append(warningLog, WARNING);
    case LogType::Message: return append(normalLog, NORMAL);
    }
    throw RangeError("type");
}

std::optional<std::size_t> Daddy::FirstShown() const
{
    if (!openedAt)
        return std::nullopt;
    switch (mPrintType)
    {
    case PrintType::Error: return openedAt->errors;
    case PrintType::All: return openedAt->all;
    default: return std::nullopt;
    }
}

TextBuffer& Daddy::ChosenLog()
{
    switch (mPrintType)
    {
    case PrintType::Error: return errorLog;
    case PrintType::Warning: return warningLog;
    case PrintType::Normal: return normalLog;
    default: return allLog;
    }
}

void Daddy::OnFrame()
{
    if (State<Input>().Touches().size() >= FingersToOpen)
    {
        if (!isOpen)
            openedAt.reset();
        isOpen = true;
    }
}

void Daddy::OnGui()
{
    if (!isOpen || destroying)
        return;

    ImmediateGui& gui = State<ImmediateGui>();
    const Vector2 screen(State<Screen>().width, State<Screen>().height);
    const Rect draggable = isLogWindowOpen ? DrawLogWindow(gui, screen) : DrawCommandGrid(gui, screen);
    if (const std::optional<Vector2> drag = gui.TakeDrag(draggable))
    {
        scrollPos += *drag;
        openedAt.reset();
    }
}

Rect Daddy::DrawCommandGrid(ImmediateGui& gui, Vector2 screen)
{
    const Rect place{1, 1, screen.x, screen.y};
    std::optional<std::size_t> tapped;
    gui.Area("Commands", place, styleContainer,
             [&] { tapped = gui.SelectionGrid(inputStrs, GridColumns, LeastGridHeight, scrollPos.y); });

    if (tapped)
        State<DaddyStatics>()._attributes.at(*tapped).CommandInvoker();
    return place;
}

Rect Daddy::DrawLogWindow(ImmediateGui& gui, Vector2 screen)
{
    gui.Area("Log buttons", {1, 1, screen.x - 2, BarHeight}, styleContainer, [&] { DrawLogButtons(gui); });

    const Rect place{1, BarHeight, screen.x - 2, screen.y - BarHeight - 2};
    gui.Area("Log", place, styleContainer, [&] {
        TextBuffer& log = ChosenLog();
        const std::optional<std::size_t> first = FirstShown();
        scrollPos.y = gui.TextView(log, styleText, scrollPos.y, first);
        if (first && scrollPos.y != log.TopOf(*first))
            openedAt.reset(); // The author has moved the scroll bar.
    });
    return {place.x, 1, place.width, place.height};
}

void Daddy::DrawLogButtons(ImmediateGui& gui)
{
    const auto tapped = [&](std::string_view caption) {
        const bool moves = gui.Button(caption, BarButtonSize);
        if (moves && caption != "Hide")
            openedAt.reset(); // The author looks elsewhere in the log.
        return moves;
    };

    if (tapped("Clear"))
        for (TextBuffer* buffer : {&errorLog, &warningLog, &normalLog, &allLog})
            buffer->Clear();
    if (tapped("Hide"))
        isLogWindowOpen = false;
    if (tapped("Top"))
        scrollPos = {0, 0};
    if (tapped("Bottom:0"))
        scrollPos = {0, std::numeric_limits<float>::infinity()};
    if (tapped("Up"))
        scrollPos.y -= ScrollPerTap;
    if (tapped("Down"))
        scrollPos.y += ScrollPerTap;

    using enum PrintType;
    for (const auto& [caption, filter] :
         {std::pair{"Error", Error}, {"Warning", Warning}, {"Info", Normal}, {"All", All}})
        if (tapped(caption))
            mPrintType = filter;
}
