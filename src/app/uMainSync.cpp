// The study window's part in sync: the Settings tab's folder, the open set
// shown anew after a merge round, and the round's note in the status strip.

#include "app/uMain.h"
#include "app/uSettingsPage.h"
#include "app/uSyncLink.h"
#include "data/uWordDM.h"
#include "study/uStudySession.h"
#include "widgets/uDesktop.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace lex {

void TMain_Frm::StartSync()
{
    TSyncLink::Hooks hooks;
    hooks.busy = [] { return QApplication::activeModalWidget() != nullptr; };
    hooks.refresh = [this] { RefreshAfterSync(); };
    hooks.tell = [this](const QString &note) { ShowStatusNote(note); };
    hooks.text = [this](const char *key) { return m_texts(key); };
    m_sync = std::make_unique<TSyncLink>(m_dm, hooks);
    m_config->setSyncFolder(m_settings.SyncFolder);
    QString error;
    // A folder that is not there now (a drive not plugged in) leaves sync
    // off for this session; the setting stays.
    if (!m_sync->setFolder(m_settings.SyncFolder, &error))
        ShowStatusNote(error);
}

void TMain_Frm::ChangeSyncFolder(const QString &folder)
{
    QString error;
    if (!m_sync->setFolder(folder, &error)) {
        m_desktop.showError(this, error);
        m_config->setSyncFolder(m_sync->folder());
        return;
    }
    m_settings.SyncFolder = m_sync->folder();
    m_config->setSyncFolder(m_settings.SyncFolder);
}

void TMain_Frm::SyncFolder_BtnClick()
{
    const QString folder = m_desktop.chooseFolder(this, m_texts("SyncChooseFolder"), m_settings.SyncFolder);
    if (!folder.isEmpty())
        ChangeSyncFolder(folder);
}

void TMain_Frm::RefreshAfterSync()
{
    TDataSet *q = m_dm.Word_Q;
    if (!q->isOpen())
        return;
    TStudySession &s = session();
    const int at = q->recNo();
    {
        // Read again without showing a word: the one on show stays, and is
        // not counted again.
        const TStudySession::Walk walk(s);
        q->close();
        q->open();
        if (at > 0 && at <= q->recordCount())
            q->setRecNo(at);
    }
    ShowPosition();
    DrawWord();
    RefreshDetailText();
    UpdateLevelMarks();
}

void TMain_Frm::ShowStatusNote(const QString &note)
{
    auto *strip = static_cast<QLabel *>(PageBottom_Line);
    strip->setText(note);
    strip->setToolTip(note);
    if (!m_noteTimer) {
        m_noteTimer = new QTimer(this);
        m_noteTimer->setSingleShot(true);
        m_noteTimer->setInterval(20000);
        connect(m_noteTimer, &QTimer::timeout, this, [strip] { strip->clear(); });
    }
    m_noteTimer->start();
}

} // namespace lex
