/*
 * Reads the row a dataset stands on into a TWordRecord value, taking each word field by name so
 * that a dataset lacking a field simply leaves it empty.
 */
#include "study/uWordRecord.h"

#include "data/uDataSet.h"
#include "data/uWordFields.h"

namespace lex {

TWordRecord ReadWordRecord(const TDataSet *ds)
{
    TWordRecord r;
    // A recNo() of 0 or below means no current row: the record comes back with row false and every
    // text empty.
    if (!ds || !ds->isOpen() || ds->recNo() <= 0)
        return r;
    r.row = true;
    r.atEnd = ds->eof();
    auto text = [ds](QLatin1String field) {
        const QString name(field);
        return ds->hasField(name) ? ds->text(name) : QString();
    };
    r.word = text(WordField::Word);
    r.nativeMeanings = text(WordField::NativeMeanings);
    r.englishMeanings = text(WordField::EnglishMeanings);
    r.exampleItems = text(WordField::ExampleItems);
    r.testItems = text(WordField::TestItems);
    r.learnLevel = text(WordField::LearnLevel);
    // Past the last row the morpheme slots stay empty.
    if (!r.atEnd)
        for (size_t i = 0; i < r.morphemes.size(); ++i)
            r.morphemes[i] = text(WordField::MorphemeSlots[i]);
    return r;
}

} // namespace lex
