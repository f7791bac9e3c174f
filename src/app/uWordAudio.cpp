#include "uWordAudio.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace lex {

TWordAudio_Frm::TWordAudio_Frm(const QString &programFolder, bool chinese, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WordAudio_Frm"));
    setWindowTitle(QStringLiteral("Word Audio"));
    // We publish no audio package on the web: the link opens the help page
    // that tells where recordings go and how to make them.
    m_link = QUrl::fromLocalFile(QDir(programFolder).filePath(
                                     chinese ? QStringLiteral("Help/LexomancerHelp_CN.htm#audio")
                                             : QStringLiteral("Help/LexomancerHelp_EN.htm#audio")))
                 .toString();
    auto *layout = new QVBoxLayout(this);
    auto *line1 = new QLabel(QStringLiteral("There is no <b><span style=\"color:blue\">WordAudio</span></b> "
                                            "directory in Lexomancer directory."),
                             this);
    auto *line2 = new QLabel(QStringLiteral("Please <a href=\"%1\" style=\"color:blue\"> click here </a> "
                                            "to download the word audio package.")
                                 .arg(m_link.toHtmlEscaped()),
                             this);
    line2->setObjectName(QStringLiteral("Download_Lab"));
    line2->setOpenExternalLinks(true);
    line2->setToolTip(m_link);
    const QString example = QDir::toNativeSeparators(QDir(programFolder).filePath(QStringLiteral("WordAudio")) + '/');
    for (QLabel *l : {line1, line2, new QLabel(QStringLiteral("It is a Zip file. You need unzip it first."), this),
                      new QLabel(QStringLiteral("Then copy WordAudio directory to Lexomancer directory."), this),
                      new QLabel(QStringLiteral("(e.g. %1)").arg(example), this),
                      new QLabel(QStringLiteral("It will help you learn native American pronunciation."), this)})
        layout->addWidget(l);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close_Btn"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace lex
