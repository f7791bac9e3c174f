/*
 * Turns the rows of a word dataset into export text. FindExportKeywords finds which keywords a
 * pattern holds, ExportRecordOf reads only those fields from the current row, and
 * FillExportTemplate puts the values into the pattern. ExportWords walks the set through walkSet,
 * keeping only changed rows when the pattern asks for that, and adds unit headers every n records
 * or at each new initial letter. ExportListWords gives each word with a one-line meaning. The text
 * helpers bring line endings to CRLF.
 */
#include "tools/uExport.h"
#include "data/uWordFields.h"

#include "data/uDataSet.h"

namespace lex {

namespace {

const QString kWordNo = QStringLiteral("WordNo");
const QString kWord = QStringLiteral("Word");
const QString kEnglishDefinition = QStringLiteral("EnglishDefinition");
const QString kLocalDefinition = QStringLiteral("LocalDefinition");
const QString kRememberTips = QStringLiteral("RememberTips");
const QString kTestItems = QStringLiteral("TestItems");
const QString kExampleItems = QStringLiteral("ExampleItems");
// When this marker is in the pattern, only rows flagged IsChanged are exported. The marker is
// removed before the keywords are looked for.
const QString kIsChanged = QStringLiteral("<IsChanged>");

constexpr int kWordNoWidth = 5;
constexpr int kWordWidth = 16;

// Replaces only the first occurrence, matched case-insensitively. Any later occurrence of the
// keyword stays in the text.
void replaceFirst(QString &text, const QString &keyword, const QString &value)
{
    const qsizetype at = text.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, keyword.size(), value);
}

// The number plus one space, padded to 5 characters. For example, 12 gives "12" followed by three
// spaces. Numbers of four or more digits go past the width, unpadded.
QString paddedWordNo(int recNo)
{
    QString s = QString::number(recNo) + QLatin1Char(' ');
    if (s.size() < kWordNoWidth)
        s += QString(kWordNoWidth - s.size(), QLatin1Char(' '));
    return s;
}


} // namespace

TExportKeywords FindExportKeywords(const QString &pattern)
{
    TExportKeywords k;
    // contains() matches case-sensitively here, while the replacement matches any case. "Word" is
    // also found inside "WordNo".
    k.wordNo = pattern.contains(kWordNo);
    k.word = pattern.contains(kWord);
    k.englishDefinition = pattern.contains(kEnglishDefinition);
    k.localDefinition = pattern.contains(kLocalDefinition);
    k.rememberTips = pattern.contains(kRememberTips);
    k.testItems = pattern.contains(kTestItems);
    k.exampleItems = pattern.contains(kExampleItems);
    return k;
}

TExportRecord ExportRecordOf(const TDataSet &set, const TExportKeywords &keywords)
{
    TExportRecord r;
    // The record number and the word are always read. The other fields are read only when their
    // keyword is present.
    r.recNo = set.recNo();
    r.word = set.text(WordField::Word);
    if (keywords.englishDefinition)
        r.englishMeanings = set.text(WordField::EnglishMeanings);
    if (keywords.localDefinition)
        r.nativeMeanings = set.text(WordField::NativeMeanings);
    if (keywords.rememberTips)
        r.memoryHelp = set.text(WordField::MemoryHelp);
    // Without the GRE mark the set does not fetch the test items: empty.
    if (keywords.testItems && set.hasField(WordField::TestItems))
        r.testItems = set.text(WordField::TestItems);
    if (keywords.exampleItems)
        r.exampleItems = set.text(WordField::ExampleItems);
    return r;
}

TExportedWord FillExportTemplate(const QString &pattern, const TExportRecord &record,
                                 const TExportKeywords &keywords, bool reverseOrder)
{
    TExportedWord out;
    out.word = record.word.trimmed();
    // In reverse order the unit letter is the word's last character, otherwise its first, in lower
    // case. An empty word leaves it empty.
    if (!out.word.isEmpty())
        out.unitLetter = (reverseOrder ? out.word.back() : out.word.front()).toLower();

    QString text = pattern;
    // WordNo is replaced before Word. If the order were swapped, the Word replacement would also
    // hit the "Word" inside "WordNo".
    if (keywords.wordNo)
        replaceFirst(text, kWordNo, paddedWordNo(record.recNo));
    if (keywords.word) {
        // Pads the word to 16 characters, right-aligned in reverse order so that words ending
        // alike line up. A longer word is kept whole. Unlike the other keywords, Word is replaced
        // at every occurrence.
        const QString padded = reverseOrder ? out.word.rightJustified(kWordWidth, QLatin1Char(' '))
                                            : out.word.leftJustified(kWordWidth, QLatin1Char(' '));
        text.replace(kWord, padded, Qt::CaseInsensitive);
    }
    if (keywords.englishDefinition)
        replaceFirst(text, kEnglishDefinition, record.englishMeanings.trimmed());
    if (keywords.localDefinition)
        replaceFirst(text, kLocalDefinition, record.nativeMeanings.trimmed());
    if (keywords.rememberTips)
        replaceFirst(text, kRememberTips, record.memoryHelp.trimmed());
    if (keywords.testItems)
        replaceFirst(text, kTestItems, record.testItems.trimmed());
    if (keywords.exampleItems)
        replaceFirst(text, kExampleItems, record.exampleItems.trimmed());
    out.text = text;
    return out;
}

int ExportUnitSizeOf(const QString &item)
{
    // "Initial Letter" in any case means units by letter, and a positive integer is the unit size.
    // For example, "0" or "abc" gives no units.
    const QString t = item.trimmed();
    if (t.compare(QLatin1String("Initial Letter"), Qt::CaseInsensitive) == 0)
        return ExportUnitsByLetter;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n > 0 ? n : ExportNoUnits;
}

QStringList ExportUnitHeader(const QString &label)
{
    // Two blank lines, the unit title, then one more blank line.
    return {QString(), QString(), QStringLiteral("Unit ") + label, QString()};
}

bool IsReverseOrder(const QString &orderClause)
{
    return orderClause.contains(QLatin1String("reverse"), Qt::CaseInsensitive);
}

QString JoinExportPattern(const QString &typed)
{
    // Turns every line ending into CRLF. For example, "a\nb\r\nc" becomes "a\r\nb\r\nc". A lone CR
    // is left as it is.
    QString t = typed;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(QLatin1Char('\n')).join(QLatin1String("\r\n"));
}

QString ExportResultText(const QStringList &lines) { return lines.join(QLatin1String("\r\n")); }

QString ExportFileText(const QString &shownText)
{
    QString t = shownText;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Non-empty text always ends with a line break. Empty text stays empty.
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('\n')))
        t += QLatin1Char('\n');
    return t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString ExportProgressText(int count, int total)
{
    return QStringLiteral("%1 of %2").arg(count).arg(total);
}

bool TExportPacer::due()
{
    // True on the first call, when the clock is not yet started, or once the interval has passed;
    // the clock then restarts. An interval of 0 or less makes every call due.
    if (m_intervalMs > 0 && m_clock.isValid() && !m_clock.hasExpired(m_intervalMs))
        return false;
    m_clock.start();
    return true;
}

namespace {

// Walks an open set from its first row to its end or until a stop is
// requested; take says whether it took the current row. The bound
// controls are suspended during the walk, and the set goes back to the
// row that was current before, also when a failure ends it.
void walkSet(TDataSet &set, const TExportCallbacks &callbacks, const std::function<bool()> &take)
{
    const TControlsStill keeper(&set, true);
    set.first();
    // Counts only the rows take() accepts, and onCounted gets that running total. onRowDone is
    // called for every row visited.
    int count = 0;
    while (!set.isEmpty() && !set.eof()) {
        if (callbacks.stopRequested && callbacks.stopRequested())
            break;
        if (take()) {
            ++count;
            if (callbacks.onCounted)
                callbacks.onCounted(count);
        }
        if (callbacks.onRowDone)
            callbacks.onRowDone();
        set.next();
    }
}

} // namespace

QStringList ExportWords(TDataSet &set, const TExportSettings &settings, const TExportCallbacks &callbacks)
{
    QString pattern = settings.pattern;
    // The marker is found case-sensitively, but it is removed in any case.
    const bool onlyChanged = pattern.contains(kIsChanged);
    if (onlyChanged)
        pattern.remove(kIsChanged, Qt::CaseInsensitive);
    const TExportKeywords keywords = FindExportKeywords(pattern);
    const int unitSize = settings.unitSize;

    QStringList lines;
    bool first = true;
    QString previousLetter;
    walkSet(set, callbacks, [&] {
        if (onlyChanged && !set.flag(QStringLiteral("IsChanged")))
            return false;
        const TExportRecord record = ExportRecordOf(set, keywords);
        const TExportedWord w = FillExportTemplate(pattern, record, keywords, settings.reverseOrder);
        // With a unit size of 20, record 1 gives "Unit 1" and record 21 gives "Unit 2" (21/20+1).
        // When only changed rows are taken, a header appears only if the row at the unit's start
        // is taken.
        if (unitSize > 0 && record.recNo % unitSize == 1)
            lines << ExportUnitHeader(QString::number(record.recNo / unitSize + 1));
        else if (unitSize == ExportUnitsByLetter && (first || w.unitLetter != previousLetter))
            lines << ExportUnitHeader(w.unitLetter);
        lines << w.text;
        first = false;
        previousLetter = w.unitLetter;
        return true;
    });
    return lines;
}

TListWord ExportListWordOf(const TExportRecord &record)
{
    // The native meaning is preferred, and the English meaning is used only when the native one
    // comes out empty.
    const QString native = OneLineMeaning(record.nativeMeanings);
    return {record.word.trimmed(), native.isEmpty() ? OneLineMeaning(record.englishMeanings) : native};
}

QList<TListWord> ExportListWords(TDataSet &set, const TExportCallbacks &callbacks)
{
    TExportKeywords keywords;
    keywords.englishDefinition = true;
    keywords.localDefinition = true;
    QList<TListWord> words;
    walkSet(set, callbacks, [&] {
        const TListWord w = ExportListWordOf(ExportRecordOf(set, keywords));
        // Rows with an empty word are skipped and are not counted.
        if (w.word.isEmpty())
            return false;
        words << w;
        return true;
    });
    return words;
}

} // namespace lex
