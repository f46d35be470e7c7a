#pragma once

#include "platform/base/object.h"

#include <optional>
#include <string>
#include <vector>

class Registry;

/// Chooses the address to download from: the first of the group, without asking any server. Choosing takes no time,
/// so it needs no thread of its own; a script still polls `IsDone` as for the other transfers.
class URLVerifier final : public Object
{
public:
    static void Describe(Registry& types);

    /// Empty when there is none.
    static std::string Choose(const std::vector<std::string>& url_group)
    {
        return url_group.empty() ? std::string() : url_group.front();
    }

    explicit URLVerifier(std::vector<std::string> url_group) : url_group_(std::move(url_group)) {}

    void Start();
    void Abort();

    bool IsDone() const { return done; }

    /// Nothing before `Start`, after `Abort`, and for an empty group.
    const std::optional<std::string>& URL() const { return url; }

private:
    std::vector<std::string> url_group_;
    std::optional<std::string> url;
    bool done = false;
};
