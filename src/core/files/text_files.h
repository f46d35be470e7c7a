#pragma once

#include "platform/base/encoding.h"
#include "platform/base/variant.h"

#include <optional>
#include <vector>

class Registry;

namespace QZUtils
{
/// A file that is missing is an `IoError`. A URL blocks for up to 10 seconds and gives whatever body came, or nothing
/// after a time-out. A byte-order mark overrules `encoding`.
std::string ReadFileAllText(const std::string& fullPath, Encoding encoding = Encoding::UTF8);

/// For these, a relative `path` lies in the shipped data folder.
std::string ReadStreamingAssetsFileAllText(const std::string& path);

/// The root of a property list, which must be a dictionary or an array; see `ParsePropertyList`.
Variant ReadStreamingAssetsPlist(const std::string& path);
Variant ReadStreamingAssetsPlistArray(const std::string& path);

/// Follows the keys through nested dictionaries or tables; null at a missing key. Throws `TypeError` for a step into
/// anything else.
Variant ReadDictObjectByKeys(const Variant& o, const std::vector<std::string>& keys);

/// The same, and `TypeError` for a value of another type. Only a text may be missing.
std::optional<std::string> ReadDictStringByKeys(const Variant& o, const std::vector<std::string>& keys);
float ReadDictFloatByKeys(const Variant& o, const std::vector<std::string>& keys);
int ReadDictIntByKeys(const Variant& o, const std::vector<std::string>& keys);
} // namespace QZUtils

void DescribeTextFiles(Registry& types);
