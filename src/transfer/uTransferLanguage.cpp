/*
 * Finds the settings file Lexomancer itself would read and takes the interface language from it.
 * When the settings record no run yet (RunTimes 0), it uses the language Lexomancer's first start
 * would choose.
 */
#include "transfer/uTransferLanguage.h"

#include "language/uLanguage.h"
#include "language/uTexts.h"
#include "settings/uHandleIni.h"
#include "settings/uSettings.h"

#include <QDir>
#include <QFileInfo>

namespace lex::transfer {

namespace {
const QString kSettingsFile = QStringLiteral("Lexomancer.Ini");
}

QString lexomancerSettingsPath(const QString &programFolder, bool writable, const QString &userFolder)
{
    const QString installed = QDir(programFolder).filePath(kSettingsFile);
    if (writable || userFolder.isEmpty())
        return installed;
    const QString learners = QDir(userFolder).filePath(kSettingsFile);
    // The learner's copy is used only once it exists as a file; until then the installed path is
    // returned, even if that file is missing too.
    return QFileInfo(learners).isFile() ? learners : installed;
}

QString lexomancerLanguage(const QString &programFolder, bool writable, const QString &userFolder,
                           const QString &systemLanguageName)
{
    TSettings settings;
    // An unreadable file leaves the defaults: Lexmigrate then speaks as a
    // first start would.
    ReadSettings(lexomancerSettingsPath(programFolder, writable, userFolder), settings);
    if (settings.RunTimes == 0)
        return FirstStartLanguage(ListLanguages(programFolder), systemLanguageName, settings.CurrentLanguage);
    return settings.CurrentLanguage;
}

} // namespace lex::transfer
