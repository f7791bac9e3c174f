#include "uStartup.h"

#include "uLanguage.h"

#include <QDir>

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
    m_dm = std::make_unique<TWord_DM>(where.programFile);
    m_main = std::make_unique<TMain_Frm>(*m_dm, m_settings, where.folder, desktop, *sound, *speech);
    m_selectWords = std::make_unique<TSelectWords_Frm>(
        where.folder, m_settings.ListSet, [&desktop](const QUrl &url) { desktop.openUrl(url); },
        m_main.get());
    // The dialog takes its language once, before the learner's list names.
    if (LanguageAppliesAtStart(m_settings.CurrentLanguage))
        ApplyLanguage(m_selectWords.get(), where.folder, m_settings.CurrentLanguage, QStringLiteral("SelectWords_Frm"));
    m_selectWords->setUserListNames(m_settings.UserListNames);
    m_main->setSelectWordsDialog(m_selectWords.get());
}

TProgram::~TProgram()
{
    // Freed in the reverse order of creation.
    m_selectWords.reset();
    m_main.reset();
    m_dm.reset();
}

} // namespace lex
