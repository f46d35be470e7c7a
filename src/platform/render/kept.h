#pragma once

#include "platform/base/object.h"

/// The object in `slot`, made first when it is missing: also after a script has destroyed it.
template <class T, class Make>
const Ref<T>& Kept(Ref<T>& slot, Make make)
{
    if (!slot)
        slot = make();
    return slot;
}
