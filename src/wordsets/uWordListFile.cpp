#include "uWordListFile.h"

#include <QFile>
#include <QStringDecoder>

#include <stdexcept>

namespace lex {

namespace {

constexpr int kMaxWord = 64;
constexpr int kMaxMeaning = 255;

QString cleanMeaning(const QString &text)
{
    QString m = text.left(kMaxMeaning).trimmed();
    static const QString marks = QStringLiteral("!#$%&*-;@|");
    if (!m.isEmpty() && marks.contains(m.at(0)))
        m = m.mid(1).left(kMaxMeaning).trimmed();
    return m;
}

} // namespace

bool ParseWordListLine(const QString &line, QString &word, QString &meaning)
{
    word.clear();
    meaning.clear();
    if (line.size() < 2)
        return false;
    qsizetype sep = line.indexOf(QLatin1Char('|'));
    if (sep < 0 || sep >= kMaxWord)
        sep = line.indexOf(QLatin1Char(' '));
    const QString w = (sep < 0 ? line : line.left(sep)).trimmed();
    if (w.size() > kMaxWord)
        return false;
    word = w;
    if (sep >= 0)
        meaning = cleanMeaning(line.mid(sep + 1));
    return true;
}

QString decodeWordListText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return gb.decode(bytes);
    return QString::fromLatin1(bytes);
}

QStringList readWordListEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The word list file \"%1\" cannot be read: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    QString text = decodeWordListText(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList entries;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char(';')))
            continue;
        QString word, meaning;
        if (ParseWordListLine(line, word, meaning))
            entries << word + QLatin1Char('=') + meaning;
    }
    return entries;
}

} // namespace lex
