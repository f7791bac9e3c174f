/*
 * Lets screen readers read TWordView as read-only static text. A factory, registered once, wraps
 * each TWordView in an interface whose name, description and value come from the view's reading.
 * Its text interface serves slices of the whole reading and has no selection, caret or character
 * positions.
 */
#include "app/uWordAccessible.h"

#include "app/uWordView.h"

#include <QAccessibleWidget>

namespace lex {

QString TWordReading::whole() const
{
    if (word.isEmpty())
        return details;
    // The parts are joined with ". ", so the word "able" and the details "adj. having power" give
    // "able. adj. having power". With no word only the details are given, with no details only the
    // word.
    return details.isEmpty() ? word : word + QStringLiteral(". ") + details;
}

namespace {

// The panel as a piece of static text that a screen reader can read through.
class TWordViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TWordViewAccessible(TWordView *view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The reading is taken anew at each call, so the reader gets what the view shows at that
        // moment.
        const TWordReading reading = view()->reading();
        switch (t) {
        case QAccessible::Name:
            return reading.word;
        case QAccessible::Description:
            return reading.details;
        case QAccessible::Value:
            return reading.whole();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // ---- the text, read only
    QString text(int startOffset, int endOffset) const override
    {
        // The length is end minus start: offsets 0 and 4 give "able" for the text above. mid cuts
        // an end that lies past the text.
        return whole().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(whole().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    TWordView *view() const { return static_cast<TWordView *>(widget()); }
    QString whole() const { return view()->reading().whole(); }
};

QAccessibleInterface *wordViewFactory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<TWordView *>(object))
        return new TWordViewAccessible(view);
    return nullptr;
}

} // namespace

void InstallWordAccessibility()
{
    // The flag stops a second call from installing the factory again.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(wordViewFactory);
    installed = true;
}

} // namespace lex
