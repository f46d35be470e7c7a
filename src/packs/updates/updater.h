#pragma once

#include "core/mono_singleton.h"
#include "packs/updates/game_update_run.h"

/// The hot updater: brings the installed packs of one game up to the version that the server offers, and then
/// relaunches the main app's pack manager.
class Updater final : public MonoSingleton<Updater>, public GameUpdateRun
{
public:
    static void Describe(Registry& types);

    using emState = Step;

    Updater();

    /// False, changing nothing, during a run or until the main app's packs are ready. Otherwise `url_group` is
    /// rewritten from base URLs into download URLs.
    bool StartUpdate(std::vector<std::string>& url_group, const std::string& gameName);

    /// The same for a run that only sets `TotalSize`.
    bool StartCheckUpdateSize(std::vector<std::string>& url_group, const std::string& gameName);

    void CancelUpdate() { Interrupt(Step::Cancel); }
    void AbortUpdate() { Interrupt(Step::Abort); }

    emState CurrentState() const { return CurrentStep(); }

    Event<void(Ref<Updater>)> OnUpdate; ///< At every change of the state or the progress.
    Event<void(Ref<Updater>)> OnDone;

private:
    void OnCreate() override {}
    void OnDisable() override { InterruptIfStranded(*this); }
    void OnDestroy() override;

    void RaiseUpdate() override { Notify(OnUpdate, this); }
    void RaiseDone() override { Notify(OnDone, this); }
    Routine Prepare() override { return Perform(Step::Initialize, StartInitialize()); }
    Routine Conclude() override;
    std::string DownloadCachePath() const override;
    void RemoveCache() override;

    bool Start(std::vector<std::string>& url_group, const std::string& gameName, Goal goal);
    Routine StartInitialize();
};
