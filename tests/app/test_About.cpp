// The About dialog: the build's version, the licence with its full text,
// and a credit for every source the package's copyright file names, in
// the interface language.

#include "Controls.h"
#include "MainFixture.h"
#include "app/uCredits.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

using namespace lex;
using namespace lex::test;

namespace {

QString shippedCopyright()
{
    QFile file(QStringLiteral(LEX_SOURCE_DIR "/packaging/copyright"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(Credits, EverySourceOfTheCopyrightFileIsCreditedWithItsLicenceAndWhatItGives)
{
    // The program carries the very file the package installs.
    ASSERT_EQ(BuiltInCopyright(), shippedCopyright());
    const QList<TCredit> credits = CreditsOf(shippedCopyright());
    // Counts item lines, a newline followed by " - ", so the assertion below requires every such
    // line in the shipped file to become exactly one credit.
    const int listed = int(shippedCopyright().count(QRegularExpression(QStringLiteral("\\n - "))));
    ASSERT_EQ(credits.size(), listed);
    QStringList sources;
    for (const TCredit &c : credits) {
        sources << c.source;
        EXPECT_FALSE(c.licence.isEmpty()) << c.source.toStdString();
        EXPECT_FALSE(c.gives.isEmpty()) << c.source.toStdString();
    }
    // Each name only has to occur somewhere in the joined sources, so it may be part of a longer
    // source name.
    for (const char *source : {"english-vocabulary", "570-academic-word-list", "ECDICT", "WordNet 3.0",
                               "CMU Pronouncing Dictionary", "SUBTLEX-US", "eSpeak NG", "GCIDE"})
        EXPECT_TRUE(sources.join('\n').contains(QLatin1String(source))) << source;
    EXPECT_TRUE(BuiltInLicence().contains("GNU GENERAL PUBLIC LICENSE"));
}

TEST(Credits, ItemsAreReadWithTheirContinuationLines)
{
    // Only the stanza whose comment says Sources: yields credits, so the third stanza's item is
    // ignored; the indented second line of the first item joins its text with a single space.
    const QString text = QStringLiteral("Files: *\nLicense: GPL-3.0+\n\n"
                                        "Files: Lexomancer.dll\nComment: Sources:\n"
                                        " - One (MIT), as packaged (one, ISC): the first\n   two lines.\n"
                                        " - Two: no licence named.\n"
                                        "License: MIT\n\n"
                                        "Files: other\nComment: x\n - Not: a source of the database.\n");
    const QList<TCredit> credits = CreditsOf(text);
    ASSERT_EQ(credits.size(), 2);
    // The first parenthesised part, (MIT), is lifted out as the licence, while the later (one,
    // ISC) stays in the source; the text after the colon becomes what it gives.
    EXPECT_EQ(credits[0].source, "One, as packaged (one, ISC)");
    EXPECT_EQ(credits[0].licence, "MIT");
    EXPECT_EQ(credits[0].gives, "the first two lines.");
    EXPECT_EQ(credits[1].source, "Two");
    // An item without a parenthesis gets an empty licence rather than the stanza's License: MIT.
    EXPECT_TRUE(credits[1].licence.isEmpty());
    EXPECT_EQ(credits[1].gives, "no licence named.");
}

class AboutTest : public MainTest {
protected:
    // Adds the language files and help pages so that the switch to Chinese in the language test
    // has a file to load.
    void fillDatabase() override
    {
        db.addStandardWords();
        installLanguagesAndHelp();
    }
    // Opens the dialog from the About tab as a learner does; `look` sees it.
    void openAbout(const std::function<void(QDialog *)> &look)
    {
        // The fake desktop passes the About dialog to this callback, where `look` inspects it.
        desktop.onDialog = [&](QDialog *d) {
            look(d);
            return 0;
        };
        // The link label only shows on the About tab, so that tab is made current and events are
        // processed before its visibility is checked.
        auto *pages = control<QTabWidget>(main(), "Word_PC");
        pages->setCurrentWidget(main().findChild<QWidget *>("About_TS"));
        QApplication::processEvents();
        auto *link = control<QLabel>(main(), "AboutBox_Lab");
        ASSERT_TRUE(link->isVisible());
        // Emits the label's link signal directly, the signal a click on its link raises.
        emit link->linkActivated(QStringLiteral("#"));
        // Cleared before returning because the handler captures `look` by reference, and `look`
        // goes out of scope with this call.
        desktop.onDialog = nullptr;
    }
};

TEST_F(AboutTest, ShowsTheVersionTheLicenceAndEveryCredit)
{
    // Records that the callback ran; without it the test would pass even if the dialog never
    // opened and none of the checks ran.
    bool seen = false;
    openAbout([&](QDialog *d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "About Lexomancer");
        EXPECT_EQ(d->findChild<QLabel *>("AboutVersion_Lab")->text(), "Version " LEX_VERSION);
        EXPECT_TRUE(d->findChild<QLabel *>("AboutLicence_Lab")->text().contains("GNU General Public License"));
        const QString credits = d->findChild<QTextBrowser *>("Credits_Mmo")->toPlainText();
        // Each credit's source, and its gives text from the second character on, must both occur
        // in the plain text of the credits.
        for (const TCredit &c : CreditsOf(shippedCopyright()))
            EXPECT_TRUE(credits.contains(c.source) && credits.contains(c.gives.mid(1))) << c.source.toStdString();
        // The licence's whole text is one click away, and the credits one more.
        auto *button = d->findChild<QPushButton *>("LicenceText_Btn");
        auto *licence = d->findChild<QPlainTextEdit *>("Licence_Mmo");
        // The button toggles the full licence text: hidden at first, shown after one click, hidden
        // again after the second.
        EXPECT_TRUE(licence->isHidden());
        button->click();
        EXPECT_FALSE(licence->isHidden());
        EXPECT_TRUE(licence->toPlainText().contains("Version 3, 29 June 2007"));
        button->click();
        EXPECT_TRUE(licence->isHidden());
    });
    EXPECT_TRUE(seen);
}

TEST_F(AboutTest, SpeaksTheInterfaceLanguage)
{
    auto *box = control<QComboBox>(main(), "Language_Cbo");
    // The change handler is called after the index is set, so the new language is applied before
    // the labels are read.
    box->setCurrentIndex(box->findData("Chinese"));
    main().Language_CboChange();
    // Matches any character in U+4E00 to U+9FFF, the CJK Unified Ideographs block, which every
    // translated string below must contain.
    const QRegularExpression chinese("[\\x{4e00}-\\x{9fff}]");
    EXPECT_TRUE(control<QLabel>(main(), "AboutBox_Lab")->text().contains(chinese));
    openAbout([&](QDialog *d) {
        EXPECT_TRUE(d->windowTitle().contains(chinese)) << d->windowTitle().toStdString();
        for (const char *name : {"AboutSummary_Lab", "AboutLicence_Lab", "AboutCredits_Lab", "AboutVersion_Lab"})
            EXPECT_TRUE(d->findChild<QLabel *>(name)->text().contains(chinese)) << name;
        // Every push button in the dialog, the licence toggle included, must show Chinese text.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            EXPECT_TRUE(b->text().contains(chinese)) << b->text().toStdString();
    });
}
