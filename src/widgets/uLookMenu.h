#pragma once
// "Font..." and "Color..." on a pane's or a grid's right click, and the
// font dialog on a double click; the choice lasts until exit (the owner of
// a control may keep its look in the settings).

class QWidget;

namespace lex {

class TDesktop;

// A control whose dynamic property "fontByDoubleClick" is true when the
// menu is attached also opens the font dialog on a double click.
void attachLookMenu(QWidget *control, TDesktop &desktop);

// A double click on the control opens the font dialog, as "Font..." does.
void attachFontByDoubleClick(QWidget *control, TDesktop &desktop);

// The font dialog preset with the control's font and text colour; on OK
// the control takes both. False when cancelled.
bool ChangeControlFont(QWidget *control, TDesktop &desktop);

// The colour dialog preset with the control's background; on OK the
// control takes it. False when cancelled.
bool ChangeControlColour(QWidget *control, TDesktop &desktop);

} // namespace lex
