#pragma once
// Lemmas and their inflected forms (lemma.en.txt): "lemma/count -> form,form".

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace lex::build {

// wordKey of each inflected form -> wordKey of its lemma. A form listed
// under several lemmas keeps the first (the file lists lemmas by
// frequency); forms with an apostrophe and forms equal to their lemma are
// left out. Lines starting with ';' are comments.
QHash<QString, QString> parseLemmaForms(const QByteArray &text);

// wordKey of each lemma -> the wordKeys of its inflected forms, in the
// file's order and each once. A form listed under several lemmas ("leaves"
// of "leaf" and of "leave") stays under each; otherwise the same forms are
// left out as above.
QHash<QString, QStringList> parseFormsOfLemmas(const QByteArray &text);

} // namespace lex::build
