#include "study/uInflection.h"

#include <QRegularExpression>

namespace lex {

namespace {

bool isVowel(QChar c)
{
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

// A letter that is no vowel; y is neither here, as it sounds as either.
bool isConsonant(QChar c)
{
    return c.isLetter() && !isVowel(c) && c != u'y';
}

// Groups of vowels, y one after the first letter: "play" 1, "try" 1, "visit" 2.
int syllables(const QString &w)
{
    int count = 0;
    bool inVowels = false;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const bool vowel = isVowel(w[i]) || (i > 0 && w[i] == u'y');
        count += vowel && !inVowels;
        inVowels = vowel;
    }
    return count;
}

// A word of one syllable that ends in a single vowel between consonants
// doubles its last consonant before -ed and -ing: "stop", "plan"; not
// "look", "visit", or one that ends in w, x or y ("show", "box", "stay").
bool doublesLastConsonant(const QString &w)
{
    const qsizetype n = w.size();
    if (n < 3 || syllables(w) != 1)
        return false;
    const QChar last = w[n - 1];
    return isConsonant(last) && last != u'w' && last != u'x' && isVowel(w[n - 2]) && isConsonant(w[n - 3]);
}

// "panic": "panicked", "panicking".
bool takesK(const QString &w)
{
    return w.endsWith(QLatin1String("ic")) && syllables(w) > 1;
}

QString thirdPerson(const QString &w)
{
    const qsizetype n = w.size();
    for (const char *ending : {"s", "x", "z", "ch", "sh"})
        if (w.endsWith(QLatin1String(ending)))
            return w + QStringLiteral("es");
    if (n >= 2 && w[n - 1] == u'o' && isConsonant(w[n - 2]))
        return w + QStringLiteral("es");
    if (n >= 2 && w[n - 1] == u'y' && isConsonant(w[n - 2]))
        return w.chopped(1) + QStringLiteral("ies");
    return w + QLatin1Char('s');
}

QString past(const QString &w)
{
    const qsizetype n = w.size();
    if (w.endsWith(u'e'))
        return w + QLatin1Char('d');
    if (n >= 2 && w[n - 1] == u'y' && isConsonant(w[n - 2]))
        return w.chopped(1) + QStringLiteral("ied");
    if (doublesLastConsonant(w))
        return w + w[n - 1] + QStringLiteral("ed");
    if (takesK(w))
        return w + QStringLiteral("ked");
    return w + QStringLiteral("ed");
}

QString presentParticiple(const QString &w)
{
    const qsizetype n = w.size();
    if (w.endsWith(QLatin1String("ie")))
        return w.chopped(2) + QStringLiteral("ying");
    // "make": "making"; "see", "dye" and "be" keep their e.
    if (n > 2 && w[n - 1] == u'e' && isConsonant(w[n - 2]))
        return w.chopped(1) + QStringLiteral("ing");
    if (doublesLastConsonant(w))
        return w + w[n - 1] + QStringLiteral("ing");
    if (takesK(w))
        return w + QStringLiteral("king");
    return w + QStringLiteral("ing");
}

// The words of an entry, parted by single blanks.
QStringList wordsOf(const QString &entry)
{
    return entry.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The forms, without the entry itself and without repeats.
QStringList tidied(QStringList forms, const QString &entry)
{
    forms.removeAll(entry);
    forms.removeDuplicates();
    return forms;
}

} // namespace

QStringList RegularForms(const QString &word)
{
    const QString entry = word.simplified().toLower();
    const QStringList words = wordsOf(entry);
    if (words.isEmpty() || !words.front().back().isLetter())
        return {};
    const QString &first = words.front();
    const QString rest = entry.mid(first.size()); // " up" of "give up"
    QStringList forms;
    for (const QString &form : {thirdPerson(first), past(first), presentParticiple(first)})
        forms << form + rest;
    return tidied(forms, entry);
}

TInflections::TInflections(SqliteDb &db) : m_hasTable(db.hasTable(QStringLiteral("WordForm")))
{
    if (m_hasTable)
        m_listed = db.prepare(QStringLiteral("SELECT Form FROM WordForm WHERE Word = ?1 ORDER BY Form"));
}

QStringList TInflections::listedForms(const QString &word) const
{
    QStringList forms;
    if (!m_hasTable)
        return forms;
    m_listed.reset();
    m_listed.bind(1, word);
    while (m_listed.step())
        forms << m_listed.columnText(0).toLower();
    m_listed.reset();
    return forms;
}

QStringList TInflections::formsOf(const QString &word) const
{
    // Looked up as written: the table ignores the case of ASCII letters only.
    const QString asWritten = word.simplified();
    const QString entry = asWritten.toLower();
    QStringList forms = listedForms(asWritten);
    const qsizetype space = asWritten.indexOf(QLatin1Char(' '));
    if (forms.isEmpty() && space > 0) {
        const QString rest = entry.mid(space);
        for (const QString &form : listedForms(asWritten.left(space)))
            forms << form + rest;
    }
    if (forms.isEmpty())
        forms = RegularForms(entry);
    return tidied(forms, entry);
}

QString BlankOut(const QString &sentence, const QString &word, const QStringList &forms, const QString &gap,
                 QString *blanked)
{
    if (blanked)
        blanked->clear();
    const QStringList entry = wordsOf(word);
    if (entry.isEmpty())
        return QString();
    QList<QStringList> phrases = {entry};
    for (const QString &form : forms) {
        QStringList words = wordsOf(form);
        if (words.size() == 1)
            words += entry.mid(1); // "gave" of "give up": "gave up"
        if (!words.isEmpty())
            phrases << words;
    }
    QStringList alternatives;
    for (const QStringList &phrase : phrases) {
        QStringList escaped;
        for (const QString &w : phrase)
            escaped << QRegularExpression::escape(w);
        alternatives << escaped.join(QStringLiteral("[\\s\\h]+"));
    }
    const QRegularExpression whole(
        QStringLiteral("(?<!\\p{L})(?:%1)(?!\\p{L})").arg(alternatives.join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);

    QString out;
    qsizetype done = 0;
    bool any = false;
    for (auto it = whole.globalMatch(sentence); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!any && blanked)
            *blanked = match.captured();
        any = true;
        out += QStringView(sentence).mid(done, match.capturedStart() - done);
        out += gap;
        done = match.capturedEnd();
    }
    if (!any)
        return QString();
    out += QStringView(sentence).mid(done);
    return out;
}

} // namespace lex
