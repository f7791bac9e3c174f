/*
 * Builds the audio dialog from the Parts it is given. On a first start it asks which definitions
 * to show and whether to continue where the learner left off, and the accessors read back these
 * choices. When audio is missing it tells where the word audio folder is, gives an example path
 * and links to the audio section of the help page. The close button is the default button, so
 * Enter accepts the dialog.
 */
#include "app/uWordAudio.h"

#include "language/uLanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace lex {

namespace {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TWordAudio_Frm::TWordAudio_Frm(const QString &programFolder, const QString &language, const TTexts &texts,
                               const Parts &parts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WordAudio_Frm"));
    setWindowTitle(parts.firstStart ? texts("WelcomeCaption") : texts("AudioCaption"));
    // The "audio" fragment leads to that section of the help page; the string is kept for the
    // label below and for linkAddress.
    QUrl link = HelpPage(programFolder, language);
    link.setFragment(QStringLiteral("audio"));
    m_link = link.toString();
    auto *layout = new QVBoxLayout(this);

    if (parts.firstStart) {
        auto *meanings = named(new QGroupBox(texts("DefinitionsQuestion"), this), "Definitions_Grp");
        auto *choices = new QHBoxLayout(meanings);
        m_chinese = named(new QRadioButton(texts("DefinitionsChinese"), meanings), "ChineseDefinitions_Rdo");
        auto *english = named(new QRadioButton(texts("DefinitionsEnglish"), meanings), "EnglishDefinitions_Rdo");
        (parts.localDefinitions ? m_chinese : english)->setChecked(true);
        choices->addWidget(m_chinese);
        choices->addWidget(english);
        choices->addStretch(1);
        layout->addWidget(meanings);
        m_continue = named(new QCheckBox(texts("ContinueWhereLeftOff"), this), "ContinueWhereLeftOff_Chk");
        m_continue->setChecked(parts.continueWhereLeftOff);
        layout->addWidget(m_continue);
    }

    if (parts.audioMissing) {
        // The trailing separator shows that the path is a folder, ending in "WordAudio\" on
        // Windows.
        const QString folder = QDir::toNativeSeparators(
            QDir(programFolder).absoluteFilePath(QStringLiteral("WordAudio")) + QLatin1Char('/'));
        const QString example = QDir::toNativeSeparators(QStringLiteral("WordAudio/a/able.mp3"));
        // The link is HTML-escaped because it goes into a rich-text label; setOpenExternalLinks
        // lets a click open it in the browser.
        auto *download = new QLabel(texts("AudioLink").arg(m_link.toHtmlEscaped()), this);
        download->setObjectName(QStringLiteral("Download_Lab"));
        download->setOpenExternalLinks(true);
        download->setToolTip(m_link);
        auto *where = new QLabel(folder, this);
        where->setObjectName(QStringLiteral("AudioFolder_Lab"));
        where->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // On a first start the audio part follows the definitions choice, so a bold heading sets
        // it apart.
        if (parts.firstStart) {
            auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(texts("AudioCaption").toHtmlEscaped()), this);
            layout->addSpacing(8);
            layout->addWidget(title);
        }
        for (QLabel *l : {new QLabel(texts("AudioMissing"), this), new QLabel(texts("AudioSpeech"), this),
                          new QLabel(texts("AudioWhereTo"), this), where,
                          new QLabel(texts("AudioExample").arg(example), this), download})
            layout->addWidget(l);
    }
    auto *close = new QPushButton(parts.firstStart ? texts("OK") : texts("Close"), this);
    close->setObjectName(QStringLiteral("Close_Btn"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QUrl TWordAudio_Frm::linkAddress() const { return QUrl(m_link); }

// m_chinese and m_continue stay null unless the dialog was built for a first start, so both
// answers are false otherwise.
bool TWordAudio_Frm::localDefinitions() const { return m_chinese && m_chinese->isChecked(); }

bool TWordAudio_Frm::continueWhereLeftOff() const { return m_continue && m_continue->isChecked(); }

} // namespace lex
