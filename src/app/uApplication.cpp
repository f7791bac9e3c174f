/*
 * Wraps every event delivery in a try block. A DbError or standard exception thrown by a handler
 * is shown in a message box and the event counts as unhandled, so the program does not end.
 */
#include "app/uApplication.h"

#include "data/uSqlite.h"

#include <QMessageBox>

#include <exception>

namespace lex {

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        showError(e.message());
    } catch (const std::exception &e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void TApplication::showError(const QString &message)
{
    // The active window, when there is one, becomes the box's parent, so the message stays over
    // it.
    QMessageBox::critical(activeWindow(), applicationName(), message);
}

} // namespace lex
