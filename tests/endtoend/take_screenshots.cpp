// Pictures of the program for the user guide: the whole program started on
// a program folder, driven to a few typical views, each window drawn into
// a PNG file. Run it under X (scripts/screenshots.sh starts Xvfb).
//
//   lex_screenshots PROGRAM-FOLDER OUTPUT-FOLDER

#include "QuietProgram.h"
#include "app/uApplication.h"
#include "app/uMain.h"
#include "tools/uSearchPage.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool save(QWidget *window, const QString &folder, const char *name)
{
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(QLatin1String(name));
    const bool ok = window->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    lex::TApplication app(argc, argv);
    if (!lex::test::hasArguments(argc, argv, 2, "PROGRAM-FOLDER OUTPUT-FOLDER"))
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Made absolute first: the program works in its own folder.
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    lex::test::QuietProgram quiet(folder);
    lex::TProgram &program = quiet.program;
    lex::TMain_Frm &window = program.mainForm();
    window.resize(900, 640);
    window.show();
    bool ok = QTest::qWaitForWindowExposed(&window);

    // The word-set dialog, set to the CET-4 list in alphabetical order.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QRadioButton *>("SelectList_Rdo")->click();
        auto *lists = dialog->findChild<QComboBox *>("WordList_Cbo");
        lists->setCurrentIndex(lists->findText("CET-4 Word List"));
        ok = save(dialog, out, "select-words.png") && ok;
        dialog->findChild<QPushButton *>("OK_Btn")->click();
    });
    QTest::keyClick(&window, Qt::Key_F9);

    // A word with its parts: the study view.
    window.findChild<QLineEdit *>(QStringLiteral("JumpTo_Edt"))->setText(QStringLiteral("construction"));
    QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("JumpTo_Edt")), Qt::Key_Return);
    ok = save(&window, out, "study.png") && ok;

    window.findChild<QTabWidget *>(QStringLiteral("Word_PC"))->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("Root_TS")));
    for (QRadioButton *item : window.findChild<QGroupBox *>(QStringLiteral("Morpheme_Grp"))->findChildren<QRadioButton *>())
        if (item->text() == QLatin1String("Root"))
            item->click();
    window.findChild<QLineEdit *>(QStringLiteral("RootJump_Edt"))->setText(QStringLiteral("struct"));
    QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("RootJump_Edt")), Qt::Key_Return);
    ok = save(&window, out, "roots.png") && ok;

    window.findChild<QTabWidget *>(QStringLiteral("Word_PC"))->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("Search_TS")));
    QTest::keyClicks(window.searchPage().SearchWord_Edt, QStringLiteral("*tion"));
    QTest::keyClick(window.searchPage().SearchWord_Edt, Qt::Key_Return);
    ok = save(&window, out, "search.png") && ok;

    window.findChild<QTabWidget *>(QStringLiteral("Word_PC"))->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("Config_TS")));
    ok = save(&window, out, "settings.png") && ok;
    return ok ? 0 : 1;
}
