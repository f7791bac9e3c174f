#include "app/uAboutDialog.h"

#include "app/uCredits.h"
#include "widgets/uNamed.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace lex {

// The three members are made in the initializer list because LicenceText_BtnClick and creditsText
// reach them later. Every widget gets this dialog as its parent, so Qt deletes them with it.
TAbout_Dlg::TAbout_Dlg(const TTexts &texts, const QString &version, QWidget *parent)
    : QDialog(parent), m_texts(texts), Credits_Mmo(named(new QTextBrowser(this), "Credits_Mmo")),
      Licence_Mmo(named(new QPlainTextEdit(this), "Licence_Mmo")),
      LicenceText_Btn(named(new QPushButton(texts("AboutLicenceText"), this), "LicenceText_Btn"))
{
    setObjectName(QStringLiteral("About_Dlg"));
    setWindowTitle(texts("AboutTitle"));

    auto *icon = named(new QLabel(this), "AboutIcon_Lab");
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    // A label showing only an image has no text for screen readers, so it is given the program's
    // title as its accessible name.
    icon->setAccessibleName(texts("ProgramTitle"));
    auto *name = named(new QLabel(QStringLiteral("<b style=\"font-size:16pt\">Lexomancer</b>"), this), "AboutName_Lab");
    // The Version text must carry a %1 placeholder for the version. The line is made selectable so
    // that it can be copied.
    auto *versionLine = named(new QLabel(texts("Version").arg(version), this), "AboutVersion_Lab");
    versionLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *summary = named(new QLabel(texts("AboutSummary"), this), "AboutSummary_Lab");
    auto *heading = new QVBoxLayout;
    heading->addWidget(name);
    heading->addWidget(versionLine);
    heading->addWidget(summary);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(heading, 1);

    auto *licence = named(new QLabel(texts("AboutLicence"), this), "AboutLicence_Lab");
    licence->setWordWrap(true);
    auto *creditsIntro = named(new QLabel(texts("AboutCredits"), this), "AboutCredits_Lab");
    creditsIntro->setWordWrap(true);
    // The buddy lets a mnemonic in the translated label move the focus to the credits.
    creditsIntro->setBuddy(Credits_Mmo);

    QString html;
    for (const TCredit &c : CreditsOf(BuiltInCopyright())) {
        html += QStringLiteral("<p><b>") + c.source.toHtmlEscaped() + QStringLiteral("</b>");
        if (!c.licence.isEmpty())
            html += QStringLiteral(" (") + c.licence.toHtmlEscaped() + QLatin1Char(')');
        if (!c.gives.isEmpty()) // a sentence of its own
            html += QStringLiteral("<br>") + (c.gives.left(1).toUpper() + c.gives.mid(1)).toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    Credits_Mmo->setHtml(html);
    // Links are not followed inside the browser, so a click cannot replace the credits with
    // another page.
    Credits_Mmo->setOpenLinks(false);
    Credits_Mmo->setAccessibleName(texts("AboutCredits"));

    Licence_Mmo->setReadOnly(true);
    Licence_Mmo->setPlainText(BuiltInLicence());
    Licence_Mmo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Licence_Mmo->setAccessibleName(texts("AboutLicenceText"));
    // Hidden at first: the credits show until the licence button is pressed.
    Licence_Mmo->hide();

    auto *buttons = new QDialogButtonBox(this);
    // With ActionRole the button does not close the dialog; its own slot toggles the view.
    buttons->addButton(LicenceText_Btn, QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Close_Btn"));
    close->setText(texts("Close"));
    // The Close button has the reject role, so clicking it ends the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LicenceText_Btn, &QPushButton::clicked, this, &TAbout_Dlg::LicenceText_BtnClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(licence);
    layout->addWidget(creditsIntro);
    // Both boxes take the stretch. Exactly one of them is visible at a time, so that one fills the
    // space.
    layout->addWidget(Credits_Mmo, 1);
    layout->addWidget(Licence_Mmo, 1);
    layout->addWidget(buttons);
    resize(620, 560);
}

QString TAbout_Dlg::creditsText() const { return Credits_Mmo->toPlainText(); }

void TAbout_Dlg::LicenceText_BtnClick()
{
    // isHidden is used rather than isVisible so that the toggle also works before the dialog is
    // shown, when no child counts as visible.
    const bool showLicence = Licence_Mmo->isHidden();
    Licence_Mmo->setVisible(showLicence);
    Credits_Mmo->setVisible(!showLicence);
    // The button names the view it will switch to: while the licence is shown it offers the
    // credits.
    LicenceText_Btn->setText(m_texts(showLicence ? "AboutCreditsButton" : "AboutLicenceText"));
}

} // namespace lex
