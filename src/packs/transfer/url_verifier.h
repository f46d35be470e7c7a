#pragma once

#include <string>
#include <vector>

namespace URLVerifier
{
/// Chooses the address to download from: the first of the group, without asking any server. Empty when there is none.
inline std::string Choose(const std::vector<std::string>& url_group)
{
    return url_group.empty() ? std::string() : url_group.front();
}
} // namespace URLVerifier
