#pragma once
// Gives a new control the name the interface-language files know it by.

#include <QLatin1String>

namespace lex {

template <typename T> T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

} // namespace lex
