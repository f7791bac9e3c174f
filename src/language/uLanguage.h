#pragma once
// Interface languages. Every window is built with English texts; a language
// is a folder Languages/<name>/ beside the program holding one file per
// window (<window name>.lng, e.g. Main_Frm.lng), TipOfToday.lng and
// ImportTip.lng. A window file is INI text whose section [UserInterface]
// holds lines component.property=value:
//
//   Form.Caption=词汇训练        the window's own title
//   Run_Btn.Hint=运行  (F5)       a control's tooltip
//   Speed_Lab.Width=60           geometry: Left, Top, Width, Height
//   Filter_Cbo.Items=a,"b c"     list items, as comma text
//   Meanings_Lab.FontName=Arial  FontName, FontSize, FontCharset
//
// Components are found by objectName without regard to case ("Form" is the
// window itself); the property acts by its first letter (see ApplyLngLine).

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace lex {

// ---- the line format

struct TLngLine {
    QString component; // empty when the name has no "."
    QString property;
    QString value;     // trimmed, at most 2047 characters
};

// The name is the text before the first "=", split at its first "."; the
// value is the rest of the line. A line without "=" has an empty value; a
// name without "." has an empty component (and so names nothing).
TLngLine SplitLngLine(const QString &line);

// Items of a comma text: separated by commas; outside double quotes blanks
// and control characters also end an item, and leading ones are skipped; a
// quoted item may hold commas and blanks, and "" inside it stands for ".
// So Mastered,"Gray or New" is two items and Mastered,Gray or New four.
QStringList ParseCommaText(const QString &text);

// ---- applying a window file

// Applies one line to the window; true when it changed something. A line
// whose component is missing, whose property is empty or unknown, or whose
// number is not a whole number does nothing. The property acts by its first
// letter once "Top" is taken as O and "Height" as E (capitals only):
//   C, H, T  Caption (window title, tab text, group title, label or button
//            text, menu item text), Hint (tooltip), Text (edit text), or any
//            other string property of that name
//   A        AccessibleName, AccessibleDescription: what a screen reader
//            says of the control
// A button that shows only a picture is named after its hint (without the
// keys), unless the file names it itself.
//   E, O     height, top          L, W  left, width
//   F        FontName, FontSize (points), FontCharset (accepted, no effect)
//   I        items of a combo box, list or radio group (comma text)
bool ApplyLngLine(QWidget *form, const QString &line);

// What a screen reader calls a button that shows only a picture: the first
// line of its hint, without the keys that follow a double blank or stand in
// brackets at its end ("Play Sound  (F10)" is "Play Sound").
QString HintWithoutKeys(const QString &hint);

// Applies the lines of section [UserInterface] of the file in file order.
// False, and nothing applied, when the file is missing or unreadable.
bool ApplyLanguageFile(QWidget *form, const QString &lngPath);

// Languages/<language>/<formName>.lng under the program folder; empty when
// the language is empty.
QString LanguageFilePath(const QString &programFolder, const QString &language,
                         const QString &formName);

// ApplyLanguageFile on LanguageFilePath. The name "English" is not special:
// a folder Languages/English/ with window files is applied like any other.
bool ApplyLanguage(QWidget *form, const QString &programFolder, const QString &language,
                   const QString &formName);

// Whether the main window applies the language while it is created: the
// name with blanks removed is neither empty nor exactly "English".
bool LanguageAppliesAtStart(const QString &currentLanguage);

// Gives each label of the list the face and size (points, when above 0).
// The charset is accepted for the file format's sake; fonts here are Unicode.
void SetLabelFonts(const QList<QWidget *> &controls, int charset, int size, const QString &face);

// ---- folders and files

// The names of the folders under <programFolder>/Languages, by name
// without regard to case.
QStringList ListLanguages(const QString &programFolder);

// Languages/<language>/TipOfToday.lng; with no language, the file is looked
// for directly in Languages/.
QString TipFilePath(const QString &programFolder, const QString &language);

// Languages/<language>/ImportTip.lng.
QString ImportTipPath(const QString &programFolder, const QString &language);

// The help page: Help/LexomancerHelp_CN.htm when it exists and the
// language's text contains "Chinese" (capital C), else
// Help/LexomancerHelp_EN.htm when it exists, else the program folder.
QUrl HelpPage(const QString &programFolder, const QString &language);

} // namespace lex
