#pragma once
// Writing a whole file so that it is either all there or the old file
// stays as it was. QSaveFile::commit() alone can report success after a
// buffered write failed (a full disk leaves an empty file in place), so
// every byte is checked on its way to the disk before the new file takes
// the old one's place.

#include <QByteArray>
#include <QString>

namespace lex {

// False, with the file's name and the system's reason in *error, when the
// file could not be written; nothing of the attempt is left behind then.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace lex
