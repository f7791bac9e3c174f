// The controls of the dialog "Import My Word List" and their places.

#include "tools/uWordImport.h"

#include "widgets/uNamed.h"

#include "settings/uContrast.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lex {

namespace {


// Buttons are made non-auto-default, so Enter typed in the name edit presses no button of the
// dialog.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void TWordImport_Frm::buildControls()
{
    setWindowTitle(tr("Import My Word List"));

    UserListGroup_Grp = named(new QGroupBox(tr(" Import To "), this), "UserListGroup_Grp");
    UserListGroup_Btns = new QButtonGroup(this);
    auto *lists = new QHBoxLayout(UserListGroup_Grp);
    // The button ids 1 to 4 are the list numbers, so checkedId() gives listNo directly; the
    // buttons' object names run from UserList1_Rbn to UserList4_Rbn.
    for (int i = 0; i < 4; ++i) {
        UserList_Rbn[i] = new QRadioButton(tr("My List %1").arg(i + 1), UserListGroup_Grp);
        UserList_Rbn[i]->setObjectName(QStringLiteral("UserList%1_Rbn").arg(i + 1));
        UserListGroup_Btns->addButton(UserList_Rbn[i], i + 1);
        lists->addWidget(UserList_Rbn[i]);
    }
    // List 1 starts checked, and the constructor relies on this when it shows that list's name.
    UserList_Rbn[0]->setChecked(true);

    WordListName_Lab = named(new QLabel(tr("Set Word List Name As:"), this), "WordListName_Lab");
    WordListName_Edt = named(new QLineEdit(this), "WordListName_Edt");
    WordListName_Lab->setBuddy(WordListName_Edt);

    ClearBeforeImport_Chk = named(new QCheckBox(tr("Empty the old words in this user list before importing"), this),
                                  "ClearBeforeImport_Chk");
    NativeMeanings_Chk = named(new QCheckBox(tr("Use followed brief definition as Local Definition"), this),
                               "NativeMeanings_Chk");
    NativeMeanings_Chk->setToolTip(tr("Local Definition is the definition of a word in your mother language"));
    EnglishMeanings_Chk = named(new QCheckBox(tr("Use followed brief definition as English Definition"), this),
                                "EnglishMeanings_Chk");
    Override_Chk = named(new QCheckBox(tr("Override old definition"), this), "Override_Chk");

    WordList_Lab = named(new QLabel(tr("Word List (One Word Record Per Line) :"), this), "WordList_Lab");
    WordList_Memo = named(new QPlainTextEdit(this), "WordList_Memo");
    // Lines do not wrap, so each line on screen is one record, just as the import reads it.
    WordList_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    WordList_Lab->setBuddy(WordList_Memo);

    Load_Btn = button(this, "Load_Btn", tr("Load..."));
    MoreWordList_Lab = named(new QLabel(this), "MoreWordList_Lab");
    // The link colour is the name() of what ReadableOn returns for blue against the window's
    // background colour.
    MoreWordList_Lab->setText(QStringLiteral("<span style=\"color:%1; text-decoration:underline\">%2</span>")
                                  .arg(ReadableOn(Qt::blue, palette().color(QPalette::Window)).name(),
                                       tr("More word lists?")));
    MoreWordList_Lab->setToolTip(tr("Download your word lists from Lexomancer Word List Center"));
    MoreWordList_Lab->setCursor(Qt::PointingHandCursor);
    // Clicks on this label reach MoreWordList_LabClick through the dialog's eventFilter, not
    // through a signal.
    MoreWordList_Lab->installEventFilter(this);
    Import_Btn = button(this, "Import_Btn", tr("&Import"));
    Close_Btn = button(this, "Close_Btn", tr("&Close"));

    ImportedWords_Lab = named(new QLabel(tr("Imported Words:  "), this), "ImportedWords_Lab");
    // Process_Lab holds only the number; its caption sits in ImportedWords_Lab, which Import swaps
    // while a list is being cleared.
    Process_Lab = named(new QLabel(QStringLiteral("0"), this), "Process_Lab");
    NewWords_Lab = named(new QLabel(tr("New words to Lexomancer"), this), "NewWords_Lab");
    NewWords_Memo = named(new QPlainTextEdit(this), "NewWords_Memo");
    NewWords_Memo->setToolTip(tr("They have been appended to Lexomancer word base now"));
    NewWords_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    NewWords_Lab->setBuddy(NewWords_Memo);
    Tip_Memo = named(new QPlainTextEdit(this), "Tip_Memo");
    // Read-only, since the memo only shows the tips loaded from the language file.
    Tip_Memo->setReadOnly(true);

    auto *name = new QHBoxLayout;
    name->addWidget(WordListName_Lab);
    name->addWidget(WordListName_Edt, 1);

    auto *loadRow = new QHBoxLayout;
    loadRow->addWidget(Load_Btn);
    loadRow->addWidget(MoreWordList_Lab);
    loadRow->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addWidget(UserListGroup_Grp);
    left->addLayout(name);
    left->addWidget(ClearBeforeImport_Chk);
    left->addWidget(NativeMeanings_Chk);
    left->addWidget(EnglishMeanings_Chk);
    left->addWidget(Override_Chk);
    left->addWidget(WordList_Lab);
    left->addWidget(WordList_Memo, 1);
    left->addLayout(loadRow);

    auto *counter = new QHBoxLayout;
    counter->addWidget(ImportedWords_Lab);
    counter->addWidget(Process_Lab, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Import_Btn);
    buttons->addWidget(Close_Btn);

    auto *right = new QVBoxLayout;
    right->addLayout(counter);
    right->addWidget(NewWords_Lab);
    // In the right column the new-words memo gets twice the height of the tip memo.
    right->addWidget(NewWords_Memo, 2);
    right->addWidget(Tip_Memo, 1);
    right->addLayout(buttons);

    auto *all = new QHBoxLayout(this);
    // The left column gets three parts of the width and the right column two.
    all->addLayout(left, 3);
    all->addLayout(right, 2);
    // This is only the starting size; the layouts still set the minimum.
    resize(760, 520);

    // idClicked passes the id, which the slot ignores, reading it again through listNo().
    connect(UserListGroup_Btns, &QButtonGroup::idClicked, this, &TWordImport_Frm::UserListGroup_GrpClick);
    // clicked fires only on a user's click, not on setChecked, so when one box clears the other no
    // slot is called back.
    connect(NativeMeanings_Chk, &QCheckBox::clicked, this, &TWordImport_Frm::NativeMeanings_ChkClick);
    connect(EnglishMeanings_Chk, &QCheckBox::clicked, this, &TWordImport_Frm::EnglishMeanings_ChkClick);
    connect(Load_Btn, &QPushButton::clicked, this, &TWordImport_Frm::Load_BtnClick);
    connect(Import_Btn, &QPushButton::clicked, this, &TWordImport_Frm::Import_BtnClick);
    connect(Close_Btn, &QPushButton::clicked, this, &TWordImport_Frm::Close_BtnClick);
}

} // namespace lex
