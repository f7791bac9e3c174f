#pragma once
// A window's control found by the name the interface-language files know
// it by; a test fails when there is none.

#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

namespace lex::test {

template <typename T = QWidget> T *control(const QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no control named " << name;
    return found;
}

} // namespace lex::test
using lex::test::control;
