#pragma once
// The tables of the word database. The shipped database is made from this
// script, and so are the small databases the tests build.

#include <QString>
#include <QStringList>

namespace lex {

// Version stored in PRAGMA user_version of a word database made here.
constexpr int kWordDatabaseVersion = 4; // 4: the table of inflected forms

// CREATE TABLE and CREATE INDEX statements for Words, FactorGroup,
// WordFactor, M_W and WordForm, separated by semicolons.
QString wordDatabaseSchema();

// Every field of table Words in table order.
const QStringList &wordsFields();

// The yes/no fields of table Words.
const QStringList &wordsFlagFields();

} // namespace lex
