// The composed texts: the built-in English ones, a language's Texts.lng,
// and the shipped languages compared key by key.

#include "language/uLanguage.h"
#include "language/uTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// The shipped program folder, fixed at build time by LEX_DIST_DIR; each test here that reads the
// real language files builds its paths under it.
const QString Dist = QStringLiteral(LEX_DIST_DIR);

// name=value lines of one section, in file order, as (name, value).
QList<QPair<QString, QString>> sectionLines(const QString &path, const QString &section)
{
    QFile file(path);
    // A file that cannot be opened yields no lines, so a missing language file reads like one with
    // an empty section.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    QList<QPair<QString, QString>> out;
    bool inside = false;
    // The whole file is decoded as UTF-8 and split at line feeds only; trimming each line also
    // drops a carriage return.
    for (const QString &raw : QString(utf8(file.readAll())).split('\n')) {
        const QString line = raw.trimmed();
        // Any header switches the section, and only an exact match turns reading on. Lines without
        // '=' and remarks starting with ';' are skipped. The name ends at the first '=', so a=b=c
        // gives the name a and the value b=c.
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && line.contains('=') && !line.startsWith(';'))
            out.append({line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed()});
    }
    return out;
}

// The set of placeholders, each a '%' and one digit. For example, "%1 of %2, %1" gives {%1, %2},
// so order and repeats do not matter, and %12 counts as %1.
QSet<QString> figuresOf(const QString &text)
{
    QSet<QString> out;
    static const QRegularExpression figure("%\\d");
    for (const auto &m : figure.globalMatch(text))
        out.insert(m.captured());
    return out;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Each key of the English file must read back from that file exactly as its built-in English text.
// The keys in file order must equal TTexts::keys(), so the file and the table agree in content and
// order.
TEST(Texts, TheEnglishFileIsTheBuiltInTableForTranslators)
{
    const auto lines = sectionLines(Dist + "/Languages/English/Texts.lng", "Texts");
    QStringList keys;
    for (const auto &[key, value] : lines) {
        keys << key;
        EXPECT_EQ(TTexts::fromFile(Dist + "/Languages/English/Texts.lng")(key.toLatin1().constData()),
                  TTexts::english(key))
            << key.toStdString();
    }
    EXPECT_EQ(keys, TTexts::keys());
}

TEST(Texts, EveryShippedLanguageHasEveryTextWithItsFigures)
{
    for (const QString &language : ListLanguages(Dist)) {
        const auto lines = sectionLines(Dist + "/Languages/" + language + "/Texts.lng", "Texts");
        QSet<QString> keys;
        for (const auto &[key, value] : lines) {
            // Each entry must be a known key, given once and not empty, with the same placeholders
            // as its English text.
            EXPECT_TRUE(TTexts::known(key)) << language.toStdString() << ": unknown key " << key.toStdString();
            EXPECT_FALSE(keys.contains(key)) << language.toStdString() << ": twice " << key.toStdString();
            keys.insert(key);
            EXPECT_FALSE(value.isEmpty()) << language.toStdString() << ": " << key.toStdString();
            EXPECT_EQ(figuresOf(value), figuresOf(TTexts::english(key)))
                << language.toStdString() << ": " << key.toStdString() << " = " << value.toStdString();
        }
        // The reverse check: a key the program knows but the language leaves out is reported too.
        for (const QString &key : TTexts::keys())
            EXPECT_TRUE(keys.contains(key)) << language.toStdString() << " lacks " << key.toStdString();
    }
}

// Each window file of one language names the same controls and properties
// as that of the other, so no caption is left in the language before.
TEST(Texts, TheWindowFilesOfEveryLanguageNameTheSameTexts)
{
    const QStringList languages = ListLanguages(Dist);
    ASSERT_GE(languages.size(), 2);
    QStringList windows;
    // The window file names of all languages together. A language lacking one of these files reads
    // it as empty, so every name another language gives for that window is reported.
    for (const QString &language : languages)
        for (const QString &f : QDir(Dist + "/Languages/" + language).entryList({"*_Frm.lng"}, QDir::Files))
            if (!windows.contains(f))
                windows << f;
    ASSERT_GE(windows.size(), 3);
    for (const QString &window : windows) {
        QMap<QString, QSet<QString>> named; // language -> component.property, letter case aside
        for (const QString &language : languages)
            for (const auto &[name, value] : sectionLines(Dist + "/Languages/" + language + "/" + window, "UserInterface"))
                named[language].insert(name.toLower());
        // Every ordered pair is checked, so a name missing on either side shows up, once for each
        // direction.
        for (const QString &a : languages)
            for (const QString &b : languages)
                for (const QString &name : named[a])
                    EXPECT_TRUE(named[b].contains(name))
                        << window.toStdString() << ": " << a.toStdString() << " names " << name.toStdString()
                        << ", " << b.toStdString() << " does not";
    }
}

TEST(Texts, ALanguageFileGivesItsTextsAndEnglishFillsTheRest)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("Languages/Test/Texts.lng"),
              "[Texts]\nLanguageName=Testisch\nCounter=Zahl:%1\\nzwei\nEmptySet=\n[Other]\nClose=nein\n");
    const TTexts texts = TTexts::load(dir.path(), "Test");
    EXPECT_EQ(texts("Counter"), "Zahl:%1\nzwei");
    EXPECT_EQ(texts("EmptySet"), TTexts::english("EmptySet")) << "an empty text keeps the English one";
    EXPECT_EQ(texts("Close"), "Close") << "only section [Texts] counts";
    // A language folder that does not exist gives the English texts. A default TTexts returns an
    // unknown key as its own text.
    EXPECT_EQ(TTexts::load(dir.path(), "Missing")("Close"), "Close");
    EXPECT_EQ(TTexts()("NoSuchKey"), "NoSuchKey");
    // The display name is the LanguageName entry; without a file, the folder name itself is
    // returned.
    EXPECT_EQ(LanguageDisplayName(dir.path(), "Test"), "Testisch");
    EXPECT_EQ(LanguageDisplayName(dir.path(), "Missing"), "Missing");
    EXPECT_EQ(LanguageDisplayName(Dist, "Chinese"), QString::fromUtf8("中文"));
}

TEST(Texts, AFirstStartTakesTheFolderOfTheSystemLanguage)
{
    // The rows show the rules. The system language's folder wins when present, matched regardless
    // of letter case and returned in the folder's own spelling. Otherwise the current language
    // stays, and with no folders the result is empty.
    const struct {
        QStringList folders;
        QString system, current, expected;
    } cases[] = {
        {{"Chinese", "English"}, "Chinese", "English", "Chinese"},
        {{"chinese", "English"}, "Chinese", "English", "chinese"},
        {{"Chinese", "English"}, "German", "English", "English"},
        {{"English"}, "Chinese", "English", "English"},
        {{}, "Chinese", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstStartLanguage(c.folders, c.system, c.current), c.expected) << c.system.toStdString();
}

} // namespace
