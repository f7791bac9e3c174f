#pragma once
// "Font..." and "Color..." on a pane's or a grid's right click; the choice
// lasts until exit.

class QWidget;

namespace lex {

class TDesktop;

void attachLookMenu(QWidget *control, TDesktop &desktop);

} // namespace lex
