/*
 * Builds the inflected forms of the current word and colours matching whole words red in a
 * QTextDocument. A caller passes WordFormKeywords' list to setKeywords, which stores it in
 * capitals and rehighlights. highlightBlock then cuts each block into runs of ASCII letters and
 * digits and compares each run, in capitals, against that list.
 */
#include "app/uWordForms.h"

namespace lex {

QStringList WordFormKeywords(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w.isEmpty())
        return {};
    // For "walk" this gives WALK, WALKING, WALKS, WALKED; only the past form looks at the final
    // letter.
    return {w, w + QStringLiteral("ING"), w + QStringLiteral("S"),
            w.endsWith(QLatin1Char('E')) ? w + QStringLiteral("D") : w + QStringLiteral("ED")};
}

TWordFormHighlighter::TWordFormHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

void TWordFormHighlighter::setKeywords(const QStringList &keywords)
{
    m_keywords.clear();
    for (const QString &k : keywords)
        m_keywords << k.toUpper();
    rehighlight();
}

namespace {

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

} // namespace

void TWordFormHighlighter::highlightBlock(const QString &text)
{
    if (m_keywords.isEmpty())
        return;
    QTextCharFormat red;
    red.setForeground(Qt::red);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isWordChar(text.at(i)))
            ++i;
        if (m_keywords.contains(text.mid(start, i - start).toUpper()))
            setFormat(int(start), int(i - start), red);
    }
}

} // namespace lex
