// Building the controls of Lexmigrate's window and laying them out.

#include "transfer/uTransferMain.h"

#include "widgets/uNamed.h"

#include "transfer/uUserDataModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace lex::transfer {

namespace {


// nameByLabels later finds the label by this name with findChild, so the two strings must match
// exactly.
QLabel *label(const QString &text, const char *name)
{
    return named(new QLabel(text), name);
}

QPushButton *browseButton(const char *name, const char *spoken)
{
    auto *b = named(new QPushButton(QStringLiteral("...")), name);
    b->setAccessibleName(QString::fromLatin1(spoken)); // not "dot dot dot"

    // The fixed width keeps the three-dot button small, while the edit box beside it takes the
    // row's stretch.
    b->setFixedWidth(32);
    return b;
}

// A screen reader calls each box by the label above it, in the window's language.
void nameByLabels(QWidget *tab, std::initializer_list<std::pair<const char *, QWidget *>> pairs)
{
    for (const auto &[label, box] : pairs)
        tab->findChild<QLabel *>(QLatin1String(label))->setBuddy(box);
}

QTableView *grid(TUserDataModel *model, const char *name)
{
    auto *g = named(new QTableView, name);
    g->setAccessibleName(QStringLiteral("User Learning Information"));
    g->setModel(model);
    // Rows are selected whole and never edited; the grids only display a set.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    // Each row is one line of the font plus 6 pixels tall; with word wrap off, a long definition
    // stays on that one line and is cut off.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setStretchLastSection(true);
    // These widths cover the first five columns; the sixth, the tip, gets the rest of the width
    // because the last section stretches. The model must keep the column order word, level, times,
    // English, local, tip.
    const int widths[] = {120, 70, 70, 220, 160};
    for (int c = 0; c < 5; ++c)
        g->horizontalHeader()->resizeSection(c, widths[c]);
    g->setMinimumHeight(220);
    return g;
}

QHBoxLayout *row(QWidget *edit, QWidget *button)
{
    auto *r = new QHBoxLayout;
    // The edit box gets stretch 1, so it grows with the window while the button, and anything
    // added to the row later, keeps its size.
    r->addWidget(edit, 1);
    r->addWidget(button);
    return r;
}

} // namespace

void TMain_Frm::buildControls()
{
    // The texts built here are English; UseLanguage may later apply a language's window file over
    // them.
    auto *title = label(QStringLiteral("Lexomancer Learning Information Transfer"), "Title_Lab");
    QFont big = title->font();
    big.setBold(true);
    // The title is bold and half again as large as the default font; for example, 9 points becomes
    // 13.5.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    title->setToolTip(QStringLiteral("Transfer your learning information such as LearnLevel,ShowTimes "
                                     "in Lexomancer old version to the new version !"));

    UserData_PC = named(new QTabWidget, "UserData_PC");
    // Tab 0 is Export, which FormCreate selects at start.
    UserData_PC->addTab(buildExportTab(), QStringLiteral("1.  Export  "));
    UserData_PC->addTab(buildImportTab(), QStringLiteral("2.  Import  "));

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addWidget(label(QStringLiteral("Transfer your learning information such as Learning Level "
                                         "and Learning Times"),
                          "Intro1_Lab"));
    main->addWidget(label(QStringLiteral(" in Lexomancer old version to the new version !"),
                          "Intro2_Lab"));
    main->addWidget(label(QStringLiteral("1. Export your learning information from Lexomancer old "
                                         "version to a file:  Lexomancer.udf"),
                          "Step1_Lab"));
    main->addWidget(label(QStringLiteral("2. Import Lexomancer.udf to Lexomancer new version"),
                          "Step2_Lab"));
    // Stretch 1 gives the tabs all the spare height, and the grids, which also stretch inside
    // their tabs, grow with the window.
    main->addWidget(UserData_PC, 1);
}

QWidget *TMain_Frm::buildExportTab()
{
    auto *tab = named(new QWidget, "Export_TS");
    OldDir_Edt = named(new QLineEdit, "OldDir_Edt");
    SelectOldDir_Btn = browseButton("SelectOldDir_Btn", "Choose the old version's folder");
    ExportCount_Lab = label(QString(), "ExportCount_Lab");
    // The model's parent is the window rather than the grid, so it lives as long as TMain_Frm
    // does.
    Export_Model = new TUserDataModel(this);
    Export_DBGrid = grid(Export_Model, "Export_DBGrid");
    UserDataOutDir_Edt = named(new QLineEdit, "UserDataOutDir_Edt");
    UserDataOutDirSel_Btn = browseButton("UserDataOutDirSel_Btn", "Choose the output folder");
    // The ampersand makes E the button's keyboard mnemonic.
    Export_Btn = named(new QPushButton(QStringLiteral(" &Export")), "Export_Btn");
    Export_Btn->setToolTip(QStringLiteral("Export user data in old version to a file : Lexomancer.udf"));

    auto *l = new QVBoxLayout(tab);
    l->addWidget(label(QStringLiteral("Lexomancer Old Version Directory : "), "OldDir_Lab"));
    auto *old = row(OldDir_Edt, SelectOldDir_Btn);
    // The export count sits at the right of the old folder's row, after the browse button.
    old->addWidget(ExportCount_Lab);
    l->addLayout(old);
    l->addWidget(label(QStringLiteral("User Learning Information :"), "ExportGrid_Lab"));
    l->addWidget(Export_DBGrid, 1);
    l->addWidget(label(QStringLiteral("User Learning Information File Output Directory ( "
                                      "Lexomancer.udf will be created and put here ) :"),
                       "UserDataOutDir_Lab"));
    auto *out = row(UserDataOutDir_Edt, UserDataOutDirSel_Btn);
    out->addWidget(Export_Btn);
    l->addLayout(out);

    // The handlers are public members, so they can also be called without a click.
    connect(SelectOldDir_Btn, &QPushButton::clicked, this, &TMain_Frm::SelectOldDir_BtnClick);
    connect(UserDataOutDirSel_Btn, &QPushButton::clicked, this,
            &TMain_Frm::UserDataOutDirSel_BtnClick);
    connect(Export_Btn, &QPushButton::clicked, this, &TMain_Frm::Export_BtnClick);
    // This runs after the labels were added to the tab's layout, which makes them children of tab,
    // so findChild can reach them.
    nameByLabels(tab, {{"OldDir_Lab", OldDir_Edt}, {"UserDataOutDir_Lab", UserDataOutDir_Edt}});
    return tab;
}

QWidget *TMain_Frm::buildImportTab()
{
    auto *tab = named(new QWidget, "Import_TS");
    UserDataFile_Edt = named(new QLineEdit, "UserDataFile_Edt");
    UserDataFile_Btn = browseButton("UserDataFile_Btn", "Choose the file");
    Import_Model = new TUserDataModel(this);
    Import_DBGrid = grid(Import_Model, "Import_DBGrid");

    Field_Grp = named(new QGroupBox(QStringLiteral(" Select Fields ")), "Field_Grp");
    LearnLevel_Chk = named(new QCheckBox(QStringLiteral("Learn Level")), "LearnLevel_Chk");
    ShowTimes_Chk = named(new QCheckBox(QStringLiteral("Show Times")), "ShowTimes_Chk");
    EnglishMeanings_Chk =
        named(new QCheckBox(QStringLiteral("English Definition")), "EnglishMeanings_Chk");
    NativeMeanings_Chk =
        named(new QCheckBox(QStringLiteral("Local Definition")), "NativeMeanings_Chk");
    MemoryHelp_Chk = named(new QCheckBox(QStringLiteral("Memory Help")), "MemoryHelp_Chk");
    // The boxes start from TImportOptions' defaults, so the form agrees with a default-built
    // option set: level and show count checked, the rest unchecked.
    const TImportOptions defaults;
    LearnLevel_Chk->setChecked(defaults.learnLevel);
    ShowTimes_Chk->setChecked(defaults.showCount);
    EnglishMeanings_Chk->setChecked(defaults.englishMeanings);
    NativeMeanings_Chk->setChecked(defaults.nativeMeanings);
    MemoryHelp_Chk->setChecked(defaults.memoryHelp);
    // These three start unchecked because, when checked, the import overwrites the new
    // installation's text for existing words with the file's, unless the file's text is blank.
    EnglishMeanings_Chk->setToolTip(QStringLiteral(
        "Do not check it if you did not modify the English Definition of words in Lexomancer"));
    NativeMeanings_Chk->setToolTip(QStringLiteral(
        "Do not check it if you did not modify the Native Definition of words in Lexomancer"));
    MemoryHelp_Chk->setToolTip(QStringLiteral(
        "Do not check it if you did not modify the Memory Help info of words in Lexomancer"));
    auto *fields = new QHBoxLayout(Field_Grp);
    // The boxes are laid out in the same order that importOptions reads them.
    for (QCheckBox *c : {LearnLevel_Chk, ShowTimes_Chk, EnglishMeanings_Chk, NativeMeanings_Chk,
                         MemoryHelp_Chk})
        fields->addWidget(c);

    NewDir_Edt = named(new QLineEdit, "NewDir_Edt");
    SelectNewDir_Btn = browseButton("SelectNewDir_Btn", "Choose the new version's folder");
    Import_Btn = named(new QPushButton(QStringLiteral(" &Import")), "Import_Btn");
    Import_Btn->setToolTip(QStringLiteral("Import user data from a file "));
    // It starts empty; during an import, ImportProgress fills it with each record's number and
    // word.
    ImportCount_Lab = label(QString(), "ImportCount_Lab");

    auto *l = new QVBoxLayout(tab);
    l->addWidget(label(QStringLiteral("User Learning Information File ( SELECT Lexomancer.udf you "
                                      "exported just now ) :"),
                       "UserDataFile_Lab"));
    l->addLayout(row(UserDataFile_Edt, UserDataFile_Btn));
    l->addWidget(label(QStringLiteral("User Learning Information :"), "ImportGrid_Lab"));
    l->addWidget(Import_DBGrid, 1);
    l->addWidget(Field_Grp);
    l->addWidget(label(QStringLiteral("Lexomancer New Version Directory : "), "NewDir_Lab"));
    auto *target = row(NewDir_Edt, SelectNewDir_Btn);
    target->addWidget(Import_Btn);
    l->addLayout(target);
    l->addWidget(ImportCount_Lab);

    connect(UserDataFile_Btn, &QPushButton::clicked, this, &TMain_Frm::UserDataFile_BtnClick);
    connect(SelectNewDir_Btn, &QPushButton::clicked, this, &TMain_Frm::SelectNewDir_BtnClick);
    connect(Import_Btn, &QPushButton::clicked, this, &TMain_Frm::Import_BtnClick);
    nameByLabels(tab, {{"UserDataFile_Lab", UserDataFile_Edt}, {"NewDir_Lab", NewDir_Edt}});
    return tab;
}

} // namespace lex::transfer
