/*
 * Builds the four slot pictures with their frames and the loading label, and lays each slot out
 * through the free function LayoutSlot for the panel's width. Drags carry only a slot number under
 * TSlotPicture::MimeType, read back by DraggedSlot. A drop on another slot emits dropped, which
 * the panel passes on as swapRequested. A drop on the free panel emits removeRequested. Each
 * slot's menu, and the panel's own as slot 0, goes out as menuRequested.
 */
#include "web/uImagesPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace lex {

const QColor TSlotFrame::EmptyColour(160, 160, 164);
const QColor TSlotFrame::FullColour(0, 0, 255);

// Anything that is not a number from 1 to SlotCount gives 0, so a foreign or broken drag is
// refused. A failed toInt also gives 0.
int DraggedSlot(const QMimeData *data)
{
    if (!data || !data->hasFormat(QLatin1String(TSlotPicture::MimeType)))
        return 0;
    const int slot = data->data(QLatin1String(TSlotPicture::MimeType)).toInt();
    return slot >= 1 && slot <= SlotCount ? slot : 0;
}

// ------------------------------------------------------------ TSlotPicture

TSlotPicture::TSlotPicture(int slot, QWidget *parent) : QLabel(parent), m_slot(slot)
{
    setObjectName(QStringLiteral("WordImg_%1").arg(slot));
    setScaledContents(true);
    setAcceptDrops(true);
    // A first place only; LayoutSlot sets the real geometry once the panel lays the slot out.
    setGeometry(0, SlotTop, SlotBoxSide, SlotBoxSide);
}

void TSlotPicture::setPicture(const QImage &picture)
{
    // The QImage is kept, not just the pixmap: hasPicture, layout and frame colour all read
    // m_picture.
    m_picture = picture;
    if (picture.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(picture));
}

void TSlotPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void TSlotPicture::mouseMoveEvent(QMouseEvent *event)
{
    // A drag starts only with the left button held over a slot that has a picture, and once the
    // pointer has moved startDragDistance (Manhattan length) from the press.
    if (!(event->buttons() & Qt::LeftButton) || !hasPicture() ||
        (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *mime = new QMimeData;
    // The slot number travels as decimal text, e.g. "3", which DraggedSlot parses back.
    mime->setData(QLatin1String(MimeType), QByteArray::number(m_slot));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap().scaled(48, 48, Qt::KeepAspectRatio));
    // Only a move is offered; the receiving slot or panel decides what it means.
    drag->exec(Qt::MoveAction);
}

void TSlotPicture::dragEnterEvent(QDragEnterEvent *event)
{
    if (DraggedSlot(event->mimeData()))
        event->acceptProposedAction();
}

void TSlotPicture::dragMoveEvent(QDragMoveEvent *event)
{
    if (DraggedSlot(event->mimeData()))
        event->acceptProposedAction();
}

void TSlotPicture::dropEvent(QDropEvent *event)
{
    const int dragged = DraggedSlot(event->mimeData());
    if (!dragged)
        return;
    event->acceptProposedAction();
    // A drop back onto its own slot is accepted but reports nothing.
    if (dragged != m_slot)
        emit dropped(m_slot, dragged);
}

void TSlotPicture::contextMenuEvent(QContextMenuEvent *event)
{
    // Reports the slot and the screen position, so a handler can place the menu without mapping
    // coordinates.
    emit menuRequested(m_slot, event->globalPos());
}

// -------------------------------------------------------------- TSlotFrame

TSlotFrame::TSlotFrame(QWidget *parent) : QWidget(parent)
{
    // The frame lies over or around the picture, so it must let presses, moves and drops through
    // to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSlotFrame::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void TSlotFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom edges of the one-pixel pen inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ------------------------------------------------------------ TImagesPanel

TImagesPanel::TImagesPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("WordImages_Pnl"));
    setAcceptDrops(true);
    setFixedHeight(ImagesPanelHeight);
    // Pointers to the named members let one loop fill both those fields and the arrays that
    // picture() and frame() index.
    TSlotFrame **frames[] = {&WordImgBox_1, &WordImgBox_2, &WordImgBox_3, &WordImgBox_4};
    TSlotPicture **pictures[] = {&WordImg_1, &WordImg_2, &WordImg_3, &WordImg_4};
    for (int n = 1; n <= SlotCount; ++n) {
        auto *frame = new TSlotFrame(this);
        frame->setObjectName(QStringLiteral("WordImgBox_%1").arg(n));
        auto *picture = new TSlotPicture(n, this);
        // Each frame is made before its picture, so the later sibling, the picture, stacks above
        // its frame.
        connect(picture, &TSlotPicture::dropped, this, &TImagesPanel::swapRequested);
        connect(picture, &TSlotPicture::menuRequested, this, &TImagesPanel::menuRequested);
        *frames[n - 1] = m_frames[size_t(n - 1)] = frame;
        *pictures[n - 1] = m_pictures[size_t(n - 1)] = picture;
    }
    Loading_Lab = new QLabel(tr("Loading..."), this);
    Loading_Lab->setObjectName(QStringLiteral("Loading_Lab"));
    Loading_Lab->setAttribute(Qt::WA_TransparentForMouseEvents);
    Loading_Lab->adjustSize();
    Loading_Lab->hide();
    // Before any resize this uses DefaultLayoutWidth, the starting value of m_layoutWidth.
    for (int n = 1; n <= SlotCount; ++n)
        LayoutSlot(n);
    placeLoadingLabel();
}

void TImagesPanel::showPicture(int slot, const QImage &picture)
{
    this->picture(slot)->setPicture(picture);
    // Relaid at once, since the picture's size, or no picture, decides the slot's geometry and
    // frame colour.
    LayoutSlot(slot);
}

void TImagesPanel::LayoutSlot(int slot)
{
    TSlotPicture *control = picture(slot);
    const QSize size = control->hasPicture() ? control->picture().size() : QSize();
    // Qualified with lex:: to reach the free layout function rather than this member of the same
    // name; an empty QSize stands for an empty slot.
    const TSlotGeometry geometry = lex::LayoutSlot(slot, m_layoutWidth, size);
    control->setGeometry(geometry.picture);
    frame(slot)->setGeometry(geometry.frame);
    frame(slot)->setColour(control->hasPicture() ? TSlotFrame::FullColour : TSlotFrame::EmptyColour);
}

void TImagesPanel::placeLoadingLabel()
{
    // Bottom-left corner with a 2-pixel margin, raised so the slots never cover it.
    Loading_Lab->move(2, height() - Loading_Lab->height() - 2);
    Loading_Lab->raise();
}

void TImagesPanel::WordImages_PnlResize()
{
    // The width is stored first, because LayoutSlot reads m_layoutWidth rather than width().
    m_layoutWidth = width();
    for (int n = 1; n <= SlotCount; ++n)
        LayoutSlot(n);
    placeLoadingLabel();
}

void TImagesPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    WordImages_PnlResize();
}

void TImagesPanel::dragEnterEvent(QDragEnterEvent *event)
{
    if (DraggedSlot(event->mimeData()))
        event->acceptProposedAction();
}

void TImagesPanel::dragMoveEvent(QDragMoveEvent *event)
{
    if (DraggedSlot(event->mimeData()))
        event->acceptProposedAction();
}

void TImagesPanel::dropEvent(QDropEvent *event)
{
    const int dragged = DraggedSlot(event->mimeData());
    if (!dragged)
        return;
    event->acceptProposedAction();
    // A slot picture dropped on the free panel, outside any slot, asks for that slot to be
    // emptied.
    emit removeRequested(dragged);
}

void TImagesPanel::contextMenuEvent(QContextMenuEvent *event)
{
    // 0 marks the free panel, outside any slot.
    emit menuRequested(0, event->globalPos());
}

} // namespace lex
