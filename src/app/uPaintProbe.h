#pragma once
// For measuring start-up from outside: with --exit-after-paint the program
// writes "painted" to standard output once the main window has been drawn
// for the first time, then quits without touching the learner's files.

#include <QObject>
#include <QStringList>

class QWidget;

namespace lex {

class TPaintProbe : public QObject {
public:
    // Watches `window` when the arguments ask for it; does nothing otherwise.
    static void attachIfAsked(const QStringList &arguments, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TPaintProbe(QWidget *window);
    bool m_done = false;
};

} // namespace lex
