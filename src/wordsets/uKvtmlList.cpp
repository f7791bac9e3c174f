// KDE vocabulary documents (kvtml), as Parley and KWordQuiz save them:
// version 2 read and written, version 1 read.

#include "wordsets/uForeignListParts.h"

#include <QDir>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace lex {

namespace foreignlist {

namespace {

// The text of an element, markup inside it dropped.
QString elementText(QXmlStreamReader &xml)
{
    // readElementText leaves the reader on the element's end tag, so the caller's
    // readNextStartElement loop goes on with the next sibling.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// kvtml 2: <entry><translation id="0"><text>word</text></translation>
// <translation id="1"><text>meaning</text></translation></entry>.
void readEntry(QXmlStreamReader &xml, TCollector &out)
{
    // The line of the entry's start tag, taken before its children move the reader on, so the row
    // is numbered where the entry begins.
    const int line = int(xml.lineNumber());
    // texts[0] is the word and texts[1] the meaning; a translation that is missing leaves its text
    // empty.
    QString texts[2];
    while (xml.readNextStartElement()) {
        const QStringView id = xml.attributes().value(QLatin1String("id")).trimmed();
        // n is 0 or 1 for a translation with id "0" or "1" (blanks around the id are trimmed),
        // else -1. An element with id="2", or a <comment>, gets -1 and is skipped whole.
        const int n = xml.name() == u"translation" && (id == u"0" || id == u"1") ? id.toInt() : -1;
        // The inner loop reads the translation's children up to its end tag, so it needs no skip.
        // A later <text>, or a later translation with the same id, overwrites the earlier one.
        while (n >= 0 && xml.readNextStartElement()) {
            if (xml.name() == u"text")
                texts[n] = elementText(xml);
            else
                xml.skipCurrentElement();
        }
        // The children of an element that is not read have to be skipped, or the outer loop would
        // treat them as further translations.
        if (n < 0)
            xml.skipCurrentElement();
    }
    // The row is handed on even when both texts are empty; the collector decides what gives a
    // word.
    out.addRow(line, {texts[0], texts[1]}, TColumns(), false, true);
}

// kvtml 1: <e><o>word</o><t>meaning</t><t>another</t></e>.
void readOldEntry(QXmlStreamReader &xml, TCollector &out)
{
    const int line = int(xml.lineNumber());
    QString word, meaning;
    bool haveMeaning = false;
    while (xml.readNextStartElement()) {
        // A second <o> replaces the word read before it.
        if (xml.name() == u"o") {
            word = elementText(xml);
        } else if (xml.name() == u"t" && !haveMeaning) {
            meaning = elementText(xml);
            haveMeaning = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    out.addRow(line, {word, meaning}, TColumns(), false, true);
}

} // namespace

TForeignListRead readKvtml(const QString &fileName, const QString &text)
{
    const QString name = QDir::toNativeSeparators(fileName);
    TForeignListRead failed;
    QXmlStreamReader xml(text);
    // Only a first element with another name is refused here. Text with no start element at all
    // falls through, and the reader's error is reported below.
    if (xml.readNextStartElement() && xml.name() != u"kvtml") {
        failed.error = QStringLiteral("The word list file \"%1\" is not a KDE vocabulary file (kvtml): it holds "
                                      "other XML.")
                           .arg(name);
        return failed;
    }
    TCollector out;
    // A kvtml 1 title is an attribute of the root. A kvtml 2 <title> found later calls setTitle
    // again.
    out.setTitle(xml.attributes().value(QLatin1String("title")).toString()); // kvtml 1
    while (xml.readNextStartElement()) {
        // <information> and <entries> are walked by the same loop, so it takes a <title> or an
        // <entry> in either one.
        if (xml.name() == u"information" || xml.name() == u"entries") { // kvtml 2: title, entries
            while (xml.readNextStartElement()) {
                if (xml.name() == u"title")
                    out.setTitle(elementText(xml));
                else if (xml.name() == u"entry")
                    readEntry(xml, out);
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == u"e") { // kvtml 1
            readOldEntry(xml, out);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Reading to the end finds errors that come after the last entry, such as an unclosed root;
    // the loops above stop before them.
    while (!xml.atEnd())
        xml.readNext();
    // On success, finish is given the file name and a sentence saying how this format gives its
    // words.
    if (!xml.hasError())
        return out.finish(fileName, QStringLiteral("A KDE vocabulary file (kvtml) gives the first translation of "
                                                   "each entry as the word and the second as its meaning."));
    QString why = xml.errorString();
    // The reader's message ends in a full stop, but it is put in parentheses inside a sentence
    // that has its own.
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    // Blank text also makes the reader fail, and that case is reported as an empty file instead of
    // as an XML error.
    if (text.trimmed().isEmpty())
        failed.error = QStringLiteral("The word list file \"%1\" is empty.").arg(name);
    else
        failed.error = QStringLiteral("The word list file \"%1\" is not a readable KDE vocabulary file (kvtml): "
                                      "its XML goes wrong on line %2 (%3).")
                           .arg(name)
                           .arg(xml.lineNumber())
                           .arg(why);
    return failed;
}

} // namespace foreignlist

namespace {

// The text without the characters XML 1.0 cannot hold, put as blanks.
QString xmlText(const QString &text)
{
    // For example, "a\x01b" becomes "a b". A valid surrogate pair is kept, while a lone surrogate,
    // U+FFFE and U+FFFF each become a blank.
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        // The ++i here, with the loop's own ++i, steps over the low half of a valid pair so it is
        // not blanked as a lone surrogate.
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
                 QChar::isSurrogate(c))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

// Elements <element id="0"><child>..</child></element>, one a text.
void writeNumbered(QXmlStreamWriter &xml, const QString &element, const QString &child, const QStringList &texts)
{
    // The ids are the list positions: with {word, meaning}, the word gets id 0 and the meaning id
    // 1, which match the identifiers written in WriteKvtmlList.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        xml.writeStartElement(element);
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeTextElement(child, xmlText(texts.at(i)));
        xml.writeEndElement();
    }
}

} // namespace

QByteArray WriteKvtmlList(const QList<TListWord> &words, const QString &title, const QString &meaningLocale)
{
    QString locale = meaningLocale;
    if (locale.isEmpty()) {
        // A single Han character in any meaning is enough to label the whole list zh_CN.
        const bool chinese = std::any_of(words.cbegin(), words.cend(), [](const TListWord &w) {
            return std::any_of(w.meaning.cbegin(), w.meaning.cend(),
                               [](QChar c) { return c.script() == QChar::Script_Han; });
        });
        locale = chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
    }
    // A QLocale built from a name it cannot parse is the C locale. For "zh_CN" the name becomes
    // Chinese, for "de" German, and for a name it cannot parse the locale text itself.
    const QLocale::Language language = QLocale(locale).language();
    const QString languageName = language == QLocale::C ? locale : QLocale::languageToString(language);

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Lexomancer"));
    xml.writeTextElement(QStringLiteral("title"), xmlText(title));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("identifiers"));
    // Identifier 0 is always English/en and identifier 1 is the meaning's language; they line up
    // with the translation ids of each entry.
    for (int i = 0; i < 2; ++i) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeTextElement(QStringLiteral("name"), i == 0 ? QStringLiteral("English") : languageName);
        xml.writeTextElement(QStringLiteral("locale"), i == 0 ? QStringLiteral("en") : locale);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("entries"));
    // Entries are numbered from 0 in the order of the words.
    for (qsizetype n = 0; n < words.size(); ++n) {
        xml.writeStartElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(n));
        writeNumbered(xml, QStringLiteral("translation"), QStringLiteral("text"),
                      {words.at(n).word, words.at(n).meaning});
        xml.writeEndElement();
    }
    // writeEndDocument closes the <entries> and <kvtml> elements that are still open.
    xml.writeEndDocument();
    return out;
}

} // namespace lex
