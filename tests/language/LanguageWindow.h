/*
 * Builds a window of named widgets with known captions, items, tooltip, geometry and font, so a
 * test can apply language lines to it and read back what changed. Most controls sit in the form's
 * vertical layout. Meanings_Lab sits at fixed geometry on a panel placed by hand inside the
 * Property page. The three radio buttons inside Morpheme_Grp are named by index. Every pointer
 * field is set in the constructor, and Qt parenting makes the form or one of its children the
 * owner, so each widget lives as long as the struct.
 */
#pragma once
// A small window with a few controls named as in the main window, built
// the way the program builds its own: most in layouts, some placed by hand.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace lex::test {

struct LanguageWindow {
    QWidget form;
    QLabel *Speed_Lab = nullptr;
    QToolButton *Run_Btn = nullptr;
    QComboBox *Filter_Cbo = nullptr;
    QComboBox *WordList_Cbo = nullptr; // items carry row numbers, some rows left out
    QComboBox *Sites_Cbo = nullptr;    // items carry texts
    QListWidget *Units_Lst = nullptr;
    QLineEdit *JumpTo_Edt = nullptr;
    QTabWidget *Word_PC = nullptr;
    QWidget *Property_TS = nullptr;
    QWidget *Config_TS = nullptr;
    QGroupBox *Run_GrpBox = nullptr;
    QGroupBox *Morpheme_Grp = nullptr;
    QLabel *Meanings_Lab = nullptr; // placed by hand on the panel
    QMenu *NavPnl_PopupMenu = nullptr;
    QAction *FirstWord_MI = nullptr;

    LanguageWindow()
    {
        form.setObjectName("Main_Frm");
        form.setWindowTitle("Lexomancer");
        auto *layout = new QVBoxLayout(&form);
        auto *row = new QHBoxLayout;
        Speed_Lab = named(new QLabel("Speed:", &form), "Speed_Lab");
        Run_Btn = named(new QToolButton(&form), "Run_Btn");
        // Tests expect this exact tooltip to survive any line that is rejected.
        Run_Btn->setToolTip("Run   (F5)");
        row->addWidget(Speed_Lab);
        row->addWidget(Run_Btn);
        row->addStretch(1);
        layout->addLayout(row);
        Filter_Cbo = named(new QComboBox(&form), "Filter_Cbo");
        Filter_Cbo->addItems({"Mastered", "Gray", "New", "Gray or New", "Gray or Mastered", "Mastered or New"});
        layout->addWidget(Filter_Cbo);
        WordList_Cbo = named(new QComboBox(&form), "WordList_Cbo");
        // The Items test relies on these data values: given four texts, it expects only the texts
        // at indexes 1 and 3 to remain.
        WordList_Cbo->addItem("CET-4 Word List", 1);
        WordList_Cbo->addItem("TOEFL Word List", 3);
        layout->addWidget(WordList_Cbo);
        Sites_Cbo = named(new QComboBox(&form), "Sites_Cbo");
        Sites_Cbo->addItem("Images", "images.example/?q=");
        Sites_Cbo->addItem("Dictionary", "dictionary.example/?q=");
        layout->addWidget(Sites_Cbo);
        Units_Lst = named(new QListWidget(&form), "Units_Lst");
        Units_Lst->addItems({"Unit 1", "Unit 2"});
        layout->addWidget(Units_Lst);
        JumpTo_Edt = named(new QLineEdit(&form), "JumpTo_Edt");
        layout->addWidget(JumpTo_Edt);
        Word_PC = named(new QTabWidget(&form), "Word_PC");
        // Both pages are parented to Word_PC before addTab, which then takes them into its own
        // page stack.
        Property_TS = named(new QWidget(Word_PC), "Property_TS");
        Config_TS = named(new QWidget(Word_PC), "Config_TS");
        Word_PC->addTab(Property_TS, "Property");
        Word_PC->addTab(Config_TS, "Settings");
        layout->addWidget(Word_PC);
        auto *page = new QVBoxLayout(Config_TS);
        Run_GrpBox = named(new QGroupBox(" Run ", Config_TS), "Run_GrpBox");
        Morpheme_Grp = named(new QGroupBox(" Morpheme ", Config_TS), "Morpheme_Grp");
        auto *items = new QHBoxLayout(Morpheme_Grp);
        int n = 0;
        for (const char *caption : {"Prefix", "Root", "Suffix"}) {
            auto *b = new QRadioButton(caption, Morpheme_Grp);
            // The names run from Morpheme_Grp_0 to Morpheme_Grp_2 in caption order.
            b->setObjectName(QStringLiteral("Morpheme_Grp_%1").arg(n++));
            items->addWidget(b);
        }
        page->addWidget(Run_GrpBox);
        page->addWidget(Morpheme_Grp);
        auto *panel = named(new QWidget(Property_TS), "MarkupWord_Pnl");
        // The panel and its label are in no layout, so lines for Left, Top, Width and Height show
        // up directly in geometry().
        panel->setGeometry(0, 0, 300, 150);
        Meanings_Lab = named(new QLabel("definition", panel), "Meanings_Lab");
        Meanings_Lab->setGeometry(20, 100, 120, 20);
        // The font tests compare against this family and the 11-point size.
        Meanings_Lab->setFont(QFont("Verdana", 11));
        NavPnl_PopupMenu = named(new QMenu(&form), "NavPnl_PopupMenu");
        // The action is created by the menu and is no widget, so it is named separately on the
        // next line.
        FirstWord_MI = NavPnl_PopupMenu->addAction("First Word");
        FirstWord_MI->setObjectName("FirstWord_MI");
        form.resize(400, 500);
    }

    // Lays the window out as showing it would.
    void layOut() { form.layout()->activate(); }

    // Sets the object name and returns the same pointer, so a widget can be created, named and
    // stored in one expression.
    template <typename W> static W *named(W *widget, const char *name)
    {
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
};

// Returns the texts of all items in index order. Item data is left out.
inline QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace lex::test
