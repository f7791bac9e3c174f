/*
 * Builds the "Search Web" group with the site combo box above the "Add My Favorite" button, and
 * turns a double click on the group into the doubleClicked signal.
 */
#include "web/uSearchSiteGroup.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace lex {

TSearchSiteGroup::TSearchSiteGroup(QWidget *parent) : QGroupBox(tr("Search Web"), parent)
{
    setObjectName(QStringLiteral("SearchWord_Grp"));
    setToolTip(tr("double click to open ini file"));
    WordWeb_Cbo = new QComboBox(this);
    WordWeb_Cbo->setObjectName(QStringLiteral("WordWeb_Cbo"));
    WordWeb_Cbo->setMaxVisibleItems(16);
    WordWeb_Cbo->setEditable(false);
    AddMyFavorite_Btn = new QPushButton(tr("Add My Favorite"), this);
    AddMyFavorite_Btn->setObjectName(QStringLiteral("AddMyFavorite_Btn"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WordWeb_Cbo);
    layout->addWidget(AddMyFavorite_Btn);
}

void TSearchSiteGroup::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler runs first, then the signal is emitted.
    QGroupBox::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace lex
