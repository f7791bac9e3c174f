/*
 * Checks imported learner data before it is carried, and returns the first problem as a sentence
 * for the learner, or an empty text. The words table is always checked; the reviews, show-log and
 * lists sections only when they hold fields or rows. For each table the wanted fields are found by
 * name and type, then each row is checked: first its word, then that table's own rules, stopping
 * at the first fault. Messages name the 1-based row, with its word quoted when the word itself is
 * sound.
 */
#include "transfer/uUserDataCheck.h"

#include "data/uStudyLog.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <functional>
#include <optional>

namespace lex::transfer {

namespace {

// The columns of each table in the order of its fields (learningFields(),
// reviewFields(), showLogFields(), listsFields()).
enum Column { WordCol, LevelCol, CountCol, EnglishCol, NativeCol, TipCol };
// These are indexes into the wanted field lists, not into a table; tableProblem maps them to the
// table's own columns.
enum ReviewColumn { ReviewWordCol, DueCol, StabilityCol, DifficultyCol, RepetitionsCol, LapsesCol, LastReviewCol };
enum ShowLogColumn { LogWordCol, TimeCol, LevelAfterCol, MarkedCol };
enum ListsColumn { ListWordCol, ListCol };

QString typeText(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("whole numbers");
    case FieldType::Real:
        return QStringLiteral("numbers");
    case FieldType::Text:
        break;
    }
    return QStringLiteral("text");
}

// Characters that print nothing or break the line: controls, format marks,
// lone halves of surrogate pairs, private characters, line and paragraph
// separators.
bool isPrintable(char32_t c)
{
    // Only these six categories fail; spaces and ordinary letters pass.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

bool allPrintable(const QString &text)
{
    // Code points are tested, so a pair of surrogates that is complete passes as the one character
    // it forms.
    for (char32_t c : text.toUcs4())
        if (!isPrintable(c))
            return false;
    return true;
}

// A value as a message may quote it: characters that would not show are
// written as \u followed by their number, long texts are cut.
QString quoted(const QString &text)
{
    QString out;
    for (char32_t c : text.toUcs4())
        out += isPrintable(c) ? QString::fromUcs4(&c, 1)
                              : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    // The cut comes after escaping: a 50-character result keeps 37 characters plus "...", 40 in
    // all, and an escape may be split.
    if (out.size() > 40)
        out = out.left(37) + QStringLiteral("...");
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString wordProblem(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("the word is empty");
    // A non-null value that reads as an empty text gets the same message as a null one.
    const QString word = value.toString();
    if (word.isEmpty())
        return QStringLiteral("the word is empty");
    // Non-printing characters are tested before blanks, so a word ending in a tab is reported as
    // non-printing.
    if (!allPrintable(word))
        return QStringLiteral("the word %1 holds a character that does not print (a line break, "
                              "tab or other control character)")
            .arg(quoted(word));
    if (word.trimmed() != word)
        return QStringLiteral("the word %1 begins or ends with a blank").arg(quoted(word));
    // Length is counted in code points, so a character outside the Basic Multilingual Plane counts
    // once.
    if (word.toUcs4().size() > kMaxWordLength)
        return QStringLiteral("the word %1 is longer than %2 characters")
            .arg(quoted(word), QString::number(kMaxWordLength));
    return QString();
}

QString levelProblem(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // The match is case-sensitive and needs a text value: "a" or the integer 1 is refused, while
    // "" is taken like a null.
    static const QStringList levels = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()};
    if (value.typeId() == QMetaType::QString && levels.contains(value.toString()))
        return QString();
    return QStringLiteral("the learning level is %1, where it must be A, B, C or empty")
        .arg(quoted(value.toString()));
}

bool isWhole(const QVariant &value)
{
    // A double such as 3.0, a text "3" or a boolean is not whole here.
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// A whole number from 0 to most; what names the value in the message.
QString wholeProblem(const QVariant &value, const QString &what, qint64 most)
{
    const QString range = QStringLiteral("a whole number from 0 to %1").arg(most);
    if (value.isNull())
        return QStringLiteral("%1 is empty, where it must be ").arg(what) + range;
    // toLongLong is read before the type test, but a value that is not whole fails whatever number
    // it gives.
    const qint64 n = value.toLongLong();
    if (!isWhole(value) || n < 0 || n > most)
        return QStringLiteral("%1 is %2, where it must be ").arg(what, value.toString()) + range;
    return QString();
}

// The show count is 0 to kMaxShowCount, and a null count is an error.
QString countProblem(const QVariant &value)
{
    return wholeProblem(value, QStringLiteral("the show count"), kMaxShowCount);
}

QString textProblem(const QVariant &value, const QString &field)
{
    // Null is allowed, since an unedited meaning or tip may be empty.
    if (value.isNull() || value.typeId() == QMetaType::QString)
        return QString();
    return QStringLiteral("%1 is not text").arg(field);
}

// A number from least to most, or above least when most is not given.
QString realProblem(const QVariant &value, const QString &what, double least, std::optional<double> most)
{
    const QString range = most ? QStringLiteral("a number from %1 to %2").arg(least).arg(*most)
                               : QStringLiteral("a number above %1").arg(least);
    if (value.isNull())
        return QStringLiteral("%1 is empty, where it must be ").arg(what) + range;
    const double d = value.toDouble();
    const bool number = value.typeId() == QMetaType::Double || isWhole(value);
    // With most given, the range is closed; without it, least itself fails. A stability of 0 is
    // refused as "a number above 0", and NaN and infinities always fail.
    if (!number || !std::isfinite(d) || (most ? d < least || d > *most : d <= least))
        return QStringLiteral("%1 is %2, where it must be ")
                   .arg(what, number ? value.toString() : quoted(value.toString())) +
               range;
    return QString();
}

// A day as table Review keeps it ("2026-12-13"); its days compare as text.
QString dayProblem(const QVariant &value, const QString &what)
{
    const QString text = value.toString();
    // The text must parse as an ISO date and be exactly what dayText writes for that date; a null
    // or non-text value fails.
    if (value.typeId() == QMetaType::QString && dayText(QDate::fromString(text, Qt::ISODate)) == text)
        return QString();
    return QStringLiteral("%1 is %2, where it must be a day written as 2026-12-13")
        .arg(what, value.isNull() ? QStringLiteral("empty") : quoted(text));
}

// A time as table ShowLog keeps it ("2026-12-13 08:30:00"), read without a
// time zone: an hour skipped by a clock change is no error.
QString timeProblem(const QVariant &value)
{
    const QString text = value.toString();
    const QString clock = QStringLiteral("HH:mm:ss");
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11), clock);
    // Rebuilding the whole text rejects anything other than a single space at position 10 and any
    // trailing characters: "2026-12-13T08:30:00" fails.
    if (value.typeId() == QMetaType::QString && day.isValid() && time.isValid() &&
        dayText(day) + QLatin1Char(' ') + time.toString(clock) == text)
        return QString();
    return QStringLiteral("the time is %1, where it must be written as 2026-12-13 08:30:00")
        .arg(value.isNull() ? QStringLiteral("empty") : quoted(text));
}

QString reviewProblem(const std::function<QVariant(int)> &at)
{
    QString problem = dayProblem(at(DueCol), QStringLiteral("the next review day"));
    if (problem.isEmpty())
        problem = dayProblem(at(LastReviewCol), QStringLiteral("the last review day"));
    // The days are compared only once both have passed, and the same day for both is allowed.
    if (problem.isEmpty() && at(DueCol).toString() < at(LastReviewCol).toString())
        problem = QStringLiteral("the next review day %1 is before the last review day %2")
                      .arg(at(DueCol).toString(), at(LastReviewCol).toString());
    if (problem.isEmpty())
        problem = realProblem(at(StabilityCol), QStringLiteral("the stability"), 0, std::nullopt);
    if (problem.isEmpty())
        problem = realProblem(at(DifficultyCol), QStringLiteral("the difficulty"), kMinDifficulty, kMaxDifficulty);
    if (problem.isEmpty())
        problem = wholeProblem(at(RepetitionsCol), QStringLiteral("the number of reviews"), kMaxShowCount);
    if (problem.isEmpty())
        problem = wholeProblem(at(LapsesCol), QStringLiteral("the number of lapses"), at(RepetitionsCol).toLongLong());
    return problem;
}

QString showLogProblem(const std::function<QVariant(int)> &at)
{
    QString problem = timeProblem(at(TimeCol));
    if (problem.isEmpty())
        problem = levelProblem(at(LevelAfterCol));
    const QVariant marked = at(MarkedCol);
    // Only an integer 0 or 1 passes; a boolean value or 1.0 is refused.
    if (problem.isEmpty() && !(isWhole(marked) && (marked.toLongLong() == 0 || marked.toLongLong() == 1)))
        problem = QStringLiteral("the mark is %1, where it must be 0 or 1")
                      .arg(marked.isNull() ? QStringLiteral("empty") : marked.toString());
    return problem;
}

QString listsProblem(const std::function<QVariant(int)> &at)
{
    const QVariant list = at(ListCol);
    // Lists are numbered from 1, so 0 is refused, as is anything above kOwnLists.
    if (isWhole(list) && list.toLongLong() >= 1 && list.toLongLong() <= kOwnLists)
        return QString();
    return QStringLiteral("the list is %1, where it must be a whole number from 1 to %2")
        .arg(list.isNull() ? QStringLiteral("empty") : list.toString())
        .arg(kOwnLists);
}

QString wordsProblem(const std::function<QVariant(int)> &at)
{
    QString problem = levelProblem(at(LevelCol));
    if (problem.isEmpty())
        problem = countProblem(at(CountCol));
    // Using c both as a Column and as an index into learningFields needs the two in the same
    // order; the loop stops at the first meaning or tip that is not text.
    for (int c = EnglishCol; c <= TipCol && problem.isEmpty(); ++c)
        problem = textProblem(at(c), learningFields()[c].name);
    return problem;
}

// The first problem of a table whose first field is the word; section is
// empty for the words. rowProblem looks at a row's values by the column
// of the wanted fields.
QString tableProblem(const TUserDataTable &table, const QList<TUserDataField> &wanted, const QString &section,
                     const std::function<QString(const std::function<QVariant(int)> &)> &rowProblem)
{
    // These pieces make "it has no field X" and "its field X" for the words, and "its S section
    // has no field X" and "its S section's field X" for a section S.
    const QString subject = section.isEmpty() ? QStringLiteral("it") : QStringLiteral("its %1 section").arg(section);
    const QString owner = section.isEmpty() ? QStringLiteral("its") : subject + QStringLiteral("'s");
    QList<int> col;
    for (const TUserDataField &field : wanted) {
        const int i = table.fieldIndex(field.name);
        // Every wanted field must be present with the wanted type before any row is looked at;
        // further fields in the table are ignored.
        if (i < 0)
            return QStringLiteral("%1 has no field %2").arg(subject, field.name);
        if (table.fields[i].type != field.type)
            return QStringLiteral("%1 field %2 holds %3, where it must hold %4")
                .arg(owner, field.name, typeText(table.fields[i].type), typeText(field.type));
        col.append(i);
    }
    const QString in = section.isEmpty() ? QString() : QStringLiteral(" of its %1 section").arg(section);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList &row = table.rows[r];
        // A row shorter than the table's fields gives a null for the missing cells, which then
        // reads as empty.
        const auto at = [&](int c) { return col[c] < row.size() ? row[col[c]] : QVariant(); };
        QString problem = wordProblem(at(0));
        // A bad word is not quoted in the label, because its message already quotes it: row 3 with
        // word "cat" gives "row 3 ("cat") of its S section: …".
        const QString label = problem.isEmpty()
                                  ? QStringLiteral("row %1 (%2)").arg(r + 1).arg(quoted(at(0).toString())) + in
                                  : QStringLiteral("row %1").arg(r + 1) + in;
        if (problem.isEmpty())
            problem = rowProblem(at);
        if (!problem.isEmpty())
            return label + QStringLiteral(": ") + problem;
    }
    return QString();
}

} // namespace

const QList<TUserDataField> &learningFields()
{
    // The order here must match enum Column, which indexes it.
    static const QList<TUserDataField> fields = {
        {QStringLiteral("Word"), FieldType::Text},
        {QStringLiteral("LearnLevel"), FieldType::Text},
        {QStringLiteral("ShowCount"), FieldType::Integer},
        {QStringLiteral("EnglishMeanings"), FieldType::Text},
        {QStringLiteral("NativeMeanings"), FieldType::Text},
        {QStringLiteral("MemoryHelp"), FieldType::Text}};
    return fields;
}

const QList<TUserDataField> &reviewFields()
{
    static const QList<TUserDataField> fields = {
        {QStringLiteral("Word"), FieldType::Text},         {QStringLiteral("Due"), FieldType::Text},
        {QStringLiteral("Stability"), FieldType::Real},    {QStringLiteral("Difficulty"), FieldType::Real},
        {QStringLiteral("Repetitions"), FieldType::Integer}, {QStringLiteral("Lapses"), FieldType::Integer},
        {QStringLiteral("LastReview"), FieldType::Text}};
    return fields;
}

const QList<TUserDataField> &showLogFields()
{
    static const QList<TUserDataField> fields = {
        {QStringLiteral("Word"), FieldType::Text},
        {QStringLiteral("Time"), FieldType::Text},
        {QStringLiteral("LevelAfter"), FieldType::Text},
        {QStringLiteral("Marked"), FieldType::Integer}};
    return fields;
}

const QList<TUserDataField> &listsFields()
{
    static const QList<TUserDataField> fields = {{QStringLiteral("Word"), FieldType::Text},
                                                 {QStringLiteral("List"), FieldType::Integer}};
    return fields;
}

QString userDataProblem(const TUserData &data)
{
    QString problem = tableProblem(data, learningFields(), QString(), wordsProblem);
    // A section with neither fields nor rows is taken as absent and skipped; one with rows but no
    // fields fails on its missing Word field.
    const auto carries = [](const TUserDataTable &section) {
        return !section.fields.isEmpty() || !section.rows.isEmpty();
    };
    if (problem.isEmpty() && carries(data.reviews))
        problem = tableProblem(data.reviews, reviewFields(), QLatin1String(kReviewSection), reviewProblem);
    if (problem.isEmpty() && carries(data.showLog))
        problem = tableProblem(data.showLog, showLogFields(), QLatin1String(kShowLogSection), showLogProblem);
    if (problem.isEmpty() && carries(data.lists))
        problem = tableProblem(data.lists, listsFields(), QLatin1String(kListsSection), listsProblem);
    return problem;
}

} // namespace lex::transfer
