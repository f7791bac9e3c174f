/*
 * Keeps a word's four slots in memory and mirrors each change into the word's picture files
 * through the uWordImageFiles helpers. Whenever a slot's picture or source changes, notify passes
 * the slot number to the changed callback. readPicture decodes every picture, and a file that
 * decodes to a null image changes nothing. StoreImageForWord works only on the files of the word
 * it is given and leaves the shown slots alone.
 */
#include "web/uSaveWordImages.h"

#include "web/uWordImageFiles.h"

#include <QFileInfo>
#include <QImageReader>

namespace lex {

namespace {

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation recorded in the file, so a turned photo is shown upright.
    reader.setAutoTransform(true);
    // Slot files are JPEG whatever their reader guesses; cached files are
    // told apart by their content.
    reader.setDecideFormatFromContent(true);
    // Yields a null QImage when the file cannot be decoded, which every caller tests before
    // touching a slot.
    return reader.read();
}

} // namespace

TWordImageSlots::TWordImageSlots(QString imageDirectory) : m_directory(std::move(imageDirectory)) {}

const QImage &TWordImageSlots::picture(int n) const
{
    return slot(n).picture;
}

const QString &TWordImageSlots::source(int n) const
{
    return slot(n).source;
}

void TWordImageSlots::notify(int n)
{
    // With no callback set, slot changes go unreported.
    if (changed)
        changed(n);
}

void TWordImageSlots::ClearSlots()
{
    // Slots are numbered 1 to SlotCount; slot(n) reads index n - 1 through at(), which throws for
    // any other number.
    for (int n = 1; n <= SlotCount; ++n) {
        // Resets picture and source together, so a cleared slot cannot be reloaded.
        slot(n) = {};
        notify(n);
    }
}

void TWordImageSlots::LoadStoredImages(const QString &word)
{
    for (int n = 1; n <= SlotCount; ++n) {
        const QString path = WordImagePath(m_directory, word, n);
        // Slots are not cleared first: a slot without a readable stored file keeps what it held,
        // and no source is touched.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        const QImage picture = readPicture(path);
        if (picture.isNull())
            continue;
        slot(n).picture = picture;
        notify(n);
    }
}

void TWordImageSlots::storePicture(const QString &word, int n, const QString &file)
{
    // The file itself is kept when CopyJpegToSlot takes it; otherwise the decoded slot picture is
    // encoded through StoreImageInSlot.
    if (!CopyJpegToSlot(m_directory, word, n, file))
        StoreImageInSlot(m_directory, word, n, slot(n).picture);
}

int TWordImageSlots::ChooseImageFromCache(const QString &word, const QString &cachedFile)
{
    // When no slot is empty, slot SlotCount is replaced; with slots 1 and 3 filled the target is
    // 2.
    int target = SlotCount;
    for (int n = 1; n <= SlotCount; ++n) {
        if (isEmpty(n)) {
            target = n;
            break;
        }
    }
    // Decoded before any change, so an unreadable file returns 0 with every slot untouched.
    const QImage picture = readPicture(cachedFile);
    if (picture.isNull())
        return 0;
    slot(target) = {picture, cachedFile};
    notify(target);
    storePicture(word, target, cachedFile);
    return target;
}

int TWordImageSlots::StoreImageForWord(const QString &word, const QString &cachedFile) const
{
    // FreeSlotFile looks at the word's files on disk, not at the slots in memory; 0 means there is
    // no slot to use.
    const int target = FreeSlotFile(m_directory, word);
    if (target == 0)
        return 0;
    const QImage picture = readPicture(cachedFile);
    if (picture.isNull())
        return 0;
    // Copying the file is tried first, then writing the decoded picture; 0 only when both fail.
    if (CopyJpegToSlot(m_directory, word, target, cachedFile) ||
        StoreImageInSlot(m_directory, word, target, picture))
        return target;
    return 0;
}

TWordImageSlots::TReload TWordImageSlots::ReloadSlotFromCache(const QString &word, int n)
{
    // The source is empty after ClearSlots and for pictures loaded from the word's own files, and
    // those give NoSource.
    const QString file = source(n);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return TReload::NoSource;
    const QImage picture = readPicture(file);
    if (picture.isNull())
        return TReload::Unreadable;
    slot(n).picture = picture;
    notify(n);
    storePicture(word, n, file);
    return TReload::Reloaded;
}

void TWordImageSlots::SwapSlots(const QString &word, int a, int b)
{
    // A slot swapped with itself changes nothing and notifies nobody.
    if (a == b)
        return;
    // The files are swapped first, then pictures and sources move together and both slots are
    // notified.
    SwapSlotFiles(m_directory, word, a, b);
    std::swap(slot(a), slot(b));
    notify(a);
    notify(b);
}

bool TWordImageSlots::RemoveSlotImage(const QString &word, int n)
{
    if (isEmpty(n))
        return false;
    // Only the picture goes; the source stays so that ReloadSlotFromCache can bring the slot back.
    slot(n).picture = QImage();
    DeleteSlotFile(m_directory, word, n);
    notify(n);
    return true;
}

} // namespace lex
