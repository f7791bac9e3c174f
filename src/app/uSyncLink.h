#pragma once
// The study window's link to the sync folder: the installation joins when
// the learner chooses a folder, tells its sync book of every write, keeps
// its device file up to date a moment after each write, and runs a merge
// round at start, when a set is opened or closed, when another device's
// file changes and at exit, but never while a dialog waits for the learner.

#include "sync/uSyncRound.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace lex {

class TWord_DM;
namespace sync {
class TSyncBook;
}

class TSyncLink : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> busy;                     // a dialog waits for the learner
        std::function<void()> refresh;                  // the open set shows what changed
        std::function<void(const QString &)> tell;      // a short note for the learner
        std::function<QString(const char *)> text;      // a text in the interface language
    };
    TSyncLink(TWord_DM &dm, Hooks hooks, QObject *parent = nullptr);
    ~TSyncLink() override;

    // Syncs through the folder from now on (empty: sync is off). False,
    // with the reason, when the folder cannot be used; sync is off then.
    bool setFolder(const QString &folder, QString *error = nullptr);
    QString folder() const { return m_folder; }
    bool isOn() const { return m_book != nullptr; }

    // A round now, or as soon as no dialog waits.
    void round();
    // What waits is written, the device file brought up to date and a last
    // round run: at exit.
    void finish();
    const sync::TRoundResult &lastRound() const { return m_last; }

private:
    void stop();
    void roundSoon();
    void writeDeviceFile();
    void watch();

    TWord_DM &m_dm;
    Hooks m_hooks;
    QString m_folder;
    std::unique_ptr<sync::TSyncBook> m_book;
    QFileSystemWatcher m_watcher;
    QTimer m_soon;  // a round shortly after a file changed
    QTimer m_write; // the device file a moment after a write
    sync::TRoundResult m_last;
    QStringList m_told; // files already named as skipped
};

} // namespace lex
