// What a screen reader finds in the study window: every control it can
// reach has a name, in the learner's language, and the word panel reads out
// the word on show.

#include "Controls.h"
#include "MainFixture.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRegularExpression>
#include <QLabel>
#include <QTabWidget>

#include "app/uWordView.h"

using namespace lex;
using namespace lex::test;

namespace {

class AccessibilityTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        installLanguagesAndHelp();
    }
    void switchTo(const char *language)
    {
        auto *box = control<QComboBox>(main(), "Language_Cbo");
        box->setCurrentIndex(box->findData(QString::fromLatin1(language)));
        main().Language_CboChange();
    }
};

// Roles a learner acts on, which a screen reader announces by name.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *a)
{
    QStringList path;
    for (QAccessibleInterface *i = a; i; i = i->parent()) {
        const QObject *o = i->object();
        if (o && !o->objectName().isEmpty()) {
            path.prepend(o->objectName());
            break;
        }
        path.prepend(QString::number(int(i->role()), 16));
    }
    return path.join('/');
}

struct Reached {
    QString where, name;
    bool given; // the name is one a window file or the code gave, not a caption
};

// The controls a screen reader reaches from the window, with their names.
void walk(QAccessibleInterface *a, QList<Reached> &out, int depth = 0)
{
    if (!a || depth > 40)
        return;
    const QAccessible::State state = a->state();
    if (state.invisible || state.offscreen)
        return;
    if (isControl(a->role())) {
        auto *widget = qobject_cast<QWidget *>(a->object());
        out.append({describe(a), a->text(QAccessible::Name), widget && !widget->accessibleName().isEmpty()});
    }
    for (int i = 0; i < a->childCount(); ++i)
        walk(a->child(i), out, depth + 1);
}

QList<Reached> reachable(QWidget *window)
{
    QList<Reached> out;
    walk(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

} // namespace

TEST_F(AccessibilityTest, EveryControlOnEveryPageHasANameInTheLearnersLanguage)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    const QRegularExpression chinese("[\\x{4e00}-\\x{9fff}]"), english("[A-Za-z]{3,}");
    // English as the window is made, Chinese from its file, English again
    // from its file.
    for (const char *language : {"", "Chinese", "English"}) {
        SCOPED_TRACE(language);
        if (*language)
            switchTo(language);
        auto *pages = control<QTabWidget>(main(), "Word_PC");
        const bool inChinese = QLatin1String(language) == QLatin1String("Chinese");
        QStringList unnamed, untranslated;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            for (const auto &[where, name, given] : reachable(&main())) {
                if (name.trimmed().isEmpty())
                    unnamed << where;
                else if (given && (inChinese ? name.contains(english) && !name.contains(chinese)
                                             : name.contains(chinese)))
                    untranslated << where + " = " + name;
            }
        }
        unnamed.removeDuplicates();
        untranslated.removeDuplicates();
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();
        EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join("\n").toStdString();
    }
}

// The word panel is drawn by hand; a screen reader reads the word on show,
// its definition and what else shows, and hears of each new word. What the
// learner hides to test themselves is not read out.
TEST_F(AccessibilityTest, TheWordPanelReadsTheWordOnShowAndNotWhatIsHidden)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    auto *view = main().findChild<TWordView *>("MarkupWord_Pnl");
    ASSERT_NE(view, nullptr);
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->textInterface(), nullptr);
    auto whole = [&] { return panel->textInterface()->text(0, panel->textInterface()->characterCount()); };

    const QString first = shownWord();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(panel->text(QAccessible::Name), first);
    EXPECT_TRUE(whole().startsWith(first)) << whole().toStdString();
    // The definition is read while it shows (a click on it shows or hides it).
    auto *meanings = control<QLabel>(main(), "Meanings_Lab");
    const QString definition = meanings->text().simplified().left(20);
    ASSERT_FALSE(definition.isEmpty());
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(whole().contains(definition), !meanings->isHidden()) << whole().toStdString();
        emit view->clicked(TWordView::Part::Definition);
    }

    main().Next_BtnClick();
    const QString second = shownWord();
    ASSERT_NE(second, first);
    EXPECT_EQ(panel->text(QAccessible::Name), second);
    EXPECT_FALSE(whole().contains(first)) << whole().toStdString();

    // A click on the word hides it: it is not read until it shows again.
    emit view->clicked(TWordView::Part::Word);
    EXPECT_TRUE(panel->text(QAccessible::Name).isEmpty());
    EXPECT_FALSE(whole().contains(second)) << whole().toStdString();
    emit view->clicked(TWordView::Part::Word);
    EXPECT_EQ(panel->text(QAccessible::Name), second);
    // Nor is the word of a spelling.
    auto *pages = control<QTabWidget>(main(), "Word_PC");
    pages->setCurrentWidget(main().findChild<QWidget *>("Practice_TS")); // Spelling, the first mode
    QApplication::processEvents();
    EXPECT_FALSE(whole().contains(shownWord())) << whole().toStdString();
}
