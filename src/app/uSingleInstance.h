#pragma once
// One Lexomancer at a time on a program folder: a second window on the
// same word database would count showings twice and overwrite levels. The
// first program holds the folder's own lock file (data/uFolderLock.h),
// which a program started in any environment sees, and a lock in the
// user's runtime folder, which also stands alone where the folder takes no
// lock file (a read-only one). It listens for a second program, which asks
// it to come to the front instead of opening the words again.

#include "data/uFolderLock.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace lex {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: the program folder; lockFolder: where the runtime lock lives
    // (the user's runtime folder when empty).
    explicit TSingleInstance(const QString &folder, const QString &lockFolder = QString());
    ~TSingleInstance() override;

    // True when this program is the only one on the folder, and from now on
    // holds it; false when another one does.
    bool claim();
    // Asks the program that holds the folder to show its window; false
    // when it could not be reached.
    bool askOtherToShow();

    // What to do when a second program asks this one to show itself.
    std::function<void()> onShowRequested;

private:
    QString m_name; // the folder's key
    TFolderLock m_folderLock;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace lex
