#pragma once
// Gives a new control the name the interface-language files know it by.

#include <QLatin1String>
#include <QString>

namespace lex {

template <typename T> T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// A name made at run time (one per mode of a page shared by modes).
template <typename T> T *named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

} // namespace lex
