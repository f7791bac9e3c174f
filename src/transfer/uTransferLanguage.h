#pragma once
// The interface language of Lexmigrate: the one Lexomancer is set to.
// Lexmigrate keeps no settings of its own; it reads CurrentLanguage from
// the settings file Lexomancer reads, and its texts from the language
// folders beside its own program file.

#include <QString>

namespace lex::transfer {

// The settings file Lexomancer reads: Lexomancer.Ini in the program's
// folder when the learner may write there; else the one in the learner's
// own folder (uUserFolder.h), or, before Lexomancer has made that, the
// installed one its first start copies.
QString lexomancerSettingsPath(const QString &programFolder, bool writable, const QString &userFolder);

// CurrentLanguage of that file. Before Lexomancer's first start (RunTimes
// 0, or no file) it is the language Lexomancer's first start picks: the
// language folder named after the system's language, when there is one.
QString lexomancerLanguage(const QString &programFolder, bool writable, const QString &userFolder,
                           const QString &systemLanguageName);

} // namespace lex::transfer
