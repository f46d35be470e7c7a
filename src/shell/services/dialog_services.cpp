/*
 * Publishes message boxes, the AR camera, the more-games button and dialog, and the rating calls
 * to scripts. Most wrappers join their arguments into one text, with `|` between the fields of
 * dialogs and the camera and `,` for more-games and rating, and send it with an action number.
 * Calls that can be answered later also hand a tag and a callback to `CallAction_Void_Callback`.
 * No state is kept here.
 */
#include "platform/reflect/registry.h"
#include "shell/services/service_calls.h"
#include "shell/services/services.h"

namespace QZUtils
{
namespace
{
using Text = const std::string&;

// Goes together with a null callback, for a box whose closing nobody waits for.
constexpr int NoTag = -1;

/// Whoever still waits for the answer of another box gets none.
void ShowMessageBox(Text titleAndMessage)
{
    CallAction_Void_Callback(Action("ACTION_VOID_CALLBACK_DIALOG_OK"), NoTag, titleAndMessage, nullptr);
}

void ShowMessageBoxYesNo(Text titleAndMessage, int callbackTag, OnActionCallbackDelegate callback)
{
    CallAction_Void_Callback(Action("ACTION_VOID_CALLBACK_DIALOG_YESNO"), callbackTag, titleAndMessage, callback);
}

// The text does not follow the parameter order: `cameraFrame` stands after the callback in the
// signature but directly after the four touch and fullscreen flags in the text. "top.png" with the
// flags true, false, true, false, a frame and "x" gives "top.png|1|0|1|0|1|x".
void ShowARCamera(int callbackTag, Text topFileName, bool topTouchAble, bool topFullscreen, bool bgTouchAble,
                  bool bgFullscreen, OnActionCallbackDelegate callback, bool cameraFrame, Text otherParams)
{
    const std::string param =
        fmt::format("{}|{}|{}|{}|{}|{}|{}", topFileName, Digit(topTouchAble), Digit(topFullscreen), Digit(bgTouchAble),
                    Digit(bgFullscreen), Digit(cameraFrame), otherParams);
    CallAction_Void_Callback(Action("_ACTION_VOID_CALLBACK_ARCAMERA"), callbackTag, param, callback);
}

// For x and y of -1, size 100 by 50, colour "1", id "a", address "u" and callbacks on, the text is
// "-1,-1,100,50,1,a,u,1". A colour that is not one character throws before anything is sent.
void ShowMoreGameButton(int x, int y, int w, int h, Text thisAppId, Text defUrl, const Variant& textColor,
                        bool clickCallback)
{
    CallAction_Void(Action("_ACTION_VOID_MOREGAME_SHOW_BUTTON"),
                    fmt::format("{0},{1},{2},{3},{4},{5},{6},{7}", x, y, w, h, CharacterOf(textColor), thisAppId,
                                defUrl, Digit(clickCallback)));
}

// The id is the third field, after an empty one and a 0: "app" gives ",0,app".
void UpdateMoreGameData(Text thisAppId)
{
    CallAction_Void(Action("_ACTION_VOID_MOREGAME_UPDATE"), ",0," + thisAppId);
}

// Enabled is the default: only the exact answer "0" disables it, while null or any other text
// counts as enabled.
bool IsMoreGameEnabled()
{
    return !Answers<Action("_ACTION_RETSTR_GET_MOREGAME_ENABLED"), '0'>();
}

// `prompt` only chooses the action; the four fields are the same for both. `Digit` gives a
// character, so the flag is written as 1 or 0 and not as true or false.
void CallRating(bool prompt, Text title, Text msg, Text rateUrl, bool bnewVersionRateAgain)
{
    CallAction_Void(prompt ? Action("_ACTION_VOID_RATE_PROMPT") : Action("_ACTION_VOID_RATE_CHECK_ONSTARTUP"),
                    fmt::format("{},{},{},{}", title, msg, rateUrl, Digit(bnewVersionRateAgain)));
}

// Fixing the flag at compile time gives two plain functions of four arguments, whose addresses can
// be registered directly.
template <bool Prompt>
void Rating(Text title, Text msg, Text rateUrl, bool bnewVersionRateAgain)
{
    CallRating(Prompt, title, msg, rateUrl, bnewVersionRateAgain);
}

// The same call as the startup check, with the last field fixed at 0.
void FirstTimeRating(Text title, Text msg, Text rateUrl)
{
    CallRating(false, title, msg, rateUrl, false);
}

// Two empty fields keep the address in third place, where `CallRating` has it too.
void RateDoRating(Text rateUrl)
{
    CallAction_Void(Action("_ACTION_VOID_RATE_DO_RATING"), ",," + rateUrl);
}
} // namespace
} // namespace QZUtils

void DescribeDialogServices(Registry& types)
{
    using namespace QZUtils;
    // The forms that take title and message apart join them with `|`, so "Hi" and "Bye" become
    // "Hi|Bye", and then go through the one-text form.
    types.Statics("QZUtils")
        .Static("ShowMessageBox", &ShowMessageBox)
        .Static("ShowMessageBox", [](Text title, Text message) { ShowMessageBox(title + "|" + message); })
        .Static("ShowMessageBoxYesNo", &ShowMessageBoxYesNo)
        .Static("ShowMessageBoxYesNo",
                [](Text title, Text message, int callbackTag, OnActionCallbackDelegate callback) {
                    ShowMessageBoxYesNo(title + "|" + message, callbackTag, callback);
                })
        .Static("ShowAwardDialog", &SendPair<Action("ACTION_VOID_AWARD_SHOW_DIALOG"), '|'>)
        .Static("ShowForParentDialog", &SendPair<Action("_ACTION_VOID_FORPARENTS_SHOW_DIALOG"), '|'>)
        .Static("ShowARCamera", &ShowARCamera);

    // Positions are numbers, but colours are texts of one character, as `CharacterOf` requires.
    types.Statics("QZUtils")
        .Constant("MOREGAME_BUTTON_POS_X_RIGHT", -1)
        .Constant("MOREGAME_BUTTON_POS_Y_BOTTOM", -1)
        .Constant("MOREGAME_TEXT_HIDE", "0")
        .Constant("MOREGAME_TEXT_COLOR_WHITE", "1")
        .Constant("MOREGAME_TEXT_COLOR_BLACK", "2")
        .Static("ShowMoreGameButton", &ShowMoreGameButton)
        .Static("HideMoreGameButton", &Send<Action("_ACTION_VOID_MOREGAME_HIDE_BUTTON")>)
        .Static("UpdateMoreGameData", &UpdateMoreGameData)
        .Static("ShowMoreGameDialog", &SendPair<Action("_ACTION_VOID_MOREGAME_SHOW_DIALOG"), ','>)
        .Static("IsMoreGameEnabled", &IsMoreGameEnabled)
        .Static("SetMoreGameDialogClickCallbackEnabled",
                &SendFlag<Action("_ACTION_VOID_MOREGAME_DIALOG_SET_CLICK_CALLBACK")>)
        .Static("MoreGameDialogClickContinue", &Send<Action("_ACTION_VOID_MOREGAME_DIALOG_CLICK_CONTINUE")>);

    types.Statics("QZUtils")
        .Static("CallRating", &CallRating)
        .Static("CheckRatingOnStartup", &Rating<false>)
        .Static("PromptForRating", &Rating<true>)
        .Static("FirstTimeRating", &FirstTimeRating)
        .Static("SetRateClickCallbackEnabled", &SendFlag<Action("_ACTION_VOID_RATE_SET_CLICK_CALLBACK")>)
        .Static("RateDoRating", &RateDoRating);
}
