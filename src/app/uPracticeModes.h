#pragma once
// The practice modes of the main window, in the order of their tabs. A
// mode is its TPracticeMode (src/study), its TPracticePage (src/app) and
// one line in makePracticePages.

#include "app/uPracticePage.h"

#include <QList>

namespace lex {

// Each mode's page, on the tab the context gives for the mode's name; the
// pages belong to their tabs.
QList<TPracticePage *> makePracticePages(const TPracticeContext &context);

// The English caption of a mode's tab, before the language files name it.
QString PracticeCaption(const QString &mode);

} // namespace lex
