#include "core/core_types.h"

#include "core/crypt/crypt_jobs.h"
#include "core/hierarchy_paths.h"
#include "core/java_calls.h"
#include "core/mono_singleton.h"
#include "core/settings.h"

void DescribeCoreTypes(Registry& types)
{
    Extensions::Describe(types);
    QZUtils::DescribeJavaCalls(types);
    SettingAsset::Describe(types);
    SettingReader::Describe(types);
    SingletonComponent::Describe(types);
    TOLVO::CryptUtils::DescribeJobs(types);
}
