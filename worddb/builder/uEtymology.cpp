/*
 * Reads the gzip-packed text of the GCIDE dictionary and its tab-separated index, and takes from
 * an entry the Latin and Greek forms it cites, with their English glosses and its "See {word}"
 * references. An entry passes through withoutMarkup, headOf and notesOf. Each note that is not
 * about inflection is split by tokensOf and read by readNote, a small state machine.
 * EtymologyDictionary holds the unpacked text plus entry spans per word key; citationsFrom follows
 * references breadth-first, and the longer citationsFor falls back to a lemma and then to
 * suffix-stripped bases.
 */
#include "uEtymology.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>

namespace lex::build {

namespace {

// Accent and length marks written as short bracketed codes ("d['e]mocratie",
// "l[=e]x", "[-e]"), read as their letters.
QString withoutMarkup(const QString &text)
{
    // Only codes of one to four characters with no space or bracket inside match, so longer
    // bracketed notes stay whole for notesOf; of each code, only its letters are kept.
    static const QRegularExpression code(QStringLiteral("\\[([^\\[\\]\\s]{1,4})\\]"));
    QString out;
    qsizetype from = 0;
    auto it = code.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        for (QChar c : m.captured(1))
            if (c.isLetter())
                out += c;
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

// The head of an entry: up to the line break where the first sense begins.
QString headOf(const QString &entry)
{
    // Depth counts open brackets so that a line break inside a bracketed note never ends the head;
    // a stray ']' cannot push depth below zero.
    int depth = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry[i];
        if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']')) {
            depth = std::max(0, depth - 1);
        } else if (c == QLatin1Char('\n') && depth == 0) {
            const QString before = entry.left(i).trimmed();
            const QString after = entry.mid(i + 1).trimmed();
            const QChar next = after.isEmpty() ? QChar() : after.front();
            // The head ends at a break that follows ']' or '.' when the next line does not carry
            // on with a bracket, a brace, '+' or a lowercase letter; with no such break, the whole
            // entry is the head.
            const bool goesOn =
                next == QLatin1Char('[') || next == QLatin1Char('{') || next == QLatin1Char('+') || next.isLower();
            if ((before.endsWith(QLatin1Char(']')) || before.endsWith(QLatin1Char('.'))) && !goesOn)
                return entry.left(i);
        }
    }
    return entry;
}

// The notes in brackets at the top level of `head`.
QStringList notesOf(const QString &head)
{
    QStringList out;
    int depth = 0;
    QString current;
    for (QChar c : head) {
        if (c == QLatin1Char('[')) {
            // Only the outermost pair of brackets bounds a note, and nested brackets stay in its
            // text; an unclosed '[' at the end yields no note.
            if (depth++ > 0)
                current += c;
        } else if (c == QLatin1Char(']')) {
            // A ']' with no open bracket is ignored.
            if (depth == 0)
                continue;
            if (--depth == 0) {
                out << oneLine(current);
                current.clear();
            } else {
                current += c;
            }
        } else if (depth > 0) {
            current += c;
        }
    }
    return out;
}

bool isInflectionNote(const QString &note)
{
    // Notes that begin with past, plural or singular forms, "Written", "Obs" or a standalone "R"
    // describe a word's forms, not its origin.
    static const QRegularExpression start(QStringLiteral("^(imp\\.|p\\. ?p|p\\. ?pr|pl\\.|sing\\.|Written|Obs|R\\b)"));
    return start.match(note).hasMatch();
}

// Tags of languages: a few letters with two capitals or more ("OHG",
// "LL", "NGr"), or one of the known ones, so that a name at the end of a
// clause ("Maia.") is no tag.
bool isLanguageTag(const QString &text)
{
    static const QSet<QString> tags = {
        QStringLiteral("L"),    QStringLiteral("F"),    QStringLiteral("E"),    QStringLiteral("G"),
        QStringLiteral("D"),    QStringLiteral("W"),    QStringLiteral("It"),   QStringLiteral("Sp"),
        QStringLiteral("Pg"),   QStringLiteral("Pr"),   QStringLiteral("Ir"),   QStringLiteral("Ar"),
        QStringLiteral("Lat"),  QStringLiteral("Gr"),   QStringLiteral("Dan"),  QStringLiteral("Sw"),
        QStringLiteral("Icel"), QStringLiteral("Goth"), QStringLiteral("Skr"),  QStringLiteral("Heb"),
        QStringLiteral("Per"),  QStringLiteral("Russ"), QStringLiteral("Turk"), QStringLiteral("Prov"),
        QStringLiteral("Arm"),  QStringLiteral("Lith"), QStringLiteral("Bret"), QStringLiteral("Corn"),
        QStringLiteral("Scot"), QStringLiteral("Pol"),  QStringLiteral("Hung"), QStringLiteral("Syr"),
        QStringLiteral("Jap"),  QStringLiteral("Chin"), QStringLiteral("Gael"), QStringLiteral("Fr"),
        QStringLiteral("Norw"), QStringLiteral("Dut"),  QStringLiteral("Ger"),  QStringLiteral("Cf"),
        QStringLiteral("Finn"), QStringLiteral("Copt"), QStringLiteral("Hind")};
    int capitals = 0;
    for (QChar c : text)
        capitals += c.isUpper();
    // With two or more capitals, text up to five characters long is accepted, so "NGr" passes;
    // with fewer capitals, only the listed tags count.
    return capitals >= 2 ? text.size() <= 5 : tags.contains(text);
}

// Only these tags, full stop included, mark forms to cite; any tag containing "Gr" also makes
// those forms Greek.
bool isLatinOrGreekTag(const QString &tag)
{
    static const QSet<QString> tags = {QStringLiteral("L."),   QStringLiteral("LL."),  QStringLiteral("ML."),
                                       QStringLiteral("NL."),  QStringLiteral("OL."),  QStringLiteral("Lat."),
                                       QStringLiteral("Gr."),  QStringLiteral("LGr."), QStringLiteral("NGr."),
                                       QStringLiteral("OGr."), QStringLiteral("MGr.")};
    return tags.contains(tag);
}

// The words of glosses that every English word list has.
bool isEnglishWord(const QString &w, const EnglishWordTest &isEnglish)
{
    static const QSet<QString> little = {
        QStringLiteral("to"),   QStringLiteral("the"),  QStringLiteral("a"),    QStringLiteral("an"),
        QStringLiteral("of"),   QStringLiteral("be"),   QStringLiteral("in"),   QStringLiteral("on"),
        QStringLiteral("at"),   QStringLiteral("by"),   QStringLiteral("as"),   QStringLiteral("or"),
        QStringLiteral("is"),   QStringLiteral("it"),   QStringLiteral("and"),  QStringLiteral("for"),
        QStringLiteral("with"), QStringLiteral("from"), QStringLiteral("into"), QStringLiteral("that"),
        QStringLiteral("one"),  QStringLiteral("up"),   QStringLiteral("out"),  QStringLiteral("which")};
    // The fixed little words count as English even if the supplied test would reject them.
    return little.contains(w) || isEnglish(w);
}

// A Greek form in the dictionary's own letters in the spelling English roots
// take: "dhmos" -> "demos", "fwnh" -> "phone", "qeos" -> "theos",
// "kratein" -> "cratein", "pseydhs" -> "pseudes". Eta is written "h" (but
// "ch" is chi), omega "w", theta "q", phi "f"; "y" after a vowel is "u".
QString romanizedGreek(const QString &form)
{
    QString out;
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form[i];
        const QChar before = i > 0 ? form[i - 1] : QChar();
        // `before` is the input letter, not the output, so the "h" of "ch" stays as it is, and a
        // "y" after a vowel letter becomes "u".
        if (c == QLatin1Char('h') && before != QLatin1Char('c'))
            out += QLatin1Char('e');
        else if (c == QLatin1Char('w'))
            out += QLatin1Char('o');
        else if (c == QLatin1Char('q'))
            out += QLatin1String("th");
        else if (c == QLatin1Char('f'))
            out += QLatin1String("ph");
        else if (c == QLatin1Char('k'))
            out += QLatin1Char('c');
        else if (c == QLatin1Char('y') && QStringLiteral("aeo").contains(before))
            out += QLatin1Char('u');
        else
            out += c;
    }
    return out;
}

// One piece of a note: a word, a language tag with its full stop, a known abbreviation in lower
// case, the text of a {reference}, or one of ; : , +.
struct Token {
    enum Kind { Word, Tag, Abbreviation, Reference, Punct } kind = Word;
    QString text;
    bool endsClause = false; // a word followed by a full stop
};

QList<Token> tokensOf(QString note)
{
    // Parenthesised asides are removed first, in one pass that takes only pairs with no
    // parenthesis inside.
    static const QRegularExpression aside(QStringLiteral("\\([^()]*\\)"));
    note.remove(aside);
    static const QSet<QString> abbreviations = {
        QStringLiteral("p."),    QStringLiteral("pr."),   QStringLiteral("pp."),   QStringLiteral("fr."),
        QStringLiteral("cf."),   QStringLiteral("dim."),  QStringLiteral("lit."),  QStringLiteral("perh."),
        QStringLiteral("prob."), QStringLiteral("orig."), QStringLiteral("a."),    QStringLiteral("n."),
        QStringLiteral("v."),    QStringLiteral("t."),    QStringLiteral("i."),    QStringLiteral("pl."),
        QStringLiteral("imp."),  QStringLiteral("inf."),  QStringLiteral("prep."), QStringLiteral("adj."),
        QStringLiteral("adv."),  QStringLiteral("fem."),  QStringLiteral("masc."), QStringLiteral("neut."),
        QStringLiteral("gen."),  QStringLiteral("acc."),  QStringLiteral("obs."),  QStringLiteral("e."),
        QStringLiteral("vb."),   QStringLiteral("sq."),   QStringLiteral("fut."),  QStringLiteral("pres.")};
    // Letters together with accent, length and hyphen marks and '?' make up one word token, so
    // "de-" and "-ment" stay whole.
    auto isMark = [](QChar c) {
        return c.isLetter() || c == QLatin1Char('`') || c == QLatin1Char('\'') || c == QLatin1Char('~') ||
               c == QLatin1Char('^') || c == QLatin1Char('=') || c == QLatin1Char('-') || c == QLatin1Char('?');
    };
    QList<Token> out;
    for (qsizetype i = 0; i < note.size();) {
        const QChar c = note[i];
        if (c == QLatin1Char('{')) {
            // An unclosed brace ends the tokenising, and the rest of the note is ignored.
            const qsizetype end = note.indexOf(QLatin1Char('}'), i);
            if (end < 0)
                break;
            out << Token{Token::Reference, note.mid(i + 1, end - i - 1)};
            i = end + 1;
        } else if (c == QLatin1Char(';') || c == QLatin1Char(':') || c == QLatin1Char(',') || c == QLatin1Char('+')) {
            out << Token{Token::Punct, QString(c)};
            ++i;
        } else if (isMark(c)) {
            qsizetype j = i;
            while (j < note.size() && isMark(note[j]))
                ++j;
            QString text = note.mid(i, j - i);
            // A possessive "'s" is dropped: "Cicero's" reads as "Cicero".
            if (text.endsWith(QLatin1String("'s")))
                text.chop(2);
            const bool stop = j < note.size() && note[j] == QLatin1Char('.');
            i = stop ? j + 1 : j;
            // A following full stop is consumed and decides the kind: "L." becomes a Tag, "fr." an
            // Abbreviation, and any other word before a stop is a Word that ends a clause.
            if (stop && text.front().isUpper() && isLanguageTag(text))
                out << Token{Token::Tag, text + QLatin1Char('.')};
            else if (stop && abbreviations.contains(text.toLower() + QLatin1Char('.')))
                out << Token{Token::Abbreviation, text.toLower() + QLatin1Char('.')};
            else
                out << Token{Token::Word, text, stop};
        } else {
            // Spaces, digits, full stops that do not follow a word, and other signs are skipped.
            ++i;
        }
    }
    return out;
}

// Walks the tokens of one note and adds Latin and Greek citations, with their glosses, and See
// references to `out`. Example, when isEnglish accepts "lord" and "master": in "L. dominus lord,
// master", the tag L. marks Latin and expects a form, "dominus" becomes a citation, and "lord" and
// then, past the comma, "master" become its gloss.
void readNote(const QString &note, const EnglishWordTest &isEnglish, Etymology &out)
{
    bool latinOrGreek = false;
    bool formNext = false;
    bool greek = false;     // the forms are Greek, in the dictionary's letters
    bool cognates = false;  // after "akin to", up to the next ";"
    bool referring = false; // after "See"
    qsizetype current = -1; // the citation whose gloss is being read
    for (const Token &t : tokensOf(note)) {
        switch (t.kind) {
        case Token::Reference:
            if (const QString key = wordKey(t.text); referring && !key.isEmpty() && !out.references.contains(key))
                out.references << key;
            current = -1;
            break;
        case Token::Punct:
            if (t.text == QLatin1String(","))
                break; // a gloss goes on after a comma: "to be on one's guard, to take care"
            if (t.text == QLatin1String(";"))
                cognates = referring = false;
            current = -1;
            formNext = t.text == QLatin1String("+");
            break;
        case Token::Tag:
            if (t.text == QLatin1String("See.") || t.text == QLatin1String("Cf.")) {
                referring = t.text == QLatin1String("See.");
                break;
            }
            // A Latin or Greek tag inside an "akin to" stretch cites a cognate, not a source, so
            // its forms are not taken.
            latinOrGreek = isLatinOrGreekTag(t.text) && !cognates;
            greek = latinOrGreek && t.text.contains(QLatin1String("Gr"));
            formNext = true;
            current = -1;
            break;
        case Token::Abbreviation:
            if (t.text == QLatin1String("lit."))
                break;
            // After "fr." or "cf." the next word is taken as a form; any other abbreviation just
            // closes the current gloss.
            formNext = t.text == QLatin1String("fr.") || t.text == QLatin1String("cf.");
            current = -1;
            break;
        case Token::Word: {
            if (t.text == QLatin1String("See") || t.text == QLatin1String("Cf")) {
                referring = t.text == QLatin1String("See");
                current = -1;
                break;
            }
            const QString w = plainForm(t.text);
            if (t.text.endsWith(QLatin1Char('-')))
                break; // a prefix as such: "de- + premere"
            if (w == QLatin1String("akin")) {
                cognates = true;
                latinOrGreek = false;
                current = -1;
                break;
            }
            if (w.isEmpty() || t.text.startsWith(QLatin1Char('-')))
                break;
            // A word becomes a citation only under a Latin or Greek tag and with at least two
            // letters, and only when a form is expected or the word is neither English nor
            // capitalised; otherwise it extends the gloss of the open citation, if there is one.
            if (latinOrGreek && w.size() >= 2 &&
                (formNext || (!isEnglishWord(w, isEnglish) && !t.text.front().isUpper()))) {
                out.citations << EtymonCitation{greek ? romanizedGreek(w) : w, {}};
                current = out.citations.size() - 1;
                formNext = false;
            } else if (current >= 0) {
                out.citations[current].gloss << w;
            }
            // A word followed by a full stop closes the gloss.
            if (t.endsClause)
                current = -1;
            break;
        }
        }
    }
}

QByteArray gunzip(const QByteArray &packed, const QString &source)
{
    z_stream z{};
    // Window bits 15 + 32 make zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        throw BuildError(QStringLiteral("%1: cannot unpack").arg(source));
    QByteArray out;
    // The buffer starts at four times the packed size and doubles whenever the output reaches its
    // end; each round resumes writing at total_out.
    out.resize(packed.size() * 4);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    z.avail_in = uInt(packed.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.total_out >= uLong(out.size()))
            out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + z.total_out);
        z.avail_out = uInt(out.size() - qsizetype(z.total_out));
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            throw BuildError(QStringLiteral("%1: damaged compressed data").arg(source));
        }
    }
    // Trimmed to the bytes actually produced.
    out.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return out;
}

// Reads an index number in the base64 alphabet, most significant digit first: "BA" is 1 × 64 + 0 =
// 64. Empty text, or any character outside the alphabet, sets *ok to false.
qint64 base64Number(const QByteArray &text, bool *ok)
{
    static const QByteArray digits("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    qint64 n = 0;
    *ok = !text.isEmpty();
    for (char c : text) {
        const qsizetype d = digits.indexOf(c);
        if (d < 0) {
            *ok = false;
            return 0;
        }
        n = n * 64 + d;
    }
    return n;
}

} // namespace

// Accents are split off by decomposition, and only a–z survive after lowercasing: "Démos" gives
// "demos". Digits and hyphens vanish, so the result may be empty.
QString plainForm(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D).toLower())
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            out += c;
    return out;
}

// `noted` is set when the entry has any bracketed note other than an inflection note, even if no
// citation comes of it.
Etymology parseEtymology(const QString &entry, const EnglishWordTest &isEnglish)
{
    Etymology out;
    for (const QString &note : notesOf(headOf(withoutMarkup(entry))))
        if (!isInflectionNote(note)) {
            out.noted = true;
            readNote(note, isEnglish, out);
        }
    return out;
}

// Each index line holds a word, an offset and a length separated by tabs. Lines with fewer fields,
// unreadable numbers or a span past the end of the text are skipped, and several lines for one key
// gather all of that word's entries.
EtymologyDictionary::EtymologyDictionary(QByteArray text, const QByteArray &index) : m_text(std::move(text))
{
    for (const QByteArray &line : index.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3)
            continue;
        bool okOffset = false, okLength = false;
        const qint64 offset = base64Number(fields[1].trimmed(), &okOffset);
        const qint64 length = base64Number(fields[2].trimmed(), &okLength);
        if (okOffset && okLength && offset + length <= m_text.size())
            m_index[wordKey(QString::fromUtf8(fields[0]))] << qMakePair(offset, length);
    }
}

// Returns nothing, after a note, when either file is missing; a file that exists but cannot be
// read or unpacked throws.
std::optional<EtymologyDictionary> EtymologyDictionary::open(const QString &folder, const NoteSink &note)
{
    const QString index = folder + QStringLiteral("/gcide.index");
    const QString text = folder + QStringLiteral("/gcide.dict.dz");
    if (!QFileInfo::exists(index) || !QFileInfo::exists(text)) {
        note(QStringLiteral("no etymologies (dict-gcide) in %1: roots are placed by the groups' "
                            "own word lists only")
                 .arg(folder));
        return std::nullopt;
    }
    return EtymologyDictionary(gunzip(readFileBytes(text), text), readFileBytes(index));
}

QStringList EtymologyDictionary::entries(const QString &word) const
{
    QStringList out;
    // Each stored span is decoded from UTF-8; an unknown word gives an empty list.
    for (const auto &[offset, length] : m_index.value(wordKey(word)))
        out << QString::fromUtf8(m_text.constData() + offset, length);
    return out;
}

// sureFrom 1 means the word's own entries may disagree, and only the words it refers to must agree
// on one source.
QList<EtymonCitation> EtymologyDictionary::citationsFor(const QString &word, const EnglishWordTest &isEnglish,
                                                        int steps) const
{
    return citationsFrom(word, isEnglish, steps, 1);
}

// Breadth-first: step 0 reads the word itself and step n reads the words referred to at step n-1,
// up to `steps`, visiting each key once. At step 0, each noted entry numbers its citations through
// `entry`. Every kept citation records its step as its depth and, at step 0, how many entries were
// noted. Citations equal under sameAs are kept once, the first found winning.
QList<EtymonCitation> EtymologyDictionary::citationsFrom(const QString &word, const EnglishWordTest &isEnglish,
                                                         int steps, int sureFrom) const
{
    QList<EtymonCitation> out;
    QSet<QString> seen;
    QStringList round = {wordKey(word)};
    for (int step = 0; step <= steps && !round.isEmpty(); ++step) {
        QStringList next;
        for (const QString &w : round) {
            if (seen.contains(w))
                continue;
            seen.insert(w);
            QList<Etymology> found;
            int noted = 0;
            for (const QString &entry : entries(w)) {
                Etymology e = parseEtymology(entry, isEnglish);
                if (step == 0 && e.noted) {
                    for (EtymonCitation &c : e.citations)
                        c.entry = noted;
                    ++noted;
                }
                if (!e.citations.isEmpty() || !e.references.isEmpty())
                    found << e;
            }
            // A referred word of several entries with other etymologies
            // ("See {Spire}": a coil, or to breathe) says nothing sure.
            if (step >= sureFrom) {
                // When a word is skipped here, its references are not followed either.
                QSet<QString> sources;
                for (const Etymology &e : found)
                    if (!e.citations.isEmpty())
                        sources.insert(e.citations.front().form);
                if (sources.size() > 1)
                    continue;
            }
            for (const Etymology &e : found) {
                for (EtymonCitation c : e.citations)
                    if (std::none_of(out.begin(), out.end(), [&c](const EtymonCitation &o) { return o.sameAs(c); })) {
                        c.depth = step;
                        c.entries = step == 0 ? noted : 0;
                        out << c;
                    }
                next << e.references;
            }
        }
        round = next;
    }
    return out;
}

QList<EtymonCitation> EtymologyDictionary::citationsFor(const QString &word, const QHash<QString, QString> &lemmaOf,
                                                        const QStringList &suffixes, const EnglishWordTest &isEnglish,
                                                        int depth) const
{
    // A base of several etymologies ("spire" for "spiral": a coil, or to
    // breathe) says nothing sure.
    const int sureFrom = depth > 0 ? 0 : 1;
    // Reads the word and the words its entries refer to, two steps deep. At depth 0 the word
    // itself may have several etymologies; a base reached by stripping a suffix may not.
    QList<EtymonCitation> out = citationsFrom(word, isEnglish, 2, sureFrom);
    if (!out.isEmpty())
        return out;
    // The lemma is followed only when it differs from the key and does not map back to it, so a
    // two-way lemma pair cannot loop; depth passes on unchanged.
    const QString key = wordKey(word);
    // An inflected form speaks through its lemma, and so on to its base.
    if (const QString lemma = lemmaOf.value(key); !lemma.isEmpty() && lemma != key && lemmaOf.value(lemma) != key)
        return citationsFor(lemma, lemmaOf, suffixes, isEnglish, depth);
    // Suffix stripping goes at most two levels deep.
    if (depth >= 2)
        return out;
    for (const QString &suffix : suffixes) {
        // At least three letters must remain. With the suffix "al", "spiral" leaves "spir"; its
        // candidate spellings come from baseSpellings, and each is tried only when the dictionary
        // has an entry for it.
        if (!key.endsWith(suffix) || key.size() - suffix.size() < 3)
            continue;
        for (const QString &base : baseSpellings(key.left(key.size() - suffix.size())))
            if (hasEntry(base))
                if (out = citationsFor(base, lemmaOf, suffixes, isEnglish, depth + 1); !out.isEmpty())
                    return out;
    }
    return out;
}

} // namespace lex::build
