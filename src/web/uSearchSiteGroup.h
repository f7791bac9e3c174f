#pragma once
// The "Search Web" group of the Settings tab: the site chooser and the
// "Add My Favorite" button. A double click on the group opens the settings
// file. The Images tab's page makes it and answers its events.

#include <QGroupBox>

class QComboBox;
class QPushButton;

namespace lex {

class TSearchSiteGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TSearchSiteGroup(QWidget *parent = nullptr);

    QComboBox *WordWeb_Cbo = nullptr;
    QPushButton *AddMyFavorite_Btn = nullptr;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace lex
