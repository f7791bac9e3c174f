#include "app/uStartup.h"
#include "data/uRecoveryFile.h"

#include "settings/uHandleIni.h"
#include "sync/uSyncBook.h"
#include "language/uLanguage.h"
#include "language/uTexts.h"
#include "wordsets/uWordListCounts.h"

#include <QDir>
#include <QFileInfo>

namespace lex {

TProgram::TProgram(const ProgramLocation &where, TDesktop &desktop, TSoundPlayer *sound, TSpeech *speech)
{
    if (!speech) {
        m_ownSpeech = std::make_unique<TSystemSpeech>();
        speech = m_ownSpeech.get();
    }
    if (!sound) {
        m_ownSound = std::make_unique<TMediaSoundPlayer>();
        sound = m_ownSound.get();
    }
    QDir::setCurrent(where.folder);
    // The settings come first: every page takes its settings when it is built.
    QString error;
    if (!ReadSettingsAtStart(QDir(where.folder).filePath(QStringLiteral("Lexomancer.Ini")), m_settings,
                             QLocale::system(), &error))
        desktop.showError(nullptr, error);
    // A first start speaks the system's language when a folder has it.
    if (m_settings.RunTimes == 1)
        m_settings.CurrentLanguage = FirstStartLanguage(
            ListLanguages(where.folder), QLocale::languageToString(QLocale::system().language()),
            m_settings.CurrentLanguage);
    m_dm = std::make_unique<TWord_DM>(where.programFile);
    // What the last run could not write is written before anything else,
    // and recorded for the other computers as that run would have.
    std::unique_ptr<sync::TSyncBook> book;
    if (!m_settings.SyncFolder.trimmed().isEmpty() && QFileInfo::exists(recoveryPathFor(m_dm->databasePath()))) {
        try {
            book = std::make_unique<sync::TSyncBook>(m_dm->connection().open());
            m_dm->studyLog().setSink(book.get());
        } catch (const DbError &) {
            // the recovery itself says what cannot be written
        }
    }
    const TUnsavedRecovery recovered = ApplyRecoveryFile(*m_dm);
    m_dm->studyLog().setSink(nullptr);
    if (recovered.found)
        (recovered.applied ? desktop.showInformation(nullptr, QStringLiteral("Lexomancer"),
                                                     recoveryMessage(recovered, m_dm->databasePath()))
                           : desktop.showError(nullptr, recoveryMessage(recovered, m_dm->databasePath())));
    m_main = std::make_unique<TMain_Frm>(*m_dm, m_settings, where.folder, desktop, *sound, *speech);
    // The word-set dialog is made on its first use, which keeps it out of
    // the start-up time. It takes the interface language of that moment
    // before the learner's list names; the window changes it afterwards.
    m_main->setSelectWordsDialog([this, folder = where.folder, &desktop] {
        const QString language = m_settings.CurrentLanguage;
        m_selectWords = std::make_unique<TSelectWords_Frm>(
            folder, m_settings.ListSet, [&desktop](const QUrl &url) { desktop.openUrl(url); }, m_main.get());
        if (LanguageAppliesAtStart(language))
            ApplyLanguage(m_selectWords.get(), folder, language, QStringLiteral("SelectWords_Frm"));
        m_selectWords->setUserListNames(m_settings.UserListNames);
        m_selectWords->setWordCounter([this] { return countWordLists(m_dm->connection()); });
        return m_selectWords.get();
    });
}

TSelectWords_Frm &TProgram::selectWords() { return *m_main->selectWordsDialog(); }

TProgram::~TProgram()
{
    // Freed in the reverse order of creation.
    m_selectWords.reset();
    m_main.reset();
    m_dm.reset();
}

} // namespace lex
