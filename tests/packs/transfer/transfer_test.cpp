/*
 * Runs downloads against a local test server that can be told to misbehave, and checks what each
 * leaves on disk. A typical test serves some bytes with a fault, starts a transfer, steps the
 * engine until it is done, then compares the error code, the logged errors, the statuses the
 * server sent and the whole destination folder. Single files come first, then the Lua view of the
 * same classes, then lists of packs with manifests and unpacking. The Take functions empty what
 * they return, so a test has to drain requests and errors before the step it wants to measure.
 */
#include "packs/files/manifest_loading.h"
#include "packs/transfer/asset_bundle_downloader.h"
#include "packs/transfer/file_download.h"
#include "platform/assets/pack.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"
#include "platform/base/lzma.h"
#include "support/engine_test.h"
#include "support/full_disk.h"
#include "support/noise.h"
#include "support/test_release.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
// Fixture for single files: one server, one destination folder and one 2000-byte body, shared by
// the helpers below. PackLists builds on it.
class Transfers : public EngineTest
{
protected:
    // An empty `md5` asks for no digest check, so the outcome then rests on the HTTP exchange
    // alone. The returned download is already under way and needs frames to move on.
    Ref<FileDownload> Start(const std::string& md5 = {})
    {
        const auto download = New<FileDownload>(server.Url("/"), root, "file");
        download->Start(md5);
        return download;
    }

    // Steps until the download ends and returns its code. It also consumes the logged errors, so a
    // test that wants to inspect their text must do so without this helper.
    TransferError Finish(const Ref<FileDownload>& download)
    {
        EXPECT_TRUE(StepUntil([&] { return download->IsDone(); }));
        // Holds both ways: a failure must log something, and a success must log nothing.
        EXPECT_EQ(TakeErrors().empty(), !download->IsFailed());
        return download->ErrorCode();
    }

    /// Leaves the first half of `bytes` in the partial file.
    void BreakOff(const std::string& bytes)
    {
        // Without this, an installed or partial file from an earlier round would change which
        // requests are sent.
        RemoveFolder(root);
        server.Serve("/file", bytes, Fault::CutBody);
        ASSERT_EQ(Finish(Start()), TransferError::DownloadError);
        // Lifting the fault and dropping the recorded request leave a healthy server with an empty
        // record, so TakeStatuses later reports just the requests made after the break.
        server.SetFault("/file", Fault::None);
        server.TakeRequests();
    }

    // Gives the answers in the order the server recorded them, which makes the whole exchange
    // comparable with one list such as 304, 206.
    std::vector<int> TakeStatuses()
    {
        std::vector<int> statuses;
        for (const TestServer::Request& request : server.TakeRequests())
            statuses.push_back(request.status);
        return statuses;
    }

    // Compares the full tree, so a leftover `file.download` fails it just as wrong content does.
    bool HoldsOnly(const std::string& bytes) const { return ReadTree(root) == FileTree{{"file", bytes}}; }

    TestServer server;
    const std::string root = folder / "files";
    // A cut or stalled body stops at half, so 1000 is the count of kept bytes the tests look for.
    const std::string body = Noise(2000);
};

TEST_F(Transfers, KeepTheInstalledFileWhenTheServerMisbehaves)
{
    // Each row holds the fault, the expected code and whether a partial file remains. A body that
    // stops early is worth resuming and is kept; a body with the wrong digest is not, since going
    // on from it could never give the right file.
    const std::tuple<Fault, TransferError, bool> cases[] = {
        {Fault::Status404, TransferError::NotFound, false},   {Fault::Status500, TransferError::NoResponse, false},
        {Fault::StallAnswer, TransferError::TimeOut, false},  {Fault::StallBody, TransferError::TimeOut, true},
        {Fault::CutBody, TransferError::DownloadError, true}, {Fault::WrongBytes, TransferError::DownloadError, false},
        {Fault::TrickleBody, TransferError::TimeOut, true},
    };
    for (const auto& [fault, code, keepsPartialFile] : cases)
    {
        SCOPED_TRACE(Name(fault));
        WriteFile(root + "/file", "old");
        server.Serve("/file", body, fault);
        // The limit is short just where silence is the point. A stalled answer needs no data first
        // and gets 50ms; the two body faults get 2s, so that the first bytes can arrive and leave
        // a partial file. The other faults get a minute, so that a slow machine does not turn
        // their code into TimeOut.
        State<TransferSettings>().silenceLimit = fault == Fault::StallAnswer                                ? 50ms
                                                 : fault == Fault::StallBody || fault == Fault::TrickleBody ? 2s
                                                                                                            : 1min;
        EXPECT_EQ(Finish(Start(Md5Of(body))), code);
        // The new bytes go to a separate file until they are complete, so the failed attempt has
        // not touched the installed one.
        EXPECT_EQ(ReadFile(root + "/file"), "old");
        EXPECT_EQ(FileExists(root + "/file.download"), keepsPartialFile);

        server.SetFault("/file", Fault::None);
        State<TransferSettings>().silenceLimit = 1min;
        // The retry passes the digest in upper case, so the comparison must ignore letter case. It
        // also starts from whatever the failed attempt left, with or without a partial file.
        EXPECT_EQ(Finish(Start(ToUpper(Md5Of(body)))), TransferError::None);
        EXPECT_TRUE(HoldsOnly(body));
    }
}

TEST_F(Transfers, ResumeFromTheKeptBytes)
{
    BreakOff(body);
    // The partial file is the 1000 received bytes followed by a trailer of 32 characters, padded
    // with zeros in front. Its length is the FILE_LAST_MODIFIED_SIZE that scripts see.
    EXPECT_TRUE(ReadFile(root + "/file.download") == body.substr(0, 1000) + "00000000000000638355968010000000");

    const auto download = Start(Md5Of(body));
    EXPECT_EQ(Finish(download), TransferError::None);
    // The first request asks whether the file has changed and gets 304; the second asks for the
    // missing range and gets 206.
    EXPECT_THAT(TakeStatuses(), ElementsAre(304, 206));
    // The completed size counts what this run received, without the 1000 bytes kept from before,
    // while the total is that of the whole file.
    EXPECT_EQ(download->CompletedSize(), 1000);
    EXPECT_EQ(download->TotalSize(), 2000);
    EXPECT_TRUE(HoldsOnly(body));
}

TEST_F(Transfers, NeverSpliceTwoFiles)
{
    // No digest is given here: the exchange alone has to get it right.
    const std::string changed = Noise(2000, 2);
    // Each row holds the fault, the bytes served after the break and the expected statuses. A
    // changed file comes back whole in the first answer, hence the single 200. Where a 206 is
    // followed by 200, the partial answer was rejected and the file fetched afresh. When the range
    // is ignored, the 200 already carries the whole file and no third request is needed.
    const std::tuple<Fault, std::string, std::vector<int>> cases[] = {
        {Fault::None, changed, {200}},
        {Fault::AlwaysNotModified, changed, {304, 206, 200}},
        {Fault::WrongRange, body, {304, 206, 200}},
        {Fault::NoLastModified, body, {304, 206, 200}},
        {Fault::IgnoresRanges, body, {304, 200}},
        {Fault::RefusesRanges, body, {304, 416, 200}},
    };
    for (const auto& [fault, bytes, statuses] : cases)
    {
        SCOPED_TRACE(Name(fault));
        // The kept half comes from `body` in every round; what is served next decides whether it
        // still fits.
        BreakOff(body);
        server.Serve("/file", bytes, fault);
        EXPECT_EQ(Finish(Start()), TransferError::None);
        EXPECT_EQ(TakeStatuses(), statuses);
        EXPECT_TRUE(HoldsOnly(bytes));
    }

    // A range that ends too soon is a failure and not a reason to install: without a digest, the
    // length is what shows that bytes are missing.
    BreakOff(body);
    server.SetFault("/file", Fault::ShortRange);
    EXPECT_EQ(Finish(Start()), TransferError::DownloadError);
    EXPECT_FALSE(FileExists(root + "/file"));
}

TEST_F(Transfers, StartAgainWhenThePartialFileIsNoGood)
{
    BreakOff(body);
    const std::string partial = ReadFile(root + "/file.download");

    // The last two columns are the expected statuses and the number of logged errors. A bare
    // trailer has no bytes to resume from. Bytes without a trailer cannot be matched to a version
    // on the server, which is logged once. The damaged file keeps its length and trailer, so it is
    // resumed at first; the digest then exposes it and a full fetch follows.
    const std::tuple<const char*, std::string, std::vector<int>, std::size_t> cases[] = {
        {"only a trailer", partial.substr(1000), {200}, 0},
        {"left by a killed process", partial.substr(0, 1000), {200}, 1},
        {"damaged", "xx" + partial.substr(2), {304, 206, 200}, 0},
    };
    for (const auto& [name, bytes, statuses, errors] : cases)
    {
        SCOPED_TRACE(name);
        WriteFile(root + "/file.download", bytes);
        const auto download = Start(Md5Of(body));
        // Finish would not do here: it expects no errors from a success, yet the second case logs
        // one and still succeeds.
        ASSERT_TRUE(StepUntil([&] { return download->IsDone(); }));
        Step();
        EXPECT_EQ(TakeErrors().size(), errors);
        EXPECT_EQ(TakeStatuses(), statuses);
        EXPECT_TRUE(HoldsOnly(body));
    }
}

TEST_F(Transfers, FailWhereTheyCannotOrMustNotWrite)
{
    server.Serve("/file", body);
    // Its certificate is signed by no known authority, so the transfer must be refused although
    // the file is there.
    TestServer stranger(TestServer::Scheme::HttpsSelfSigned);
    stranger.Serve("/file", body);
    WriteFile(folder / "plain/file", "a file, not a folder");
    CreateFolder(folder / "taken/file/inside");

    // In order: a destination that is a file, a target name held by a folder, a name that climbs
    // out of its folder, no destination, an untrusted certificate and a scheme other than HTTP.
    // The third would land at `root/file`, and the last points at a file that exists, so neither
    // can fail merely for want of something to fetch.
    const std::array<std::string, 3> cases[] = {
        {server.Url("/"), folder / "plain/file", "file"},
        {server.Url("/"), folder / "taken", "file"},
        {server.Url("/deeper/"), root + "/deeper", "../file"},
        {server.Url("/"), "", "file"},
        {stranger.Url("/"), root, "file"},
        {"file://" + folder / "plain/", root, "file"},
    };
    for (const auto& [url, destination, name] : cases)
    {
        const auto download = New<FileDownload>(url, destination, name);
        download->Start();
        // Just the failure is required; the code may differ from case to case.
        EXPECT_NE(Finish(download), TransferError::None) << url << " to " << destination;
    }
    EXPECT_THAT(ListFilesRecursively(root), IsEmpty());
    Step();
    TakeErrors();
}

TEST_F(Transfers, GiveTheRoomBackWhenTheyFillTheDisk)
{
    WriteFile(root + "/file", "old");
    server.Serve("/file", body);
    // The comma operator sets up the full disk before the download starts, and the temporary lives
    // to the end of the whole expression, so it covers the complete transfer and is gone before
    // the next check.
    EXPECT_EQ((FullDisk(1000), Finish(Start())), TransferError::DownloadError);
    // No partial file may remain either: unlike a cut connection, a full disk is no reason to keep
    // the bytes.
    EXPECT_TRUE(HoldsOnly("old"));
}

TEST_F(Transfers, StopAtOnceOnAStalledServerAndKeepTheirBytes)
{
    // Both ways of stopping go through the same steps and differ in the code they report.
    for (auto [stop, code] :
         {std::pair{&FileDownload::Cancel, TransferError::Cancel}, {&FileDownload::Abort, TransferError::Abort}})
    {
        server.Serve("/file", body, Fault::StallBody);
        const auto download = Start();
        // Stopping earlier could leave nothing to keep, and the resume below would then be a plain
        // 200.
        ASSERT_TRUE(StepUntil([&] { return download->CompletedSize() == 1000; }));
        (*download.*stop)();
        // No frame is stepped between the stop and these checks, so the stop has to take effect
        // within the call.
        EXPECT_TRUE(download->IsDone());
        EXPECT_EQ(download->ErrorCode(), code);
        EXPECT_THAT(TakeErrors(), ElementsAre(server.Url("/file") + "\n==>" + std::string(NameOf(code))));

        server.SetFault("/file", Fault::None);
        server.TakeRequests();
        EXPECT_EQ(Finish(Start()), TransferError::None);
        // 304 and 206 prove that the stopped run wrote a usable trailer behind its 1000 bytes.
        EXPECT_THAT(TakeStatuses(), ElementsAre(304, 206));
    }
}

TEST_F(Transfers, OfOneFileTakeTurns)
{
    server.Serve("/file", body, Fault::StallBody);
    const auto first = Start(Md5Of(body));
    ASSERT_TRUE(StepUntil([&] { return first->CompletedSize() == 1000; }));
    // Same URL, folder and name as the first, which is still stalled halfway through the partial
    // file.
    const auto second = Start(Md5Of(body));
    // Waiting for this log entry makes the second look at the existing file before the first is
    // released. Lifting the stall sooner might let the first finish with no overlap to test.
    ASSERT_TRUE(StepUntil(
        [&] { return std::ranges::count(Logged(), "HttpAsyDownload - OpenFile - read old file\n" + root + "/file"); }));

    server.SetFault("/file", Fault::None);
    EXPECT_EQ(Finish(first), TransferError::None);
    EXPECT_EQ(Finish(second), TransferError::None);
    // Two writers at once would mix their blocks or leave a partial file behind.
    EXPECT_TRUE(HoldsOnly(body));
}

TEST_F(Transfers, ARestartedSlotHearsNothingMoreOfItsOldRequest)
{
    server.Serve("/old", Noise(500), Fault::StallAnswer);
    server.Serve("/file", body);
    const auto slot = New<HttpAsyDownload>(server.Url("/"));
    slot->Start(root, "old", {}, {});
    // The old request must have reached the server before the restart, or there would be no late
    // answer to ignore.
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));

    slot->Start(root, "file", {}, {});
    // Releases the answer to the abandoned request while the slot is busy with the new one. If its
    // 500 bytes or its end still reached the slot, the file, the code or the tree below would be
    // wrong.
    server.SetFault("/old", Fault::None);
    ASSERT_TRUE(StepUntil([&] { return slot->IsDone(); }));
    EXPECT_EQ(slot->ErrorCode(), TransferError::None);
    EXPECT_TRUE(HoldsOnly(body));
}

TEST_F(Transfers, ShowScriptsTheirMembersAndKeepTheirInsides)
{
    // These objects stay in Lua globals for all the probes below, and none of the addresses has to
    // answer.
    RunLua(R"lua(
        slot, file = HttpAsyDownload("http://a/"), FileDownload("http://a/", "/tmp", "f")
        list, chooser = AssetBundleDownloader("http://a/"), URLVerifier({"http://b/", "http://c/"})
    )lua");
    // The order matters, since probes change the objects that later ones read. The slot is checked
    // as not done before it is aborted, and the chooser offers its first URL, loses it through
    // Abort, and then stays without one when started again.
    for (const char* probe : {
             "HttpAsyDownload.TIMEOUT_TIME == 240000",
             "HttpAsyDownload.emErrorCode.None == 0 and HttpAsyDownload.emErrorCode.Cancel == 1",
             "HttpAsyDownload.emErrorCode.NoResponse == 2 and HttpAsyDownload.emErrorCode.DownloadError == 3",
             "HttpAsyDownload.emErrorCode.TimeOut == 4 and HttpAsyDownload.emErrorCode.Abort == 5",
             "HttpAsyDownload.emErrorCode.NotFound == 6",
             "slot.URL == 'http://a/' and slot.Root == '' and slot.LocalName == '' and slot.FullName == nil",
             "not slot.IsDone and slot.ErrorCode == 0 and slot.Length == 0 and slot.CompletedLength == 0",
             "(function() slot:Abort(); slot:Cancel(); return slot.IsDone end)()",
             "DownloadContent.emState.Downloading == 0 and DownloadContent.emState.Canceling == 1",
             "DownloadContent.emState.Completed == 2 and DownloadContent.emState.Failed == 3",
             "DownloadContent.FILE_LAST_MODIFIED_SIZE == 32 and DownloadContent.TEMP_EXTENSION_NAME == '.download'",
             "file.URL == 'http://a/' and file.RootPath == '/tmp' and file.FileName == 'f'",
             "not file.IsDone and not file.IsFailed and file.ErrorCode == 0 and file.TotalSize == 0",
             "(function() file:Reset('http://b/', '/', 'g'); file:Cancel(); file:Abort(); return file.URL end)() == "
             "'http://b/'",
             "AssetBundleDownloader.CONCURRENCE_DOWNLOAD_NUMBER == 1 and list.URL == 'http://a/' and list.Root == ''",
             "not list.IsDone and not list.IsFailed and list.CompletedSize == 0 and list.TotalSize == 0",
             "#list.ImcompleteDownloads + #list.CompleteDownloads + #list.FailedDownloads == 0",
             "not list:Start('/tmp', {'a'}, nil, nil) and list.IsDone and list.ErrorCode == emErrorCode.ParameterError",
             "not list:Start('/tmp', 'a', nil, nil) and list.IsFailed",
             "(function() list:Cancel(); list:Abort(); return list.IsDone end)()",
             "not chooser.IsDone and chooser.URL == nil",
             "(function() chooser:Start(); return chooser.IsDone and chooser.URL == 'http://b/' end)()",
             "(function() chooser:Abort(); return chooser.IsDone and chooser.URL == nil end)()",
             "(function() chooser:Start(); return chooser.IsDone and chooser.URL == nil end)()",
             "(function() local none = URLVerifier({}); none:Start(); return none.IsDone and none.URL == nil end)()",
         })
        EXPECT_TRUE(EvalLua<bool>(probe)) << probe;

    // The assert guards the read: a visible inside would fail it with a message that lacks the
    // expected text. The assignment guards the write, which must raise an error instead of quietly
    // adding a field.
    for (const char* inside : {"slot.notify_callback_", "slot.error_callback_", "slot.content_", "file.download_",
                               "list.downloads_", "list.resources_manifest_", "chooser.url_group_", "chooser.thread_"})
        EXPECT_THAT(LuaError(fmt::format("assert({0} == nil); {0} = print", inside)), HasSubstr("no such member"))
            << inside;
    for (const char* readOnly : {"slot.IsDone = true", "file.ErrorCode = 0", "list.TotalSize = 1", "chooser.URL = 'x'"})
        EXPECT_THAT(LuaError(readOnly), testing::Not(IsEmpty())) << readOnly;
}

TEST_F(Transfers, ServeAScriptThatPolls)
{
    // Gives the script a download to resume, which is why CompletedSize is expected to be 1000 of
    // 2000 below.
    BreakOff(body);
    server.Serve("/missing", body, Fault::Status404);
    SetLuaGlobal("url", server.Url("/"));
    SetLuaGlobal("root", root);
    SetLuaGlobal("md5", Md5Of(body));
    RunLua(R"lua(
        file = FileDownload(url, root, "file")
        assert(file:Start(md5) == true)
        heard = {}
        slot = HttpAsyDownload(url)
        slot:Start(root, "missing", function(transfer, bytes) heard[#heard + 1] = bytes end,
                   function(transfer) heard[#heard + 1] = transfer.ErrorCode end)
    )lua");
    // The script never blocks; the engine steps outside it and the properties are polled between
    // frames.
    ASSERT_TRUE(StepUntil([&] { return EvalLua<bool>("file.IsDone and slot.IsDone"); }));
    TakeErrors();

    EXPECT_TRUE(EvalLua<bool>("not file.IsFailed and file.CompletedSize == 1000 and file.TotalSize == 2000"));
    // One entry means that the failed transfer called its error callback once and its block
    // callback not at all.
    EXPECT_TRUE(EvalLua<bool>("#heard == 1 and heard[1] == HttpAsyDownload.emErrorCode.NotFound"));
    EXPECT_TRUE(EvalLua<bool>("slot.FullName == root .. '/missing' and slot.LocalName == 'missing'"));
    EXPECT_TRUE(HoldsOnly(body));

    // The slot is reused, and reports each block and then the end.
    RunLua(R"lua(
        slot:Start(root, "file", function(transfer, bytes) heard[#heard + 1] = bytes end, nil)
    )lua");
    ASSERT_TRUE(StepUntil([&] { return EvalLua<bool>("slot.IsDone"); }));
    // The final call passes 0 bytes, which is how a script without an error callback learns of the
    // end.
    EXPECT_TRUE(EvalLua<bool>("slot.ErrorCode == HttpAsyDownload.emErrorCode.None and heard[#heard] == 0"));
    // Starts at 2 because `heard[1]` still holds the NotFound code, 6, which would make the sum
    // 2006. The closing 0 adds nothing.
    EXPECT_EQ(EvalLua<std::int64_t>("(function() local sum = 0; for i = 2, #heard do sum = sum + heard[i] end; "
                                    "return sum end)()"),
              2000);
}

TEST_F(Transfers, CallNoScriptWhoseEnvironmentHasClosed)
{
    // With a second reference in C++ the transfer outlives the Lua environment; without one it
    // ends along with it. Neither may call back into the closed environment.
    for (const bool heldElsewhere : {true, false})
    {
        SCOPED_TRACE(heldElsewhere);
        // The first round installs the file, and the second expects an empty folder.
        RemoveFolder(root);
        server.Serve("/file", body, Fault::StallAnswer);
        SetLuaGlobal("url", server.Url("/"));
        SetLuaGlobal("root", root);
        RunLua(R"lua(
            slot = HttpAsyDownload(url)
            slot:Start(root, "file", function() print("notified") end, function() print("failed") end)
        )lua");
        ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
        // The reference has to be taken while the Lua globals still exist.
        const auto kept = heldElsewhere ? Lua().Globals()->Get<Ref<HttpAsyDownload>>("slot") : nullptr;

        // Closes before the answer is released, so that whatever the callbacks would report falls
        // after the end of the environment.
        Lua().Close();
        server.SetFault("/file", Fault::None);
        if (kept)
        {
            ASSERT_TRUE(StepUntil([&] { return kept->IsDone(); }));
            EXPECT_TRUE(HoldsOnly(body));
        }
        else
        {
            Step(5);
            EXPECT_TRUE(ReadTree(root).empty()); // Closing let go of the slot, and so ended its transfer.
        }
        EXPECT_THAT(Logged(), testing::Not(testing::Contains(testing::AnyOf("notified", "failed"))));
        // The next round runs Lua code again and needs a new environment.
        Restart();
    }
}

// Adds a small release and a list downloader to the fixture, with the manifests read from local
// files instead of fetched.
class PackLists : public Transfers
{
protected:
    void StartList(const std::vector<std::string>& names)
    {
        // The manifests go beside `root` and not into it, so that the tree checks see just what
        // the list itself has written.
        WriteTree(folder / "manifests", release.Files());
        ASSERT_TRUE(list->Start(root, names,
                                Common::LoadResourcesManifestByPath(folder / "manifests/ResourcesManifest.cfg"),
                                Common::LoadMainManifestByPath(folder / "manifests/AssetBundle")));
    }

    // The last flag of `deep/b` has it served compressed, under its name plus `.7z`. It must be
    // declared before `list`, whose URL is built from it during construction.
    const TestRelease release{"farm", 1, {{"a", "aaaa"}, {"deep/b", body, true, true}, {"c", "cccc"}}};
    const Ref<AssetBundleDownloader> list = New<AssetBundleDownloader>(server.Url(release.PathOf("")));
};

TEST_F(PackLists, FetchInOrderUnpackAndGoOnAfterAnUnknownName)
{
    release.ServeOn(server);
    // `unknown` is in no manifest, and `a` appears twice but must be fetched once.
    StartList({"a", "unknown", "deep/b", "a", "c"});
    ASSERT_TRUE(StepUntil([&] { return list->IsDone(); }));

    EXPECT_THAT(server.TakeRequestedPaths(),
                ElementsAre(release.PathOf("a"), release.PathOf("deep/b.7z"), release.PathOf("c")));
    EXPECT_TRUE(ReadTree(root) == (FileTree{{"a", "aaaa"}, {"deep/b", body}, {"c", "cccc"}}));
    EXPECT_THAT(list->CompleteDownloads(), ElementsAre("a", "deep/b", "c"));
    EXPECT_THAT(list->FailedDownloads(), ElementsAre("unknown"));
    EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("AssetBundleName is invalid. ->unknown")));
    // One bad name marks the whole list as failed although the packs after it were installed.
    EXPECT_EQ(list->ErrorCode(), emErrorCode::DownloadFailed);
    // Sizes are those sent over the wire: 4 bytes each for `a` and `c`, plus `deep/b` in its
    // compressed form. The unknown name adds nothing to either size.
    EXPECT_EQ(list->CompletedSize(), 8 + std::ssize(LzmaCompress(body)));
    EXPECT_EQ(list->TotalSize(), list->CompletedSize());
}

TEST_F(PackLists, RefuseACompressedPackThatIsNotTheRightOne)
{
    release.ServeOn(server);
    // The first is no archive at all, the second breaks off after 1500 bytes, and the third
    // unpacks without trouble but into the wrong content, so unpacking alone is not proof enough.
    for (const std::string& packed :
         {std::string("rubbish"), LzmaCompress(body).substr(0, 1500), LzmaCompress("other")})
    {
        WriteFile(root + "/deep/b", "old");
        server.Serve(release.PathOf("deep/b.7z"), packed);
        StartList({"deep/b", "c"});
        ASSERT_TRUE(StepUntil([&] { return list->IsDone(); }));

        EXPECT_THAT(list->FailedDownloads(), ElementsAre("deep/b"));
        // The old pack survives, no archive or half-unpacked file stays beside it, and the list
        // still goes on to `c`.
        EXPECT_EQ(ReadTree(root), (FileTree{{"deep/b", "old"}, {"c", "cccc"}}));
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("deep/b.7z      <----DownloadError")));
    }
}

TEST_F(PackLists, RefuseAPackWithTwoEntriesThatOnlyLetterCaseTellsApart)
{
    const std::string twins = BuildPack({{"GameMain.lua.txt", "right"}, {"gamemain.lua.txt", "wrong"}});
    // Has the same name and version as the fixture's release, so the URL that `list` already holds
    // fits it too. The twins are sent once plain and once compressed, because both ways must
    // refuse them.
    const TestRelease served{"farm", 1, {{"a", twins}, {"deep/b", twins, true, true}, {"c", "cccc"}}};
    served.ServeOn(server);
    // StartList would write the manifests of the fixture's release, whose digests belong to other
    // packs.
    WriteTree(folder / "manifests", served.Files());
    WriteTree(root, {{"a", "old"}, {"deep/b", "old"}});
    ASSERT_TRUE(list->Start(root, {"a", "deep/b", "c"},
                            Common::LoadResourcesManifestByPath(folder / "manifests/ResourcesManifest.cfg"),
                            Common::LoadMainManifestByPath(folder / "manifests/AssetBundle")));
    ASSERT_TRUE(StepUntil([&] { return list->IsDone(); }));

    EXPECT_THAT(list->FailedDownloads(), ElementsAre("a", "deep/b"));
    EXPECT_EQ(ReadTree(root), (FileTree{{"a", "old"}, {"deep/b", "old"}, {"c", "cccc"}}));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("differs from another entry only in letter case")));
}

TEST_F(PackLists, CountWhatAnEarlierAttemptLeftAsSoonAsTheyGoOnFromIt)
{
    release.ServeOn(server);
    const std::string path = release.PathOf("deep/b.7z");
    // The first attempt keeps half, and the second stalls halfway through the rest. If the archive
    // had 2000 bytes, 1000 would be kept and the count would rest at 1000 + 500 = 1500.
    const std::int64_t packed = std::ssize(LzmaCompress(body)), kept = packed / 2;
    server.SetFault(path, Fault::CutBody);
    StartList({"deep/b"});
    ASSERT_TRUE(StepUntil([&] { return list->IsDone(); }));
    TakeErrors();

    server.SetFault(path, Fault::StallBody);
    StartList({"deep/b"});
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
    // Unlike a single FileDownload, the list counts kept bytes as completed; otherwise its
    // progress would fall back on every retry.
    EXPECT_TRUE(StepUntil([&] { return list->CompletedSize() == kept + (packed - kept) / 2; }))
        << list->CompletedSize();

    server.SetFault(path, Fault::None);
    ASSERT_TRUE(StepUntil([&] { return list->IsDone(); }));
    EXPECT_FALSE(list->IsFailed());
    // The kept half must be counted once, both here and in the total.
    EXPECT_EQ(list->CompletedSize(), packed);
    EXPECT_EQ(list->TotalSize(), packed);
}

TEST_F(PackLists, ServeAScriptThatPolls)
{
    release.ServeOn(server);
    WriteTree(folder / "manifests", release.Files());
    SetLuaGlobal("url", server.Url(release.PathOf("")));
    SetLuaGlobal("root", root);
    SetLuaGlobal("manifests", folder / "manifests");
    RunLua(R"lua(
        list = AssetBundleDownloader(url, AssetBundleDownloader.CONCURRENCE_DOWNLOAD_NUMBER)
        assert(list:Start(root, {"a", "deep/b"}, Common.LoadResourcesManifestByPath(manifests .. "/ResourcesManifest.cfg"),
                          Common.LoadMainManifestByPath(manifests .. "/AssetBundle")))
    )lua");
    ASSERT_TRUE(StepUntil([&] { return EvalLua<bool>("list.IsDone"); }));

    EXPECT_TRUE(EvalLua<bool>("not list.IsFailed and #list.ImcompleteDownloads == 0 and #list.FailedDownloads == 0"));
    // The joined string checks the order of completion as well as the names.
    EXPECT_EQ(EvalLua<std::string>("table.concat(list.CompleteDownloads, ',')"), "a,deep/b");
    EXPECT_TRUE(ReadTree(root) == (FileTree{{"a", "aaaa"}, {"deep/b", body}}));
}

TEST_F(PackLists, StartNoFurtherPackAfterACancel)
{
    release.ServeOn(server);
    server.SetFault(release.PathOf("a"), Fault::StallBody);
    StartList({"a", "c"});
    // `a` must be under way and `c` still waiting when the cancel comes.
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));

    list->Cancel();
    EXPECT_TRUE(list->IsDone());
    EXPECT_TRUE(list->IsFailed());
    // The pack that was interrupted is not listed here, just the one that never started.
    EXPECT_THAT(list->ImcompleteDownloads(), ElementsAre("c"));
    TakeErrors();
}
} // namespace
