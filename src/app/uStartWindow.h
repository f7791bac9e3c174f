#pragma once
// A first window: opens the word database and tells how many words it holds.

#include <QWidget>

namespace lex {

class TWord_DM;

class TStartWindow : public QWidget {
    Q_OBJECT
public:
    explicit TStartWindow(TWord_DM &dm, QWidget *parent = nullptr);
};

} // namespace lex
