// Applying a window's language file to its widgets.

#include "language/uLanguage.h"

#include "settings/uIniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

namespace lex {

namespace {

// Only keys in this section are applied; other sections of a window file are ignored.
const QString UserInterfaceSection = QStringLiteral("UserInterface");

// Set on a control whose accessible name a window file gave: its hint no
// longer names it.
const char *const NamedByFile = "lexNamedByFile";

// Searches depth first in creation order: a child's descendants come before its next sibling, so
// the first match in that order wins when names repeat. Only widgets and actions can match, but
// every other object is still searched beneath.
QObject *findIn(QObject *parent, const QString &name)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Another window (a dialog made by this one) has its own language file.
        if (widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            continue;
        if ((widget || qobject_cast<QAction *>(child)) &&
            child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (QObject *found = findIn(child, name))
            return found;
    }
    return nullptr;
}

// A widget or menu item of the window with that name, without regard to
// case, in the order the window made them; "Form" (exactly) is the window
// itself.
QObject *findComponent(QWidget *form, const QString &name)
{
    if (name == QLatin1String("Form"))
        return form;
    // An empty component, from a name without ".", never matches. The check for "Form" is
    // case-sensitive, unlike every other name.
    return name.isEmpty() ? nullptr : findIn(form, name);
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // Base 10 after trimming, so " 60 " gives 60, while "60px" or "0x3C" give no value.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The tab widget that shows the widget as one of its pages, and the page's index.
QTabWidget *tabOfPage(QWidget *page, int *index)
{
    // A tab page's parent is the tab widget's internal stack, whose parent is the tab widget. An
    // index of -1 means a stack of some other kind.
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(page);
    return *index >= 0 ? tabs : nullptr;
}

bool setCaption(QObject *object, QWidget *form, const QString &value)
{
    if (auto *action = qobject_cast<QAction *>(object)) {
        action->setText(value);
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return false;
    int index = -1;
    // Windows are tested first and tab pages before group boxes, so a group box used as a tab page
    // gets tab text, not a title.
    if (widget == form || widget->isWindow())
        widget->setWindowTitle(value);
    else if (QTabWidget *tabs = tabOfPage(widget, &index))
        tabs->setTabText(index, value);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(value);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(value);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(value);
    else
        return false;
    return true;
}

// A string property of the object of the name with its first letter in
// lower case ("Title" is Qt's "title").
bool setStringProperty(QObject *object, const QString &property, const QString &value)
{
    QByteArray name = property.toLatin1();
    // Only the first letter is lowered, so "PlaceholderText" becomes "placeholderText". The
    // property is never empty here, because ApplyLngLine rejects an empty one.
    name[0] = char(QChar::toLower(uchar(name[0])));
    const int at = object->metaObject()->indexOfProperty(name.constData());
    if (at < 0)
        return false;
    const QMetaProperty meta = object->metaObject()->property(at);
    // Only writable QString properties are accepted, so text is never converted into a number or a
    // flag.
    if (!meta.isWritable() || meta.metaType().id() != QMetaType::QString)
        return false;
    return meta.write(object, value);
}

bool setTextProperty(QObject *object, QWidget *form, const QString &property, const QString &value)
{
    if (property == QLatin1String("Caption"))
        return setCaption(object, form, value);
    if (property == QLatin1String("Hint")) {
        if (auto *action = qobject_cast<QAction *>(object)) {
            action->setToolTip(value);
            return true;
        }
        // The object is a widget here, since findComponent yields only widgets and actions.
        auto *widget = static_cast<QWidget *>(object);
        widget->setToolTip(value);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        // Only a button with no text is named from its hint. Once the file sets AccessibleName,
        // later Hint lines leave that name alone.
        if (button && button->text().isEmpty() && !button->property(NamedByFile).toBool())
            button->setAccessibleName(HintWithoutKeys(value));
        return true;
    }
    // Sets the flag, then falls through so setStringProperty writes accessibleName itself.
    if (property == QLatin1String("AccessibleName") && object->isWidgetType())
        object->setProperty(NamedByFile, true);
    if (property == QLatin1String("Text")) {
        if (auto *box = qobject_cast<QComboBox *>(object)) {
            // An editable box just shows the text; a fixed box selects the item with that text.
            if (box->isEditable())
                box->setEditText(value);
            else
                box->setCurrentText(value);
            return true;
        }
        if (auto *memo = qobject_cast<QPlainTextEdit *>(object)) {
            memo->setPlainText(value);
            return true;
        }
        if (auto *memo = qobject_cast<QTextEdit *>(object)) {
            memo->setPlainText(value);
            return true;
        }
    }
    // Everything else, including Text of a line edit or label, goes through the meta-object.
    return setStringProperty(object, property, value);
}

bool layoutHolds(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Nested layouts are searched too, so a widget in a sub-layout counts as held.
        if (item->widget() == widget || (item->layout() && layoutHolds(item->layout(), widget)))
            return true;
    }
    return false;
}

// Whether a layout (or a splitter or stack) decides where the widget sits.
bool isPlacedByParent(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || widget->isWindow())
        return false;
    if (qobject_cast<const QSplitter *>(parent) || qobject_cast<const QStackedWidget *>(parent))
        return true;
    // A child that sits beside its parent's layout, outside it, is placed by hand.
    return parent->layout() && layoutHolds(parent->layout(), widget);
}

// L, O, W, E: left, top, width, height in pixels. A window and a control
// placed by hand take the value as it is; a control in a layout takes a
// width or height as its fixed size, and its place stays the layout's.
bool setGeometryPart(QWidget *widget, QChar part, int value)
{
    // In a layout only W and E act; L and O return false, and nothing changes.
    if (isPlacedByParent(widget)) {
        if (part == QLatin1Char('W'))
            widget->setFixedWidth(value);
        else if (part == QLatin1Char('E'))
            widget->setFixedHeight(value);
        else
            return false;
        return true;
    }
    // For a window, move() places the frame, as pos() reports it, while geometry() is the inner
    // area, so a window's position comes from pos(). Example: Form.Width=400 keeps the height and
    // resizes to 400 by that height.
    const QRect r = widget->isWindow() ? QRect(widget->pos(), widget->size()) : widget->geometry();
    switch (part.unicode()) {
    case 'L': widget->move(value, r.y()); break;
    case 'O': widget->move(r.x(), value); break;
    case 'W': widget->resize(value, r.height()); break;
    case 'E': widget->resize(r.width(), value); break;
    default: return false;
    }
    return true;
}

bool setFontPart(QWidget *widget, const QString &property, const QString &value)
{
    QFont font = widget->font();
    if (property == QLatin1String("FontName")) {
        if (value.isEmpty())
            return false;
        font.setFamily(value);
    } else if (property == QLatin1String("FontSize")) {
        const auto size = wholeNumber(value);
        // Zero or negative sizes are rejected, as is any text that is not a whole number.
        if (!size || *size <= 0)
            return false;
        font.setPointSize(*size);
    } else if (property == QLatin1String("FontCharset")) {
        // Fonts here cover every script, so a charset has nothing to change.
        return wholeNumber(value).has_value();
    } else {
        return false;
    }
    widget->setFont(font);
    return true;
}

// Items that carry a row number (the word-set dialog's list keeps only some
// rows) take the text of their row; other lists are replaced.
void replaceComboItems(QComboBox *box, const QStringList &items)
{
    // Blocks signals so index-change handlers do not run while items are swapped.
    const QSignalBlocker quiet(box);
    // The items count as numbered only when every one carries integer data; an empty box never
    // does.
    bool numbered = box->count() > 0;
    for (int i = 0; i < box->count() && numbered; ++i) {
        const int type = box->itemData(i).typeId();
        numbered = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
                   type == QMetaType::ULongLong;
    }
    if (numbered) {
        for (int i = 0; i < box->count(); ++i) {
            const int row = box->itemData(i).toInt();
            // Example: with "a,b,c", an item whose data is 2 gets "c"; an item whose row is out of
            // range keeps its text.
            if (row >= 0 && row < items.size())
                box->setItemText(i, items[row]);
        }
        return;
    }
    const int current = box->currentIndex();
    const QString edited = box->isEditable() ? box->currentText() : QString();
    box->clear();
    box->addItems(items);
    // The old index is kept when it still exists, else nothing is selected; typed text is restored
    // afterwards.
    box->setCurrentIndex(current < box->count() ? current : -1);
    if (box->isEditable())
        box->setEditText(edited);
}

bool setItems(QWidget *widget, const QString &value)
{
    const QStringList items = ParseCommaText(value);
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        replaceComboItems(box, items);
        return true;
    }
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(items);
        return true;
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        // A radio group: its buttons are its items, in the order they were made.
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        // Items and buttons are paired by position; any surplus on either side is ignored.
        for (qsizetype i = 0; i < buttons.size() && i < items.size(); ++i)
            buttons[i]->setText(items[i]);
        return !buttons.isEmpty();
    }
    return false;
}

} // namespace

bool ApplyLngLine(QWidget *form, const QString &line)
{
    const TLngLine l = SplitLngLine(line);
    if (l.property.isEmpty() || !form)
        return false;
    QChar key = l.property[0];
    if (l.property == QLatin1String("Top"))
        key = QLatin1Char('O');
    else if (l.property == QLatin1String("Height"))
        key = QLatin1Char('E');
    QObject *object = findComponent(form, l.component);
    if (!object)
        return false;
    auto *widget = qobject_cast<QWidget *>(object);
    // The first letter is case-sensitive, so a property in lower case falls to default and does
    // nothing.
    switch (key.unicode()) {
    case 'A':
    case 'C':
    case 'H':
    case 'T':
        return setTextProperty(object, form, l.property, l.value);
    case 'E':
    case 'O':
    case 'L':
    case 'W': {
        const auto number = wholeNumber(l.value);
        // Geometry needs a widget, so such a line on a menu item returns false.
        return widget && number && setGeometryPart(widget, key, *number);
    }
    case 'F':
        return widget && setFontPart(widget, l.property, l.value);
    case 'I':
        return widget && setItems(widget, l.value);
    default:
        return false;
    }
}

QString HintWithoutKeys(const QString &hint)
{
    static const QRegularExpression keysInBrackets(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Keeps the first line and cuts at a double blank; the regular expression then drops a
    // trailing bracket. "Play Sound  (F10)" and "Play Sound (F10)" both give "Play Sound". A hint
    // that is only "(F10)" keeps "(F10)", since removing it would leave nothing.
    QString name = hint.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral("  "), 0, 0).trimmed();
    const QString withoutBrackets = QString(name).remove(keysInBrackets);
    return withoutBrackets.isEmpty() ? name : withoutBrackets;
}

bool ApplyLanguageFile(QWidget *form, const QString &lngPath)
{
    if (lngPath.isEmpty() || !QFileInfo(lngPath).isFile())
        return false;
    TIniFile file;
    if (!file.load(lngPath))
        return false;
    // Names and values come as parallel lists and are rejoined with "=". SplitLngLine splits at
    // the first "=", so a value that holds "=" survives.
    const QStringList names = file.sectionKeys(UserInterfaceSection);
    const QStringList values = file.sectionValues(UserInterfaceSection);
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
        ApplyLngLine(form, names[i] + QLatin1Char('=') + values[i]);
    return true;
}

bool ApplyLanguage(QWidget *form, const QString &programFolder, const QString &language, const QString &formName)
{
    return ApplyLanguageFile(form, LanguageFilePath(programFolder, language, formName));
}

void SetLabelFonts(const QList<QWidget *> &controls, int charset, int size, const QString &face)
{
    Q_UNUSED(charset);
    for (QWidget *control : controls) {
        auto *label = qobject_cast<QLabel *>(control);
        if (!label)
            continue;
        QFont font = label->font();
        // An empty face or a size of 0 or less leaves that part of the font alone; controls that
        // are not labels are skipped.
        if (!face.isEmpty())
            font.setFamily(face);
        if (size > 0)
            font.setPointSize(size);
        label->setFont(font);
    }
}

} // namespace lex
