#pragma once

#include "platform/base/log.h"
#include "platform/gui/gui_text.h"
#include "platform/ui/button.h"

/// Shows the log on a panel, newest message on top, and opens itself at an error unless the app runs in an editor.
/// The built-in template "ConsoleLogWindow/Window" is one with its panel, for any scene that has a UI camera.
class ConsoleLogWindow final : public Component
{
public:
    static void Describe(Registry& types);

    /// The panel shows a frame later, and hides at once.
    void SetVisible(bool isVisible);

    /// The handler of both buttons.
    void OnClick(Button& btn);

    bool m_IsVisible = false;
    Ref<SceneObject> contentGo; ///< Its children are the blocks of text, newest first.
    Ref<SceneObject> panelGo;
    Ref<Button> clearBtn, closeBtn;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override { onLog = {}; }

    void Record(const LogEntry& entry);
    Routine ShowAndFill();
    void AddWaitingMessages();
    GuiText& CurrentBlock();
    void ClearBlocks();

    Ref<GuiText> currentLogText;
    Routine showing;
    Subscription onLog;
};
