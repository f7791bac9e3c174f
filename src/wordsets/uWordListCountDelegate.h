#pragma once
// Draws an item of the word-set dialog's list with its word count after
// its name: "CET-4 Word List (4543)". The item's own text stays the plain
// name, which the language files and the set's title rely on; the count is
// read from the item's count role, and an item without one shows its name
// alone.

#include <QStyledItemDelegate>

namespace lex {

class WordListCountDelegate : public QStyledItemDelegate
{
public:
    // The item role that holds the number of words of a list row.
    static constexpr int CountRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace lex
