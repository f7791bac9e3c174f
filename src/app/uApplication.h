#pragma once
// The application object: every error that escapes an event handler is
// shown with its own message, and the program goes on.

#include <QApplication>

namespace lex {

class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Shows an error message box titled with the program's name.
    static void showError(const QString &message);
};

} // namespace lex
