#pragma once
// A whole program in a temporary folder with the small test database,
// its main window shown offscreen, and the word-set dialog driven through
// its controls.

#include "Controls.h"
#include "FakeDesktop.h"
#include "FakeMedia.h"
#include "TestDb.h"
#include "app/uMarkupLabel.h"
#include "app/uStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace lex::test {

class MainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillDatabase();
        start();
    }
    virtual void fillDatabase() { db.addStandardWords(); }
    void TearDown() override { program.reset(); }
    void start()
    {
        program.reset();
        // An installation comes with its settings file.
        const QString ini = QDir(db.folder()).filePath("Lexomancer.Ini");
        if (!QFile::exists(ini))
            QFile::copy(QStringLiteral(LEX_DIST_DIR "/Lexomancer.Ini"), ini);
        program = std::make_unique<TProgram>(ProgramLocation{db.folder(), db.programFile()}, desktop, &sound, &speech);
        main().show();
        QApplication::processEvents();
    }
    TMain_Frm &main() { return program->mainForm(); }
#ifdef LEX_DIST_DIR
    // The installation's interface languages and help pages, from dist/.
    void installLanguagesAndHelp()
    {
        for (const char *folder : {"Languages/Chinese", "Languages/English", "Help"}) {
            const QString from = QStringLiteral(LEX_DIST_DIR "/") + folder;
            const QString to = QDir(db.folder()).filePath(QString::fromLatin1(folder));
            QDir().mkpath(to);
            for (const QString &f : QDir(from).entryList(QDir::Files))
                QFile::copy(from + '/' + f, to + '/' + f);
        }
    }
#endif
    // The word as the word view draws it, without the dots between pieces.
    QString shownWord()
    {
        QString text;
        for (const TMarkupRun &run : control<TMarkupLabel>(main(), "RichWord_Lab")->runs())
            if (run.text != QLatin1String("."))
                text += run.text;
        return text;
    }

    // Runs the word-set dialog: `choose` sets its controls, then OK (or Cancel).
    void selectWords(const std::function<void(QDialog *)> &choose, bool ok = true)
    {
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            choose(dialog);
            dialog->findChild<QPushButton *>(ok ? "OK_Btn" : "Cancel_Btn")->click();
        });
        main().SelectWords_BtnClick();
    }
    // Writes WordList/<name> and opens it as the word set.
    void studyWordListFile(const QString &name, const QByteArray &lines)
    {
        QDir(db.folder()).mkdir("WordList");
        QFile f(QDir(db.folder()).filePath("WordList/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
        f.close();
        start(); // the dialog lists the folder's files when it is made
        selectWords([name](QDialog *d) {
            d->findChild<QRadioButton *>("SelectFile_Rdo")->click();
            d->findChild<QComboBox *>("WordListFileName_Cbo")->setCurrentText(name);
        });
    }
    static void chooseList(QDialog *d, const QString &entry)
    {
        d->findChild<QRadioButton *>("SelectList_Rdo")->click();
        auto *list = d->findChild<QComboBox *>("WordList_Cbo");
        list->setCurrentIndex(list->findText(entry));
    }
    QStringList wordsOfSet()
    {
        QStringList out;
        TDataSet *q = program->dm().Word_Q;
        const int keep = q->recNo();
        q->disableControls();
        for (int i = 1; i <= q->recordCount(); ++i) {
            q->setRecNo(i);
            out << q->text("Word");
        }
        q->setRecNo(keep);
        q->enableControls();
        return out;
    }

    TestDb db;
    FakeDesktop desktop;
    FakeSound sound;
    FakeSpeech speech;
    std::unique_ptr<TProgram> program;
};

} // namespace lex::test
