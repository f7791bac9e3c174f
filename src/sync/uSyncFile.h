#pragma once
// A device's sync file: read whole, or skipped whole with the reason; and
// written only by its own device, whole, so that a sync engine never sees
// half a file (the old entries stay as they were and new ones follow).

#include "sync/uSyncEntry.h"

#include <QList>
#include <QString>

namespace lex::sync {

QString SyncFileName(const QString &device);

struct TDeviceLog {
    THeader header;
    QList<TEntry> entries; // in the order of their seq, which rises
};

struct TReadResult {
    bool ok = false;
    bool newerFormat = false; // written by a later Lexomancer
    TDeviceLog log;
    QString problem; // why it was skipped: names the file, and the line
};

// A file whose name is not its device's, with a line that is not a whole
// entry (a cut or damaged file), or with entries out of order is skipped.
TReadResult ReadDeviceFile(const QString &path);

// Writes the device's file: what it holds and the new entries after it.
// The entries continue the file's seq. False, with the reason, when it
// could not be written; the file then is as it was.
bool AppendToDeviceFile(const QString &folder, const THeader &header, const QList<TEntry> &entries,
                        QString *error = nullptr);

} // namespace lex::sync
