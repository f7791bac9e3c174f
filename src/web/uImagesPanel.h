#pragma once
// The images panel at the top of the Images tab: four picture slots, each
// with a frame, and the "Loading..." label. A slot's picture can be dragged
// onto another slot (an exchange) or onto the free panel (a removal); the
// panel only reports these, the page carries them out.

#include "web/uSlotLayout.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPoint>

#include <array>

class QMimeData;

namespace lex {

// The picture control of one slot; its slot number is its tag.
class TSlotPicture : public QLabel {
    Q_OBJECT
public:
    static constexpr char MimeType[] = "application/x-lexomancer-image-slot";

    TSlotPicture(int slot, QWidget *parent);
    int slot() const { return m_slot; }
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

signals:
    void dropped(int targetSlot, int draggedSlot);
    void menuRequested(int slot, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_slot;
    QImage m_picture;
    QPoint m_pressedAt;
};

// The one-pixel rectangle around a slot: grey when empty, blue when full.
class TSlotFrame : public QWidget {
    Q_OBJECT
public:
    static const QColor EmptyColour;
    static const QColor FullColour;
    explicit TSlotFrame(QWidget *parent);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = EmptyColour;
};

class TImagesPanel : public QFrame {
    Q_OBJECT
public:
    explicit TImagesPanel(QWidget *parent = nullptr);

    TSlotPicture *WordImg_1 = nullptr;
    TSlotPicture *WordImg_2 = nullptr;
    TSlotPicture *WordImg_3 = nullptr;
    TSlotPicture *WordImg_4 = nullptr;
    TSlotFrame *WordImgBox_1 = nullptr;
    TSlotFrame *WordImgBox_2 = nullptr;
    TSlotFrame *WordImgBox_3 = nullptr;
    TSlotFrame *WordImgBox_4 = nullptr;
    QLabel *Loading_Lab = nullptr;

    TSlotPicture *picture(int slot) const { return m_pictures.at(size_t(slot - 1)); }
    TSlotFrame *frame(int slot) const { return m_frames.at(size_t(slot - 1)); }
    int layoutWidth() const { return m_layoutWidth; }

    // Shows a picture (or none) in a slot and lays the slot out.
    void showPicture(int slot, const QImage &picture);
    void LayoutSlot(int slot);

signals:
    void swapRequested(int targetSlot, int draggedSlot);
    void removeRequested(int draggedSlot);
    // slot 0: the free panel.
    void menuRequested(int slot, const QPoint &globalPos);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void WordImages_PnlResize();
    void placeLoadingLabel();

    std::array<TSlotPicture *, SlotCount> m_pictures{};
    std::array<TSlotFrame *, SlotCount> m_frames{};
    int m_layoutWidth = DefaultLayoutWidth;
};

// The slot number a drag carries, or 0 when it carries no slot picture.
int DraggedSlot(const QMimeData *data);

} // namespace lex
