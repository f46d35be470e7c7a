#include "core/files/file_paths.h"

#include "core/java_calls.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

#include <unordered_set>

namespace QZUtils
{
namespace
{
constexpr int MostDigits = 99;
constexpr int MostFileNames = 1'000'000;
constexpr std::string_view MetaSuffix = ".meta";

struct Listing
{
    std::vector<std::string> s_filePaths;
    /// The real paths of the folders listed so far by this call: a link back up the tree must not be walked again.
    std::unordered_set<std::string> listedFolders;
};

std::string Padded(int number, int minDigits)
{
    if (minDigits < 0 || minDigits > MostDigits)
        throw FormatError(fmt::format("From 0 to {} digits expected, got {}", MostDigits, minDigits));
    return fmt::format("{:0{}}", number, minDigits + (number < 0));
}

std::string WithNumber(std::string_view pattern, int number)
{
    std::string text;
    for (std::string_view rest = pattern; !rest.empty();)
    {
        std::size_t used = 1;
        if (rest.starts_with("{{") || rest.starts_with("}}"))
        {
            text += rest.front();
            used = 2;
        }
        else if ((rest.starts_with("{0}") || rest.starts_with("{0:D")) && Contains(rest, "}"))
        {
            used = rest.find('}') + 1;
            const std::size_t digitsAt = std::string_view("{0:D").size();
            text += Padded(number, used > digitsAt + 1 ? ParseInt(rest.substr(digitsAt, used - digitsAt - 1)) : 0);
        }
        else if (rest.front() == '{' || rest.front() == '}')
            throw FormatError(fmt::format("A stray brace in \"{}\"", pattern));
        else
            text += rest.front();
        rest.remove_prefix(used);
    }
    return text;
}

bool IsDirTestPassed(const std::string& dir, const std::vector<std::string>& excludeDir)
{
    return std::ranges::none_of(excludeDir, [&](const std::string& ending) { return dir.ends_with(ending); });
}

void RecursionDirToFilePaths(const std::string& rootDir, bool needMeta, const std::vector<std::string>& excludeDir)
{
    if (!FolderExists(rootDir) || !IsDirTestPassed(rootDir, excludeDir) ||
        !State<Listing>().listedFolders.insert(RealPathOf(rootDir)).second)
        return;

    const std::string prefix = rootDir.ends_with('/') ? rootDir : rootDir + "/";
    for (const std::string& name : ListFiles(rootDir))
    {
        const std::string path = prefix + name;
        if (needMeta ? !FolderExists(ReplaceAll(path, MetaSuffix, "")) : !path.ends_with(MetaSuffix))
            State<Listing>().s_filePaths.push_back(path);
    }
    for (const std::string& name : ListFolders(rootDir))
        RecursionDirToFilePaths(prefix + name, needMeta, excludeDir);
}
} // namespace

std::string GetWritableFolderPath(const std::string& folder)
{
    if (!StaysInside(folder))
        throw ArgumentError(fmt::format("\"{}\" is not a folder inside the data folder", folder));
    const std::string path = Engine::Current().DataFolder() + "/" + folder;
    CreateFolder(path);
    return path;
}

std::string GetCachesFolderPath(const std::string& folder)
{
    return GetWritableFolderPath(folder);
}

std::optional<std::string> GetTemporaryFolderPath()
{
    return CallAction_Retstr(ACTION_RETSTR_TEMPORARY_PATH, "");
}

std::string TemporaryFilePath(const std::string& name)
{
    const std::string folder = GetTemporaryFolderPath().value_or("");
    if (folder.empty())
        throw IoError("There is no temporary folder for " + name);
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string CreateFileName(std::string_view path, int no, std::string_view suffix, int minDigits)
{
    return WithNumber(path, no) + Padded(no, minDigits) + WithNumber(suffix, no);
}

Ref<TQFramework::BetterList<std::string>> CreateFileList(std::string_view path, int count, std::string_view suffix,
                                                         int startNo, int minDigits)
{
    const std::int64_t total = std::int64_t{count} - startNo + 1;
    if (total > MostFileNames)
        throw RangeError(fmt::format("{} file names are too many", total));

    const auto names = New<TQFramework::BetterList<std::string>>();
    for (int i = 0; i < total; ++i)
        names->Add(CreateFileName(path, startNo + i, suffix, minDigits));
    return names;
}

const std::vector<std::string>& QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                                  const std::vector<std::string>& excludeDir)
{
    State<Listing>().s_filePaths.clear();
    RecursionDirToFilePaths(rootDir, needMeta, excludeDir);
    State<Listing>().listedFolders.clear();
    return State<Listing>().s_filePaths;
}
} // namespace QZUtils

void DescribeFilePaths(Registry& types)
{
    using namespace QZUtils;
    types.Statics("QZUtils")
        .Constant("ACTION_RETSTR_TEMPORARY_PATH", ACTION_RETSTR_TEMPORARY_PATH)
        .Static("GetWritableFolderPath", &GetWritableFolderPath)
        .Static("GetCachesFolderPath", &GetCachesFolderPath)
        .Static("GetTemporaryFolderPath", &GetTemporaryFolderPath)
        .Static("CreateFileName", &CreateFileName)
        .Static("CreateFileList", &CreateFileList)
        .Static("QueryAllFilePaths", &QueryAllFilePaths);
}
