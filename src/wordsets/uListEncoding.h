#pragma once
// The text of a word list file in whatever encoding it was saved: UTF-16
// after its byte order mark; the encoding an XML declaration at its top
// names (<?xml version="1.0" encoding="ISO-8859-1"?>, as older kvtml
// files have it); otherwise each line that is valid UTF-8 as UTF-8, and
// the other lines all in one of the code pages word lists come in: the
// Chinese GB18030 (which holds GBK and GB2312) when their bytes pair up as
// Chinese characters do, the Western windows-1252 (which holds ISO-8859-1)
// when they stand alone among Latin letters as accented letters do. Bytes
// that look like neither are refused, naming their first line, rather than
// read as the wrong letters.

#include <QByteArray>
#include <QString>

namespace lex {

struct TListText {
    // Without a byte order mark; the line ends as they are. Empty when
    // there is an error.
    QString text;
    // What the text was read as: "UTF-8", "UTF-16LE", "UTF-16BE",
    // "GB18030", "windows-1252" or the name an XML declaration gives.
    QString encoding;
    // Why the bytes cannot be read as text, naming the file and the line.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// fileName is only for the error.
TListText DecodeListBytes(const QByteArray &bytes, const QString &fileName);

} // namespace lex
