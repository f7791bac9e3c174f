#pragma once
// Etymologies from the 1913 Webster (GCIDE, Debian's dict-gcide), read at
// build time only to confirm the roots the cutter proposes. Nothing of the
// dictionary's text goes into the database.

#include "uBuildCommon.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lex::build {

// A Latin or Greek form an etymology cites, with the English gloss that
// follows it: "premere to press" -> premere, {to, press}.
struct EtymonCitation {
    QString form;      // lower-case ASCII, marks and accents taken off ("bi`os" -> bios)
    QStringList gloss; // lower-case English words
    int depth = 0;     // 0: the word's own entry; 1, 2: a word it refers to, or that word's
    int entry = -1;    // at depth 0: which of the word's entries with an etymology cites it
    int entries = 0;   // at depth 0: how many of the word's entries have an etymology
    bool sameAs(const EtymonCitation &o) const { return form == o.form && gloss == o.gloss && entry == o.entry; }
};

struct Etymology {
    QList<EtymonCitation> citations; // Latin and Greek forms only
    QStringList references;          // the words of "See {Press}", "Cf. {Course}": wordKeys
    bool noted = false;              // the entry has an etymology, in whatever language
};

// True for an English word; words the predicate accepts stand in glosses,
// others are taken as cited forms.
using EnglishWordTest = std::function<bool(const QString &)>;

// The etymology of one dictionary entry: the bracketed notes of its head,
// before the first sense. The inflection note ("[imp. & p. p. ...]"),
// notes in other languages and cognates ("akin to L. stare") give nothing;
// only "See {...}" gives references.
Etymology parseEtymology(const QString &entry, const EnglishWordTest &isEnglish);

// "b`i'os" -> "bios": lower case, Latin letters only.
QString plainForm(const QString &text);

class EtymologyDictionary {
public:
    // Reads gcide.index and gcide.dict.dz from `folder`; nullopt (with a
    // note) when they are missing, BuildError when they are unreadable.
    static std::optional<EtymologyDictionary> open(const QString &folder, const NoteSink &note);
    // For tests: the dictionary text and its index lines as dict-gcide has them.
    EtymologyDictionary(QByteArray text, const QByteArray &index);

    // The texts of the entries of a headword (any case).
    QStringList entries(const QString &word) const;
    bool hasEntry(const QString &word) const { return m_index.contains(wordKey(word)); }

    // The citations of the word's entries and of the words they refer to,
    // up to `steps` references away, nearest first.
    QList<EtymonCitation> citationsFor(const QString &word, const EnglishWordTest &isEnglish, int steps = 2) const;

    // The same, and for a word the dictionary gives none: those of its
    // lemma (`lemmaOf`: form -> lemma), or of the word it is made from by
    // one of `suffixes` (longest first; "originate" from "origin",
    // "statistics" from "statistic"), two suffixes deep at most.
    QList<EtymonCitation> citationsFor(const QString &word, const QHash<QString, QString> &lemmaOf,
                                       const QStringList &suffixes, const EnglishWordTest &isEnglish,
                                       int depth = 0) const;

private:
    // citationsFor(), where a word of several etymologies from `sureFrom`
    // references on says nothing.
    QList<EtymonCitation> citationsFrom(const QString &word, const EnglishWordTest &isEnglish, int steps,
                                        int sureFrom) const;

    QByteArray m_text;
    QHash<QString, QList<QPair<qint64, qint64>>> m_index; // wordKey -> (offset, length)
};

} // namespace lex::build
