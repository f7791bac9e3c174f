#pragma once
// The About dialog: the program's name and version, its licence (with the
// full text at hand) and the credits of every source of the word database,
// in the interface language.

#include "language/uTexts.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace lex {

class TAbout_Dlg : public QDialog {
    Q_OBJECT
public:
    TAbout_Dlg(const TTexts &texts, const QString &version, QWidget *parent = nullptr);

    // The credits as shown: one paragraph per source.
    QString creditsText() const;
    // Shows the licence's full text in place of the credits, or the credits again.
    void LicenceText_BtnClick();

private:
    const TTexts &m_texts;
    QTextBrowser *Credits_Mmo;
    QPlainTextEdit *Licence_Mmo;
    QPushButton *LicenceText_Btn;
};

} // namespace lex
