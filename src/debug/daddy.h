#pragma once

#include "platform/base/log.h"
#include "platform/gui/immediate_gui.h"

/// The testers' on-screen console. It collects the log, and opens at an error or under eight fingers, to show either a
/// grid of commands (see `DaddyCommandAttribute`) or the log. Until then it neither draws nor measures anything.
class Daddy final : public Component
{
public:
    static void Describe(Registry& types);

    static constexpr std::string_view ERROR = "{0}:\n<color=red>{1}</color>";
    static constexpr std::string_view WARNING = "{0}:\n<color=yellow>{1}</color>";
    static constexpr std::string_view NORMAL = "{0}:\n<color=white>{1}</color>";
    static constexpr std::string_view DONE = ">>> DONE <<<\n";
    static constexpr std::string_view MSG = ">> {0}";
    static constexpr std::string_view MSG_1 = "    {0}";

    enum class PrintType
    {
        Error,
        Warning,
        Normal,
        All,
    };

    /// The first call finds the scene's console or makes one. Later calls give that one, even when it is destroyed.
    static Ref<Daddy> Instance();

    /// Makes a console unless there is one.
    static void Start();

    void OpenOrCloseWindow(bool open) { isLogWindowOpen = open; }

    /// Takes on the background settings.
    void InspectorGUIUpdated();

    /// The text that the filter lets through.
    std::string PrintEntries() { return ChosenLog().Text(); }

    /// How many pixels both windows are scrolled.
    Vector2 ScrollPosition() const { return scrollPos; }

    float BackgroundOpacity = 0.5f;
    Color BackgroundColor = Color::Black;
    bool isOpen = false;
    bool isLogWindowOpen = false; ///< In place of the commands.
    bool opensOnTheLog = false;   ///< An error brings up the log window too, where the commands were shown.

private:
    /// The console that is running or, while a scene opens, the first that is yet to be created. Never a duplicate.
    static Ref<Daddy> FindConsole(const Daddy* except = nullptr);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { onLog = {}; }
    void OnDestroy() override { onLog = {}; }
    void OnFrame() override;
    void OnGui() override;

    void ListenToLog();
    void Record(const LogEntry& entry);
    TextBuffer& ChosenLog();

    /// The paragraph of the chosen log that is to stand at the top of the log window.
    std::optional<std::size_t> FirstShown() const;

    /// Each answers where a drag scrolls it.
    Rect DrawCommandGrid(ImmediateGui& gui, Vector2 screen);
    Rect DrawLogWindow(ImmediateGui& gui, Vector2 screen);
    void DrawLogButtons(ImmediateGui& gui);

    GuiStyle styleContainer;
    int padding = 5;
    bool destroying = false;
    PrintType mPrintType = PrintType::All;
    Vector2 scrollPos{1, 1};
    std::vector<std::string> inputStrs;
    TextBuffer errorLog, warningLog, normalLog, allLog;
    Subscription onLog;

    /// The error that opened the console, as paragraphs of `allLog` and of `errorLog`: it stands first, with all of
    /// its traceback, until the log is scrolled or cleared.
    struct Paragraphs
    {
        std::size_t all, errors;
    };
    std::optional<Paragraphs> openedAt;
};
