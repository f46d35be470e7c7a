/*
 * Adds the networking types, here `WebRequest`, to a registry.
 */
#include "platform/net/net_types.h"

#include "platform/net/web_request.h"

void DescribeNetTypes(Registry& types)
{
    WebRequest::Describe(types);
}
