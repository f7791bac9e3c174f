/*
 * Parses lemma lines into a form-to-lemma map and a lemma-to-forms map. Both go through one shared
 * line walker, so they skip the same lines and drop the same forms.
 */
#include "uLemmas.h"

#include "uBuildCommon.h"

#include <QList>

namespace lex::build {

namespace {

// Calls take(lemma, form) for every form of every lemma line, in the
// file's order, with the forms no caller wants already left out.
template <typename Take>
void forEachLemmaForm(const QByteArray &text, Take take)
{
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const qsizetype arrow = line.indexOf("->");
        if (arrow < 0)
            continue;
        // The lemma is the text before the arrow, cut at the first '/'; the count after the slash
        // is not used. "leaf/120 -> leaves" gives "leaf".
        QString lemma = QString::fromUtf8(line.left(arrow)).section(QLatin1Char('/'), 0, 0);
        lemma = wordKey(lemma);
        if (lemma.isEmpty())
            continue;
        for (const QByteArray &f : line.mid(arrow + 2).split(',')) {
            const QString form = wordKey(QString::fromUtf8(f));
            // Empty forms, forms equal to their lemma and forms containing an apostrophe never
            // reach the caller.
            if (form.isEmpty() || form == lemma || form.contains(QLatin1Char('\'')))
                continue;
            take(lemma, form);
        }
    }
}

} // namespace

QHash<QString, QString> parseLemmaForms(const QByteArray &text)
{
    QHash<QString, QString> lemmaOf;
    forEachLemmaForm(text, [&lemmaOf](const QString &lemma, const QString &form) {
        // The first lemma seen for a form wins.
        if (!lemmaOf.contains(form))
            lemmaOf.insert(form, lemma);
    });
    return lemmaOf;
}

QHash<QString, QStringList> parseFormsOfLemmas(const QByteArray &text)
{
    QHash<QString, QStringList> formsOf;
    forEachLemmaForm(text, [&formsOf](const QString &lemma, const QString &form) {
        // operator[] creates an empty list the first time a lemma appears.
        QStringList &forms = formsOf[lemma];
        if (!forms.contains(form))
            forms << form;
    });
    return formsOf;
}

} // namespace lex::build
