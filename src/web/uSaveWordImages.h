#pragma once
// The four picture slots of a word: what each shows, where its picture was
// last taken from, and the word's picture files behind them. The images
// panel draws the slots; this holds no widgets.

#include "web/uSlotLayout.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>

namespace lex {

class TWordImageSlots {
public:
    explicit TWordImageSlots(QString imageDirectory);

    // Called with the slot number whenever a slot's picture changes.
    std::function<void(int slot)> changed;

    const QString &imageDirectory() const { return m_directory; }
    const QImage &picture(int slot) const;
    // The picture file the slot's picture was last taken from; empty when
    // it came from the word's own file or the slot was cleared.
    const QString &source(int slot) const;
    bool isEmpty(int slot) const { return picture(slot).isNull(); }

    // Empties every slot and its source.
    void ClearSlots();
    // Shows the word's stored pictures; unreadable files leave their slots.
    void LoadStoredImages(const QString &word);

    // Puts a picture file (from the picture cache) into the first empty
    // slot, else slot 4, and stores it for the word: copied when it is a
    // ".jpg", written as JPEG otherwise. Returns the slot, or 0 when the
    // file could not be read as a picture (nothing changes then).
    int ChooseImageFromCache(const QString &word, const QString &cachedFile);

    // Stores a picture file (from the picture cache) for a word other than
    // the one shown: into the word's first slot without a file, else slot
    // 4 (see FreeSlotFile). The slots shown stay as they are. Returns the
    // slot, or 0 when the word may not name files, the file could not be
    // read as a picture or could not be stored.
    int StoreImageForWord(const QString &word, const QString &cachedFile) const;

    enum class TReload { NoSource, Unreadable, Reloaded };
    // Takes the slot's picture again from its source file and stores it.
    TReload ReloadSlotFromCache(const QString &word, int slot);

    // Exchanges two slots: their pictures, sources and files.
    void SwapSlots(const QString &word, int a, int b);

    // Empties a slot and deletes its file; its source stays, so it can be
    // reloaded. False when the slot held no picture.
    bool RemoveSlotImage(const QString &word, int slot);

private:
    struct TSlot {
        QImage picture;
        QString source;
    };
    TSlot &slot(int n) { return m_slots.at(size_t(n - 1)); }
    const TSlot &slot(int n) const { return m_slots.at(size_t(n - 1)); }
    void notify(int n);
    void storePicture(const QString &word, int n, const QString &file);

    QString m_directory;
    std::array<TSlot, SlotCount> m_slots;
};

} // namespace lex
