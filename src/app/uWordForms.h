#pragma once
// The forms of the current word coloured red in the example sentences and
// test items.

#include <QStringList>
#include <QSyntaxHighlighter>

namespace lex {

// W, W+"ING", W+"S", and W+"D" when W ends in "E", else W+"ED"; W is the
// word trimmed, in capitals. An empty word gives an empty list.
QStringList WordFormKeywords(const QString &word);

// Colours every word of the text (a run of 0-9, A-Z, a-z) that equals a
// keyword, letter case aside, in red.
class TWordFormHighlighter : public QSyntaxHighlighter {
public:
    explicit TWordFormHighlighter(QTextDocument *document);
    void setKeywords(const QStringList &keywords);
    const QStringList &keywords() const { return m_keywords; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QStringList m_keywords; // in capitals
};

} // namespace lex
