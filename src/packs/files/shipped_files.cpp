/*
 * Copies single files as routines, from a path or a URL to a path. StartCopyInitialFile works out
 * both names and hands over to StartCopyFile, which passes on to CopyStreamingAssetsToFile, where
 * the copy is made.
 */
#include "packs/files/shipped_files.h"

#include "packs/files/pack_layout.h"
#include "packs/files/reported.h"
#include "platform/base/files.h"
#include "platform/net/web_request.h"
#include "platform/reflect/registry.h"

Routine FileHelper::CopyStreamingAssetsToFile(std::string src, std::string dest, Callback<void()> onFailure)
{
    // Stays false on a failed request as well as on a failed write, so both end in the one call of
    // onFailure below.
    bool copied = false;
    if (Contains(src, "://"))
    {
        // The whole body is held in memory before it is written, and dest is not touched if the
        // request fails.
        const Ref<WebRequest> request = New<WebRequest>(src);
        co_await request;
        if (const auto& failure = request->Failure())
            Log::Warning(fmt::format("{}:{} src:{} dest:{}", *failure, request->Url(), src, dest));
        else
            copied = Reported({}, [&] { WriteFile(dest, request->Body()); });
    }
    else
        copied = Reported({}, [&] { ::CopyFile(src, dest); });

    if (!copied)
        onFailure();
    co_await NextFrame();
}

Routine Common::StartCopyFile(std::string str, std::string dest, Callback<void()> onFailure)
{
    return FileHelper::CopyStreamingAssetsToFile(std::move(str), std::move(dest), std::move(onFailure));
}

Routine Common::StartCopyInitialFile(std::string local_name, std::string gameName, Callback<void()> onFailure)
{
    std::string shipped, installed;
    // Building a name can throw. Catching that here turns it into a call of onFailure instead of
    // an exception out of the routine.
    const bool named = Reported({}, [&] {
        shipped = GetInitialFileFullName(local_name, gameName);
        installed = GetFileFullName(local_name, gameName);
    });

    if (named)
        co_await StartCopyFile(shipped, installed, onFailure);
    else
        onFailure();
}

void Common::DescribeShippedFiles(Registry& types)
{
    types.Statics("FileHelper").Static("CopyStreamingAssetsToFile", &FileHelper::CopyStreamingAssetsToFile);
    types.Statics("Common")
        .Static("StartCopyFile", &StartCopyFile)
        .Static("StartCopyInitialFile", &StartCopyInitialFile);
}
