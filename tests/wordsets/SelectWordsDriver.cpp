/*
 * Helpers that drive the word-set dialog in tests: they set its named controls as a learner would,
 * then check what the dialog reports. A gtest global environment builds one QApplication before
 * the first test and destroys it after the last, so widgets can exist. It picks the offscreen
 * platform when QT_QPA_PLATFORM is unset. showAndPress queues a step that runs only once the modal
 * loop is running; the step sets the controls, presses a button and, if the dialog is still open,
 * records a failure and closes it, so a test never hangs. Every control lookup throws when no
 * child has the given name.
 */
#include "SelectWordsDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace lex::test {

namespace {

// One application for the whole test program, offscreen unless told otherwise.
class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The platform plugin is chosen when QApplication is constructed, so the variable must be
        // set first; a value that is already set, for example a visible platform, is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for its whole lifetime, so they are
        // statics rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "test_wordsets";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QApplication> app;
};
// Registering at static initialisation makes gtest call SetUp once before any test; gtest takes
// ownership of the pointer.
const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

void choose(Dialog &d, const QString &combo, const QString &text)
{
    auto *box = child<QComboBox>(d, combo);
    // findText matches the whole item text and returns -1 when there is no match; throwing names
    // both the combo and the text instead of quietly selecting index -1.
    const int at = box->findText(text);
    if (at < 0)
        throw std::runtime_error(combo.toStdString() + " has no " + text.toStdString());
    box->setCurrentIndex(at);
}

void tick(Dialog &d, const QString &check) { child<QCheckBox>(d, check)->setChecked(true); }

void click(Dialog &d, const QString &button) { child<QAbstractButton>(d, button)->click(); }

void pair(Dialog &d, int n, const QString &how)
{
    // For n = 2 this ticks BookCheck_2 and then chooses the item in SelectCbo_2.
    tick(d, QStringLiteral("BookCheck_%1").arg(n));
    choose(d, QStringLiteral("SelectCbo_%1").arg(n), how);
}

void order(Dialog &d, const QString &text)
{
    // Only radio buttons inside Order_Grp are searched, and the first one whose text matches
    // exactly is clicked.
    for (auto *item : child<QWidget>(d, "Order_Grp")->findChildren<QRadioButton *>())
        if (item->text() == text)
            return item->click();
    throw std::runtime_error("no order " + text.toStdString());
}

void mouse(QWidget *w, QEvent::Type type)
{
    // The event lands at local point (2,2), and its global position is mapped from that same point
    // so the two agree.
    QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the widget has handled it before mouse
    // returns.
    QCoreApplication::sendEvent(w, &e);
}

void doubleClick(Dialog &d, const QString &label)
{
    mouse(child<QLabel>(d, label), QEvent::MouseButtonDblClick);
}

bool showAndPress(Dialog &d, const Setter &set, const QString &button)
{
    // A zero-delay timer fires only once the event loop runs, which here is the modal loop inside
    // showSelection; the dialog is the timer's context, so the step is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &d, [&] {
        set(d);
        click(d, button);
        // If a button fails to close the dialog, the modal loop would wait forever; rejecting the
        // dialog lets showSelection return after the failure is recorded.
        if (d.isVisible()) {
            ADD_FAILURE() << button.toStdString() << " left the dialog open";
            d.reject();
        }
    });
    return d.showSelection();
}

void expectResults(const Dialog &d, const Expect &e)
{
    // EXPECT rather than ASSERT, so all five results are compared and every mismatch is reported,
    // not only the first.
    EXPECT_EQ(d.selectType(), e.selectType);
    EXPECT_EQ(d.condition(), e.condition);
    EXPECT_EQ(d.wordSetTitle(), e.title);
    EXPECT_EQ(d.greMark(), e.gre);
    EXPECT_EQ(d.listRow(), e.listRow);
}

} // namespace lex::test
