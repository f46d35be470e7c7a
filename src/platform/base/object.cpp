#include "platform/base/object.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

void Object::ThrowDestroyed() const
{
    throw NullReferenceError(fmt::format("The {} has been destroyed", ReadableName(typeid(*this))));
}

void RefBase::ThrowNull(const std::type_info& type)
{
    throw NullReferenceError(fmt::format("{} expected, got nothing", ReadableName(type)));
}
