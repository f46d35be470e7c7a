/*
 * Picks the first URL of a group as soon as it is started, and lets scripts read it and poll for
 * the end.
 */
#include "packs/transfer/url_verifier.h"

#include "platform/reflect/registry.h"

void URLVerifier::Describe(Registry& types)
{
    types.Class<URLVerifier>("URLVerifier")
        .Constructor<std::vector<std::string>>()
        .Property("IsDone", &URLVerifier::IsDone)
        .Property("URL", &URLVerifier::URL)
        .Method("Start", &URLVerifier::Start)
        .Method("Abort", &URLVerifier::Abort);
}

void URLVerifier::Start()
{
    if (!url_group_.empty())
        url = Choose(url_group_);
    done = true;
}

void URLVerifier::Abort()
{
    // Sets `done` as well, so a polling script stops waiting.
    url.reset();
    done = true;
}
