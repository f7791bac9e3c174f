#include "app/uWordAudio.h"

#include "language/uLanguage.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace lex {

namespace {

struct NoticeTexts {
    const char *caption, *missing, *speech, *whereTo, *example, *link, *close;
};

const NoticeTexts kEnglish{
    "Word Audio",
    "There is no <b>WordAudio</b> folder beside Lexomancer.",
    "Until there is one, Lexomancer says each word with the system's speech engine.",
    "To hear recorded pronunciations, put one file for each word into",
    "named after the word in a folder for its first letter, e.g. %1 (also .wav or .wma).",
    "<a href=\"%1\">Read how to add recordings</a>",
    "Close"};

const NoticeTexts kChinese{
    "单词录音",
    "Lexomancer 所在的文件夹里没有 <b>WordAudio</b> 文件夹。",
    "在此之前，Lexomancer 用系统的语音引擎读出每个单词。",
    "如需听真人录音，请把每个单词的录音文件放入",
    "文件以单词命名，放在以首字母命名的文件夹里，例如 %1（也可以是 .wav 或 .wma）。",
    "<a href=\"%1\">查看如何添加录音</a>",
    "关闭"};

} // namespace

TWordAudio_Frm::TWordAudio_Frm(const QString &programFolder, const QString &language, QWidget *parent)
    : QDialog(parent)
{
    const NoticeTexts &t = language.contains(QLatin1String("Chinese")) ? kChinese : kEnglish;
    setObjectName(QStringLiteral("WordAudio_Frm"));
    setWindowTitle(QString::fromUtf8(t.caption));
    QUrl link = HelpPage(programFolder, language);
    link.setFragment(QStringLiteral("audio"));
    m_link = link.toString();

    const QString folder =
        QDir::toNativeSeparators(QDir(programFolder).absoluteFilePath(QStringLiteral("WordAudio")) + QLatin1Char('/'));
    const QString example = QDir::toNativeSeparators(QStringLiteral("WordAudio/a/able.mp3"));
    auto *layout = new QVBoxLayout(this);
    auto *download = new QLabel(QString::fromUtf8(t.link).arg(m_link.toHtmlEscaped()), this);
    download->setObjectName(QStringLiteral("Download_Lab"));
    download->setOpenExternalLinks(true);
    download->setToolTip(m_link);
    auto *where = new QLabel(folder, this);
    where->setObjectName(QStringLiteral("AudioFolder_Lab"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel *l : {new QLabel(QString::fromUtf8(t.missing), this), new QLabel(QString::fromUtf8(t.speech), this),
                      new QLabel(QString::fromUtf8(t.whereTo), this), where,
                      new QLabel(QString::fromUtf8(t.example).arg(example), this), download})
        layout->addWidget(l);
    auto *close = new QPushButton(QString::fromUtf8(t.close), this);
    close->setObjectName(QStringLiteral("Close_Btn"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QUrl TWordAudio_Frm::linkAddress() const { return QUrl(m_link); }

} // namespace lex
