#include "app/uCredits.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace lex {

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    // A resource that cannot be opened gives an empty string, which yields no credits and an empty
    // licence text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TCredit creditOf(const QString &item)
{
    TCredit c;
    // The first colon after the last bracket that closes before it ends the name.
    static const QRegularExpression named(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)([^:]*):\\s*(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Example: "someone/words (MIT): definitions" gives the source "someone/words", the licence
    // "MIT" and gives "definitions". Any text between the bracket and the colon is kept in the
    // source.
    const QRegularExpressionMatch m = named.match(item);
    if (m.hasMatch()) {
        c.source = (m.captured(1) + m.captured(3)).simplified();
        c.licence = m.captured(2).simplified();
        c.gives = m.captured(4).simplified();
        return c;
    }
    // Without brackets, the first colon splits the item. With no colon at all, the whole item is
    // the source and gives stays empty.
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    c.source = (colon < 0 ? item : item.left(colon)).simplified();
    c.gives = colon < 0 ? QString() : item.mid(colon + 1).simplified();
    return c;
}

} // namespace

QList<TCredit> CreditsOf(const QString &copyrightText)
{
    QList<TCredit> credits;
    // A blank line separates paragraphs even if it holds spaces.
    const QStringList paragraphs =
        copyrightText.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
    for (const QString &paragraph : paragraphs) {
        if (!paragraph.startsWith(QLatin1String("Files: ")) || !paragraph.contains(QLatin1String("Lexomancer.dll")))
            continue;
        bool inComment = false;
        QStringList items;
        for (const QString &line : paragraph.split(QLatin1Char('\n'))) {
            // An unindented line starts a new field; only the indented lines under a Comment field
            // are read.
            if (!line.startsWith(QLatin1Char(' '))) {
                inComment = line.startsWith(QLatin1String("Comment:"));
                continue;
            }
            if (!inComment)
                continue;
            const QString text = line.trimmed();
            // A "- " line starts an item. Other indented lines continue the last item, and those
            // that come before any item are dropped.
            if (text.startsWith(QLatin1String("- ")))
                items << text.mid(2);
            else if (!items.isEmpty())
                items.last() += QLatin1Char(' ') + text;
        }
        for (const QString &item : std::as_const(items))
            credits << creditOf(item);
    }
    return credits;
}

QString BuiltInCopyright() { return readResource(QStringLiteral(":/about/copyright")); }

QString BuiltInLicence() { return readResource(QStringLiteral(":/about/LICENSE")); }

} // namespace lex
