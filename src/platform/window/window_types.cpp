/*
 * Passes the registry on to Input, whose description it adds.
 */
#include "platform/window/window_types.h"

#include "platform/window/input.h"

void DescribeWindowTypes(Registry& types)
{
    Input::Describe(types);
}
