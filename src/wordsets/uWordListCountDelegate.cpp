/*
 * Adds a list's word count to the text a row draws with, leaving the item's data as it is.
 */
#include "wordsets/uWordListCountDelegate.h"

#include "wordsets/uWordListCounts.h"

namespace lex {

void WordListCountDelegate::initStyleOption(QStyleOptionViewItem *option,
                                            const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant count = index.data(CountRole);
    // A row without a count keeps its plain name.
    if (count.isValid())
        option->text = wordListCaption(option->text, count.toInt());
}

} // namespace lex
