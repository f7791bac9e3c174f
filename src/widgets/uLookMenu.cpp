/*
 * Lets the learner restyle a text control or a grid through a right-click menu or a double click.
 * Both routes end in ChangeControlFont or ChangeControlColour, which preset the dialogs from the
 * control's palette and write the choice back to it. The dialogs come from the TDesktop passed in,
 * which must outlive the control, since the menu and the filter both keep a reference to it.
 */
#include "widgets/uLookMenu.h"

#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMenu>

namespace lex {

namespace {

// Opens the font dialog on a double click on the control (on the viewport
// of a memo, where its mouse events arrive) instead of selecting a word.
class TFontByDoubleClick : public QObject {
public:
    // Parented to the control, so the filter is deleted together with it.
    TFontByDoubleClick(QWidget *control, TDesktop &desktop) : QObject(control), m_control(control), m_desktop(desktop)
    {
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        (area ? area->viewport() : control)->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        ChangeControlFont(m_control, m_desktop);
        // Returning true consumes the double click, so the control never handles it itself.
        return true;
    }

private:
    QWidget *m_control;
    TDesktop &m_desktop;
};

} // namespace

bool ChangeControlFont(QWidget *control, TDesktop &desktop)
{
    QFont font = control->font();
    QColor colour = control->palette().color(QPalette::Text);
    // The control's window, not the control, parents the dialog.
    if (!desktop.chooseFont(control->window(), font, colour))
        return false;
    control->setFont(font);
    QPalette p = control->palette();
    p.setColor(QPalette::Text, colour);
    control->setPalette(p);
    return true;
}

bool ChangeControlColour(QWidget *control, TDesktop &desktop)
{
    // Base is the palette role that text controls and grids paint their background with.
    QColor c = control->palette().color(QPalette::Base);
    if (!desktop.chooseColour(control->window(), c))
        return false;
    QPalette p = control->palette();
    p.setColor(QPalette::Base, c);
    control->setPalette(p);
    return true;
}

void attachFontByDoubleClick(QWidget *control, TDesktop &desktop) { new TFontByDoubleClick(control, desktop); }

void attachLookMenu(QWidget *control, TDesktop &desktop)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, &desktop](const QPoint &at) {
        QMenu menu;
        // The name differs for grids and other controls, so each kind of menu can be found by its
        // own name.
        menu.setObjectName(qobject_cast<TDBGrid *>(control) ? QStringLiteral("Grid_PopupMenu")
                                                            : QStringLiteral("Memo_PopupMenu"));
        QAction *fontItem = menu.addAction(QStringLiteral("Font..."));
        QAction *colourItem = menu.addAction(QStringLiteral("Color..."));
        // exec blocks until the menu closes; dismissing it returns null, which matches neither
        // item.
        QAction *chosen = menu.exec(control->mapToGlobal(at));
        if (chosen == fontItem)
            ChangeControlFont(control, desktop);
        else if (chosen == colourItem)
            ChangeControlColour(control, desktop);
    });
    // The property is read only here, so it must be set before the menu is attached.
    if (control->property("fontByDoubleClick").toBool())
        attachFontByDoubleClick(control, desktop);
}

} // namespace lex
