/*
 * Runs web requests against files and a local test server that can misbehave on demand. Most tests
 * go through Get, which blocks until the request is done; those on aborting, releasing and scripts
 * step the engine instead while the transfer goes on.
 */
#include "platform/base/files.h"
#include "platform/net/web_request.h"
#include "support/engine_test.h"
#include "support/test_server.h"

using testing::HasSubstr;
using testing::Optional;

class WebRequests : public EngineTest
{
protected:
    // Returns failed requests as well, so callers look at Failure or Body themselves. The wait of
    // 60 is a limit for the test, apart from the request's own timeout.
    Ref<WebRequest> Get(const std::string& url, float timeout = 0)
    {
        const auto request = New<WebRequest>(url, timeout);
        EXPECT_TRUE(request->BlockUntilDone(60));
        return request;
    }

    TestServer server;
};

TEST_F(WebRequests, ReadFilesAndFollowRedirects)
{
    // Space, percent and hash have a meaning in URLs, yet here they are part of the file's name
    // and are passed unescaped.
    WriteFile(folder / "a 100% #1", "from disk");
    EXPECT_EQ(Get("file://" + folder / "a 100% #1")->Body(), "from disk");

    server.Serve("/小 猫", "from afar");
    // With this fault the body is the address to go to, so the status checked below is that of
    // "/empty".
    server.Serve("/moved", server.Url("/empty"), Fault::RedirectsToTheBody);
    server.Serve("/empty", "");
    EXPECT_EQ(Get(server.Url("/小 猫?v=1 beta"))->Body(), "from afar");
    EXPECT_EQ(Get(server.Url("/moved"))->Status(), 200);
}

TEST_F(WebRequests, SayWhyTheyFailed)
{
    WriteFile(folder / "secret", "secret");
    TestServer stranger(TestServer::Scheme::HttpsSelfSigned);
    stranger.Serve("/file", "secret");
    server.Serve("/cut", "a long body", Fault::CutBody);
    server.Serve("/to-disk", "file://" + folder / "secret", Fault::RedirectsToTheBody);
    server.Serve("/circle", server.Url("/circle"), Fault::RedirectsToTheBody);

    // Pairs a URL with a part of the expected reason. The path "/missing" is never served, and
    // "/dev/zero" exists on Unix but has no end, so reading it like a file would not finish.
    const std::pair<std::string, std::string> cases[] = {
        {server.Url("/missing"), "404"},
        {server.Url("/cut"), "remaining"},
        {server.Url("/to-disk"), "not supported"},
        {server.Url("/circle"), "redirects"},
        {stranger.Url("/file"), "certificate"},
        {"ftp://127.0.0.1/file", "expected"},
        {"", "expected"},
        {"file://" + folder / "missing", "no such file"},
        {"file:///dev/zero", "no such file"},
    };
    for (const auto& [url, reason] : cases)
    {
        const auto request = Get(url);
        EXPECT_THAT(request->Failure(), Optional(HasSubstr(reason))) << url;
        // Holds for the redirect to disk and the self-signed server, where a body would mean that
        // the refusal came too late.
        EXPECT_NE(request->Body(), "secret");
    }
}

TEST_F(WebRequests, EndOnASilentServerByTimeOutAbortOrRelease)
{
    server.Serve("/slow", "a long body", Fault::StallBody);
    const auto aborted = New<WebRequest>(server.Url("/slow"));
    auto released = New<WebRequest>(server.Url("/slow"));
    // Both transfers must be under way, or the release and the abort would meet requests that have
    // not reached the server.
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 2; }));
    EXPECT_FALSE(aborted->IsDone());

    // Drops the test's only reference in mid-transfer.
    released = nullptr;
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_THAT(aborted->Failure(), Optional(HasSubstr("aborted")));
    EXPECT_THAT(Get(server.Url("/slow"), 0.05f)->Failure(), Optional(testing::ContainsRegex("time")));
}

TEST_F(WebRequests, CanBeMadeByScripts)
{
    // The body is a three-byte UTF-8 byte order mark and five letters: bytes keeps all 8, while
    // text begins after the mark.
    server.Serve("/note", "\xEF\xBB\xBFhello");
    SetLuaGlobal("url", server.Url("/note"));
    RunLua("request = WebRequest(url)");
    ASSERT_TRUE(StepUntil([&] { return EvalLua<bool>("request.isDone"); }));
    RunLua("assert(request.text == 'hello' and #request.bytes == 8 and request.error == nil)");
}
