#include "uLemmas.h"

#include "uBuildCommon.h"

#include <QList>

namespace lex::build {

QHash<QString, QString> parseLemmaForms(const QByteArray &text)
{
    QHash<QString, QString> lemmaOf;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const qsizetype arrow = line.indexOf("->");
        if (arrow < 0)
            continue;
        QString lemma = QString::fromUtf8(line.left(arrow)).section(QLatin1Char('/'), 0, 0);
        lemma = wordKey(lemma);
        if (lemma.isEmpty())
            continue;
        for (const QByteArray &f : line.mid(arrow + 2).split(',')) {
            const QString form = wordKey(QString::fromUtf8(f));
            if (form.isEmpty() || form == lemma || form.contains(QLatin1Char('\'')) ||
                lemmaOf.contains(form))
                continue;
            lemmaOf.insert(form, lemma);
        }
    }
    return lemmaOf;
}

} // namespace lex::build
