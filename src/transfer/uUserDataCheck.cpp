#include "transfer/uUserDataCheck.h"

#include <QStringList>

namespace lex::transfer {

namespace {

enum Column { WordCol, LevelCol, CountCol, EnglishCol, NativeCol, TipCol, ColumnCount };

QString typeText(FieldType type)
{
    return type == FieldType::Integer ? QStringLiteral("whole numbers") : QStringLiteral("text");
}

// Characters that print nothing or break the line: controls, format marks,
// lone halves of surrogate pairs, private characters, line and paragraph
// separators.
bool isPrintable(char32_t c)
{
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
    if (out.size() > 40)
        out = out.left(37) + QStringLiteral("...");
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString wordProblem(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("the word is empty");
    const QString word = value.toString();
    if (word.isEmpty())
        return QStringLiteral("the word is empty");
    if (!allPrintable(word))
        return QStringLiteral("the word %1 holds a character that does not print (a line break, "
                              "tab or other control character)")
            .arg(quoted(word));
    if (word.trimmed() != word)
        return QStringLiteral("the word %1 begins or ends with a blank").arg(quoted(word));
    if (word.toUcs4().size() > kMaxWordLength)
        return QStringLiteral("the word %1 is longer than %2 characters")
            .arg(quoted(word), QString::number(kMaxWordLength));
    return QString();
}

QString levelProblem(const QVariant &value)
{
    if (value.isNull())
        return QString();
    static const QStringList levels = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()};
    if (value.typeId() == QMetaType::QString && levels.contains(value.toString()))
        return QString();
    return QStringLiteral("the learning level is %1, where it must be A, B, C or empty")
        .arg(quoted(value.toString()));
}

QString countProblem(const QVariant &value)
{
    const QString range = QStringLiteral("a whole number from 0 to %1").arg(kMaxShowCount);
    if (value.isNull())
        return QStringLiteral("the show count is empty, where it must be ") + range;
    bool whole = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
    const qint64 n = value.toLongLong();
    if (!whole || n < 0 || n > kMaxShowCount)
        return QStringLiteral("the show count is %1, where it must be ").arg(value.toString()) + range;
    return QString();
}

QString textProblem(const QVariant &value, const QString &field)
{
    if (value.isNull() || value.typeId() == QMetaType::QString)
        return QString();
    return QStringLiteral("%1 is not text").arg(field);
}

} // namespace

const QList<TUserDataField> &learningFields()
{
    static const QList<TUserDataField> fields = {
        {QStringLiteral("Word"), FieldType::Text},
        {QStringLiteral("LearnLevel"), FieldType::Text},
        {QStringLiteral("ShowCount"), FieldType::Integer},
        {QStringLiteral("EnglishMeanings"), FieldType::Text},
        {QStringLiteral("NativeMeanings"), FieldType::Text},
        {QStringLiteral("MemoryHelp"), FieldType::Text}};
    return fields;
}

QString userDataProblem(const TUserData &data)
{
    int col[ColumnCount];
    for (int i = 0; i < ColumnCount; ++i) {
        const TUserDataField &wanted = learningFields()[i];
        col[i] = data.fieldIndex(wanted.name);
        if (col[i] < 0)
            return QStringLiteral("it has no field %1").arg(wanted.name);
        if (data.fields[col[i]].type != wanted.type)
            return QStringLiteral("its field %1 holds %2, where it must hold %3")
                .arg(wanted.name, typeText(data.fields[col[i]].type), typeText(wanted.type));
    }
    for (int r = 0; r < data.rows.size(); ++r) {
        const QVariantList &row = data.rows[r];
        const auto at = [&](int c) { return col[c] < row.size() ? row[col[c]] : QVariant(); };
        QString problem = wordProblem(at(WordCol));
        const QString label =
            problem.isEmpty() ? QStringLiteral("row %1 (%2)").arg(r + 1).arg(quoted(at(WordCol).toString()))
                              : QStringLiteral("row %1").arg(r + 1);
        if (problem.isEmpty())
            problem = levelProblem(at(LevelCol));
        if (problem.isEmpty())
            problem = countProblem(at(CountCol));
        for (int c = EnglishCol; c <= TipCol && problem.isEmpty(); ++c)
            problem = textProblem(at(c), learningFields()[c].name);
        if (!problem.isEmpty())
            return label + QStringLiteral(": ") + problem;
    }
    return QString();
}

} // namespace lex::transfer
