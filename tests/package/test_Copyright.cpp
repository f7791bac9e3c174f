// The copyright file the package installs: machine-readable, naming every
// source the word database is built from, and giving the text of every
// licence it names.

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString copyrightText()
{
    // The path is the source folder's macro joined to a literal; when the file cannot be opened
    // the text is empty, so no paragraphs come out and the size assertion fails.
    QFile file(QStringLiteral(LEX_SOURCE_DIR "/packaging/copyright"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Paragraphs are separated by blank lines; a paragraph's first line names it.
QStringList paragraphs(const QString &text)
{
    // A newline, any whitespace, then a newline splits paragraphs, so a line holding only spaces
    // also separates them; empty pieces at either end are dropped.
    return text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
}

} // namespace

TEST(CopyrightFile, IsMachineReadableAndTheProgramIsGplThreeOrLater)
{
    const QStringList parts = paragraphs(copyrightText());
    // Three paragraphs at least (the header, the Files: * one and one more) before parts[1] is
    // read.
    ASSERT_GE(parts.size(), 3);
    EXPECT_TRUE(parts[0].startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    EXPECT_TRUE(parts[1].startsWith("Files: *\n"));
    EXPECT_TRUE(parts[1].contains("\nLicense: GPL-3.0+")) << parts[1].toStdString();
}

TEST(CopyrightFile, NamesEverySourceOfTheWordDatabase)
{
    const QString text = copyrightText();
    for (const char *source : {"english-vocabulary", "Academic Word List", "ECDICT", "WordNet 3.0",
                               "CMU Pronouncing Dictionary", "SUBTLEX-US", "eSpeak NG", "GCIDE"})
        EXPECT_TRUE(text.contains(QLatin1String(source))) << source;
}

TEST(CopyrightFile, GivesTheTextOfEveryLicenceItNames)
{
    QSet<QString> named, given;
    for (const QString &part : paragraphs(copyrightText())) {
        const QStringList lines = part.split(QLatin1Char('\n'));
        // A paragraph that opens with License: holds that licence's text.
        const bool standalone = lines[0].startsWith("License: ");
        for (const QString &line : lines) {
            if (!line.startsWith("License: "))
                continue;
            // The 9 characters dropped are "License: ", so "GPL-3.0+ and MIT" names two licences.
            for (const QString &name : line.mid(9).split(QStringLiteral(" and ")))
                named.insert(name.trimmed());
        }
        // More than two lines means the name line is followed by at least two lines of text.
        if (standalone && lines.size() > 2)
            given.insert(lines[0].mid(9).trimmed());
    }
    EXPECT_FALSE(named.isEmpty());
    for (const QString &name : std::as_const(named))
        EXPECT_TRUE(given.contains(name)) << name.toStdString();
}
