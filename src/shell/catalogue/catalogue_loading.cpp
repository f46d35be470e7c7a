#include "core/files/text_files.h"
#include "core/java_calls.h"
#include "core/settings.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/net/http.h"
#include "platform/net/web_request.h"
#include "platform/reflect/json_records.h"
#include "platform/scene/engine.h"
#include "shell/bridge/channel.h"
#include "shell/launch/game_manager.h"

namespace
{
constexpr char StoredCopyKey[] = "summaryJson";
constexpr float RequestTimeout = 5;
/// In bytes: how much of an answer the log shows. A whole catalogue would be megabytes on one line.
constexpr std::size_t LoggedPart = 200;

/// Without a "/" at its end; empty when there is no service.
std::string ServiceUrl(const SettingAsset& settings)
{
    const bool production = !Engine::Current().Options().isDebugBuild || settings.isUseProductionServerInDebug;
    const std::string url = State<SummaryModel::Statics>().serviceOverride.value_or(
        production ? settings.ProductionServiceUrl : settings.TestServiceUrl);
    return url.substr(0, url.find_last_not_of('/') + 1);
}

std::string RequestUrl(const std::string& service, const SettingAsset& settings, const std::string& mainAppName)
{
    using enum SystemLanguage;
    const SystemLanguage language = settings.Language;
    const bool chinese = language == Chinese || language == ChineseSimplified || language == ChineseTraditional;
    const std::string channel = QZUtils::GetChannelName().value_or("");
    const std::string version = QZUtils::GetThisAppVerName().value_or("");

    return fmt::format("{0}/summary?p={1}&a={2}&lang={3}&channel={4}&v={5}&t={6}", service, "android",
                       PercentEncoded(mainAppName), chinese ? "chinese" : "english", PercentEncoded(channel),
                       PercentEncoded(version), settings.IsStaging ? "1" : "0");
}

/// At most its first `LoggedPart` bytes, cut between characters, and how long it is.
std::string BeginningOf(std::string_view answer)
{
    if (answer.size() <= LoggedPart)
        return std::string(answer);
    std::size_t cut = LoggedPart;
    while (cut > 0 && (static_cast<unsigned char>(answer[cut]) & 0xC0) == 0x80)
        --cut;
    return fmt::format("{}... ({} bytes)", answer.substr(0, cut), answer.size());
}

/// Makes `text` the current catalogue, if it is one. Why it is not is logged, as an error of the world outside when
/// the text came from the service: without a service, as while a game is made, the app goes on with the shipped one.
bool Adopt(std::string_view text, bool fromService)
{
    Ref<SummaryModel> catalogue;
    try
    {
        if (!text.empty())
            catalogue = SummaryModel::Read(text);
    }
    catch (const std::exception& failure)
    {
        fromService ? Log::OutsideException(failure) : Log::Exception(failure);
    }
    if (!catalogue)
        return false;

    GameManager::Instance()->SummaryInfo = catalogue;
    return true;
}

void AdoptLocalCopy(const SettingAsset& settings)
{
    const std::string stored = Engine::Current().Store().GetString(StoredCopyKey);
    if (settings.IsNeedHotFix && Adopt(stored, true))
        return;
    Log::OutsideError("<-" + BeginningOf(stored) + "\n从PlayPrefs读取失败，接下来尝试本地StreamingAssets");

    std::string shipped;
    Guarded([&] { shipped = QZUtils::ReadStreamingAssetsFileAllText("summary.json"); });
    if (!Adopt(shipped, false))
        Log::Error("No Summary GameInfo!");
}
} // namespace

Ref<SummaryModel> SummaryModel::Read(std::string_view text)
{
    if (text.size() > LargestText)
        throw FormatError(fmt::format("A catalogue of {} bytes is too large", text.size()));
    const auto catalogue = FromJsonText<Ref<SummaryModel>>(text);
    if (!catalogue || catalogue->gamelist.empty() || !catalogue->mainapp)
        throw FormatError("A catalogue with a game list and the main app's record expected");
    return catalogue;
}

Routine SummaryModel::Load(std::string mainAppName)
{
    const ScopeExit finish([] { State<Statics>().isLoadFinish = true; });
    const Ref<SettingAsset> settings = SettingReader::ScriptableObject();
    const std::string service = ServiceUrl(*settings);
    const std::string url = RequestUrl(service, *settings, mainAppName);

    // The answer is read where it arrived, and copied only into the store.
    Ref<WebRequest> request;
    std::string_view answer;
    if (!settings->isSingleGameApp && !service.empty())
    {
        Log::Message("REQUEST: " + url);
        request = New<WebRequest>(url, RequestTimeout, LargestText);
        co_await request;

        if (request->Failure())
            Log::OutsideError(*request->Failure() + " url:" + url);
        else if (answer = WithoutByteOrderMark(request->Body()); !answer.empty())
            Log::Message("-->" + BeginningOf(answer));
    }

    if (Adopt(answer, true))
        Engine::Current().Store().SetString(StoredCopyKey, std::string(answer));
    else
    {
        Log::OutsideError("->" + url + "\n<-" + BeginningOf(answer) + "\n从网络下载数据失败，接下来尝试PlayPrefs数据");
        AdoptLocalCopy(*settings);
    }
}
