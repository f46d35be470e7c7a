#include "core/first_run.h"

#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

bool QZUtils::IsFirstRunAfterInstall()
{
    return Engine::Current().Store().GetInt(FirstRunKey, 1) == 1;
}

void DescribeFirstRun(Registry& types)
{
    types.Statics("QZUtils").Static("IsFirstRunAfterInstall", &QZUtils::IsFirstRunAfterInstall);
}
