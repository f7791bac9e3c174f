#include "widgets/uLookMenu.h"

#include "widgets/uDBGrid.h"
#include "widgets/uDesktop.h"

#include <QMenu>

namespace lex {

void attachLookMenu(QWidget *control, TDesktop &desktop)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, &desktop](const QPoint &at) {
        QMenu menu;
        menu.setObjectName(qobject_cast<TDBGrid *>(control) ? QStringLiteral("Grid_PopupMenu")
                                                            : QStringLiteral("Memo_PopupMenu"));
        QAction *fontItem = menu.addAction(QStringLiteral("Font..."));
        QAction *colourItem = menu.addAction(QStringLiteral("Color..."));
        QAction *chosen = menu.exec(control->mapToGlobal(at));
        QWidget *owner = control->window();
        if (chosen == fontItem) {
            QFont font = control->font();
            QColor colour = control->palette().color(QPalette::Text);
            if (desktop.chooseFont(owner, font, colour)) {
                control->setFont(font);
                QPalette p = control->palette();
                p.setColor(QPalette::Text, colour);
                control->setPalette(p);
            }
        } else if (chosen == colourItem) {
            QColor c = control->palette().color(QPalette::Base);
            if (desktop.chooseColour(owner, c)) {
                QPalette p = control->palette();
                p.setColor(QPalette::Base, c);
                control->setPalette(p);
            }
        }
    });
}

} // namespace lex
