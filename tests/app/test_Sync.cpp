// The study window with a sync folder: it joins and keeps its device file
// up to date, takes another machine's study into the open set at the word
// on show without counting it again, says so in the status strip, waits
// while a dialog is open, and keeps the folder the learner chose.

#include "Controls.h"
#include "MainFixture.h"
#include "app/uSyncLink.h"
#include "widgets/uDBControls.h"
#include "settings/uIniFile.h"
#include "sync/uSyncFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace lex;
using namespace lex::sync;
using namespace lex::test;

namespace {

class SyncTest : public MainTest {
protected:
    void fillDatabase() override
    {
        db.addStandardWords();
        TIniFile ini;
        const QString path = QDir(db.folder()).filePath("Lexomancer.Ini");
        QFile::copy(QStringLiteral(LEX_DIST_DIR "/Lexomancer.Ini"), path);
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(ini.load(path));
        ini.writeString("Sync", "SyncFolder", folder.path());
        ASSERT_TRUE(ini.save(path));
    }
    QString ownFile() const
    {
        const QStringList files = QDir(folder.path()).entryList({"*.lexsync"}, QDir::Files);
        return files.size() == 1 ? QDir(folder.path()).filePath(files[0]) : QString();
    }
    // What the laptop did: a mark of the word, later than anything here.
    void laptopMarks(const QString &word, const QString &level)
    {
        const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(60);
        TEntry shown{Kind::Showing, 1, later, word, {}, {}, 0};
        TEntry mark{Kind::Mark, 2, later.addSecs(5), word, level, "3", 1};
        QString error;
        ASSERT_TRUE(AppendToDeviceFile(folder.path(), {1, "laptop", "laptop"}, {shown, mark}, &error))
            << error.toStdString();
    }
    QString strip() { return control<QLabel>(main(), "PageBottom_Line")->text(); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SyncTest, JoinsAtStartAndItsFileFollowsTheStudy)
{
    ASSERT_TRUE(main().syncLink()->isOn());
    ASSERT_FALSE(ownFile().isEmpty());
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    main().Next_BtnClick();
    main().syncLink()->round();
    const TReadResult r = ReadDeviceFile(ownFile());
    ASSERT_TRUE(r.ok) << r.problem.toStdString();
    int showings = 0;
    for (const TEntry &e : r.log.entries)
        showings += e.kind == Kind::Showing;
    EXPECT_EQ(showings, 2);
}

TEST_F(SyncTest, AnotherMachinesStudyComesIntoTheOpenSetWithoutAShowing)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    const QString word = shownWord();
    const int count = db.value(word, "ShowCount").toInt();
    ASSERT_EQ(db.value(word, "LearnLevel").toString(), "A");
    laptopMarks(word, "B");
    main().syncLink()->round();
    EXPECT_EQ(db.value(word, "LearnLevel").toString(), "B");
    EXPECT_EQ(db.value(word, "ShowCount").toInt(), count + 1); // the laptop's showing, and none here
    EXPECT_EQ(shownWord(), word);
    EXPECT_EQ(control<TDBRadioGroup>(main(), "LearnLevel_Grp")->itemIndex(), 1); // Gray shows
    EXPECT_EQ(strip(), "1 word updated from laptop");
}

TEST_F(SyncTest, ARoundWaitsWhileADialogIsOpen)
{
    selectWords([](QDialog *d) { chooseList(d, "CET-4 Word List"); });
    const QString word = shownWord();
    laptopMarks(word, "B");
    QDialog dialog(&main());
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    main().syncLink()->round();
    EXPECT_EQ(db.value(word, "LearnLevel").toString(), "A");
    dialog.close();
    QApplication::processEvents();
    main().syncLink()->round();
    EXPECT_EQ(db.value(word, "LearnLevel").toString(), "B");
}

TEST_F(SyncTest, TheChosenFolderIsKeptAndAMissingOneIsRefused)
{
    QTemporaryDir other;
    desktop.folderToChoose = other.path();
    control<QPushButton>(main(), "SyncFolder_Btn")->click();
    EXPECT_EQ(main().syncLink()->folder(), QDir::cleanPath(other.path())) << desktop.errors.join("\n").toStdString();
    EXPECT_EQ(control<QLineEdit>(main(), "SyncFolder_Edt")->text(), QDir::toNativeSeparators(other.path()));
    desktop.folderToChoose = other.filePath("not there");
    control<QPushButton>(main(), "SyncFolder_Btn")->click();
    EXPECT_EQ(main().syncLink()->folder(), QDir::cleanPath(other.path())) << desktop.errors.join("\n").toStdString(); // as it was
    EXPECT_FALSE(desktop.errors.isEmpty());
    program.reset(); // the settings are written as the program ends
    TIniFile ini;
    ASSERT_TRUE(ini.load(QDir(db.folder()).filePath("Lexomancer.Ini")));
    EXPECT_EQ(ini.readString("Sync", "SyncFolder", ""), QDir::cleanPath(other.path()));
}
