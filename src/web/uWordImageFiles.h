#pragma once
// The picture files of words: the image directory and one JPEG file per
// word and slot, "<directory><first letter>/<word>_<slot>.jpg". No widgets.

#include <QString>

class QImage;

namespace lex {

// Whether a word may name picture files: not empty, no path separator
// ("/", "\" or ":"), no "..", and no leading dot.
bool IsSafeImageWord(const QString &word);

// The folder all picture files live under, ending in "/": the setting when
// it names an existing folder, else "WordImage/" in the program's folder,
// which the setting then takes so that it is written back.
QString ResolveImageDirectory(QString &setting, const QString &programFolder);

// The slot file of a word (slot 1 to 4); empty when the word may not name
// a file (see IsSafeImageWord) or the slot is out of range.
QString WordImagePath(const QString &imageDirectory, const QString &word, int slot);

// The slot a new picture of the word goes to when only its files are
// known: the first slot (1 to 4) without a file, else slot 4. 0 when the
// word may not name a file.
int FreeSlotFile(const QString &imageDirectory, const QString &word);

// Copies a ".jpg" source over the slot file, making its folder first.
// False when the source is not a ".jpg" or the copy failed.
bool CopyJpegToSlot(const QString &imageDirectory, const QString &word, int slot, const QString &source);

// Writes the picture as JPEG to the slot file, making its folder first;
// transparency is laid on white.
bool StoreImageInSlot(const QString &imageDirectory, const QString &word, int slot, const QImage &picture);

// Deletes the slot file; a missing file is no error.
void DeleteSlotFile(const QString &imageDirectory, const QString &word, int slot);

// Exchanges the files of two slots through a temporary name beside them;
// each rename runs only when its source exists, so a file moved onto an
// empty slot just changes its number.
void SwapSlotFiles(const QString &imageDirectory, const QString &word, int a, int b);

} // namespace lex
