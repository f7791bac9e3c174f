#pragma once
// Window behaviours the study window shares with the rest of the program.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace lex {

// Pressing a mouse button on a watched widget moves its window, as a drag
// on the title bar does. Where the window system cannot move the window
// itself, the window follows the mouse until the button is released.
class TWindowDragger : public QObject {
public:
    explicit TWindowDragger(QObject *parent = nullptr) : QObject(parent) {}
    void watch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QPoint m_offset;
};

// The mouse wheel acts as the Up and Down arrow keys on the control under
// it: a notch away from the learner is Up, towards the learner Down.
// Installed on the application, for every window of the program.
class TWheelToKeys : public QObject {
public:
    explicit TWheelToKeys(QObject *parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_rest = 0; // part of a notch not yet turned into a key
};

} // namespace lex
