// The built-in English texts and the reading of a language's Texts.lng.

#include "language/uTexts.h"

#include "settings/uIniFile.h"

#include <QDir>

#include <array>
#include <utility>

namespace lex {

namespace {

using Entry = std::pair<const char *, const char *>;

// Every composed text of both programs with its English wording.
constexpr auto kEnglish = std::to_array<Entry>({
    // the language itself
    {"LanguageName", "English"},
    {"Locale", "en_US"},
    // the main window
    {"ProgramTitle", "Lexomancer"},
    {"SetTitle", "%1 - Lexomancer"},
    {"Version", "Version %1"},
    {"Position", "%1 of %2=%3%"},
    {"PositionEmpty", "0 of 0"},
    {"Counter", "Counter: %1"},
    {"EmptySet", "This word set has no words"},
    {"ReadOnlyFolder", "The folder \"%1\" is read-only. Lexomancer shows the words, but your progress (levels and "
                       "counts) cannot be saved there.\n\nTo keep it, copy the Lexomancer folder to a place you can "
                       "write to and start it from there."},
    {"FileSetRefusal", "I can not execute the command because current word list is from text file not from database."},
    {"LexmigrateNotStarted", "Lexmigrate could not be started from \"%1\"."},
    {"ClearTimesQuestion", "Do you want to clear the learning times of the %1 words in the current word set?"},
    {"ClearLevelsQuestion", "Do you want to clear the learning levels of the %1 words in the current word set?"},
    {"Clearing", "Clearing..."},
    {"Cancel", "Cancel"},
    {"ClearedTimesAndLevels", "Learning times and levels"},
    {"ClearedTimes", "Learning times"},
    {"ClearedLevels", "Learning levels"},
    {"ClearedAll", "%1 cleared for %2 words."},
    {"ClearedPart", "%1 cleared for %2 of %3 words: stopped."},
    {"UndoHint", "\n\nCtrl+Z takes it back."},
    {"SaveFailed", "Your latest progress could not be saved: %1\n\n"},
    {"SaveFailedAdvice", "Keep the window open to free some disk space or close the program that holds the word "
                         "database, then close again. If you close anyway, what waits is kept in \"%1\" and saved at "
                         "the next start."},
    {"SaveFailedKeptToo", "It could not be kept in \"%1\" either (%2). If you close now, it is lost."},
    {"KeepWindowOpen", "Keep the window open"},
    {"Retry", "Retry"},
    {"CloseAnyway", "Close Anyway"},
    {"CloseAndLose", "Close and Lose It"},
    // the spelling tab
    {"SpellingNoSet", "Choose a word set (F9) to practise its spelling."},
    {"SpellingEnd", "The end of the set."},
    {"SpellingRight", "Right: %1"},
    {"SpellingNext", "(Enter: next word)"},
    {"SpellingScore", "Right: %1 of %2"},
    {"PracticeNoSet", "Choose a word set (F9) to practise it."},
    {"ChooseMeaningPrompt", "Which is the meaning of “%1”?"},
    {"ListenChoosePrompt", "Which word do you hear?"},
    {"ChoiceTooFew", "Too few words to choose from for this word: Page Down goes on."},
    {"PracticeRight", "Right:"},
    {"PracticeWrong", "The answer:"},
    {"ChoiceNext", "(1–4, Enter or Space: next word)"},
    {"ChoiceKeys", "Keys: 1–4 answer · F10 or 0 says the word · Ctrl+Z takes an answer back"},
    {"FillGapNoSentence", "No example sentence names this word. Type the word for this meaning:"},
    {"FillGapHint", "Hint: %1"},
    {"FillGapKeys", "Keys: Enter checks · F10 says the word · Ctrl+Z takes an answer back"},
    // the progress tab
    {"LevelsTitle", "Words by level in each list"},
    {"DueTitle", "Reviews due in the next 30 days"},
    {"DaysTitle", "Words shown and marked in the last 90 days"},
    {"ProgressUnreadable", "The progress cannot be read: %1"},
    {"Mastered", "Mastered"},
    {"Gray", "Gray"},
    {"New", "New"},
    {"AllWords", "All Words"},
    {"ListLine", "%1: %2 of %3 mastered (%4%), %5 gray, %6 new"},
    {"ListTip", "%1\nMastered: %2 (%3%)\nGray: %4 (%5%)\nNew: %6 (%7%)\nIn all: %8 words"},
    {"BarTip", "%1: %2 %3 of %4 words (%5%)"},
    {"ShareAxis", "Share of the list's words (%)"},
    {"Shown", "Shown"},
    {"Marked", "Marked"},
    {"DayTip", "%1: %2 shown, %3 marked"},
    {"Due", "Due"},
    {"DueTip", "%1: %2 words due"},
    {"DaysFromToday", "Days from today"},
    {"WordsAxis", "Words"},
    {"DateAxis", "Date"},
    {"CalendarSummary", "Days studied in the last year: %1 (%2 showings)"},
    {"CalendarTip", "%1: %2 showings"},
    {"Less", "Less"},
    {"More", "More"},
    {"AccuracyTitle", "Right answers in each practice mode, week by week"},
    {"AccuracyLegend", "%1: %2% of %3"},
    {"AccuracyTip", "%1, %2 to %3: %4 of %5 right (%6%)"},
    {"AccuracyEmpty", "Your answers in the practice tabs show here: the share right in each mode, week by week."},
    {"WeekAxis", "Week"},
    {"RightAxis", "Right answers (%)"},
    {"ModeSpelling", "Spelling"},
    {"ModeChooseMeaning", "Choose Meaning"},
    {"ModeListenChoose", "Listen and Choose"},
    {"ModeFillGap", "Fill the Gap"},
    // the first-start notice
    {"WelcomeCaption", "Welcome to Lexomancer"},
    {"DefinitionsQuestion", "Show the meanings of words in:"},
    {"DefinitionsChinese", "中文 (Chinese)"},
    {"DefinitionsEnglish", "English"},
    {"ContinueWhereLeftOff", "Continue where I left off (open the last word set at its last word)"},
    {"AudioCaption", "Word Audio"},
    {"AudioMissing", "There is no <b>WordAudio</b> folder beside Lexomancer."},
    {"AudioSpeech", "Until there is one, Lexomancer says each word with the system's speech engine."},
    {"AudioWhereTo", "To hear recorded pronunciations, put one file for each word into"},
    {"AudioExample", "named after the word in a folder for its first letter, e.g. %1 (also .wav or .wma)."},
    {"AudioLink", "<a href=\"%1\">Read how to add recordings</a>"},
    {"AboutLink", "<a href=\"#\">About Lexomancer: licence and credits</a>"},
    {"AboutTitle", "About Lexomancer"},
    {"AboutSummary", "A vocabulary trainer for learners of English."},
    {"AboutLicence", "Copyright © 2026 The Lexomancer developers. Lexomancer is free software: you may share and change it under the GNU General Public License, version 3 or (at your option) any later version. It comes with no warranty."},
    {"AboutCredits", "The word database is built from these sources, each under its own licence:"},
    {"AboutLicenceText", "Licence Text"},
    {"AboutCreditsButton", "Credits"},
    {"SyncUpdated", "%1 words updated from %2"},
    {"SyncUpdatedOne", "1 word updated from %1"},
    {"SyncSkipped", "Left out of sync: %1"},
    {"SyncNewer", "Another computer uses a newer Lexomancer: update this one to take its progress."},
    {"SyncFolderBad", "The sync folder \"%1\" does not exist or cannot be written. Sync is off."},
    {"SyncChooseFolder", "Choose the Sync Folder"},
    {"Close", "Close"},
    {"OK", "OK"},
    {"Yes", "Yes"},
    {"No", "No"},
    // Lexmigrate
    {"TransferTitle", "Lexomancer Learning Information Transfer %1"},
    {"TransferWords", "%1 words"},
    {"TransferOldDirPrompt", "Lexomancer Old Version Directory :"},
    {"TransferOutDirPrompt", "User Data File Output Directory :"},
    {"TransferNewDirPrompt", "Lexomancer New Version Directory :"},
    {"TransferFileTitle", "User Learning Information File"},
    {"TransferFileFilter", "Lexomancer User Data File (*.udf);;Any File (*)"},
    {"TransferColumnWord", "Word"},
    {"TransferColumnLevel", "LearnLevel"},
    {"TransferColumnTimes", "ShowTimes"},
    {"TransferColumnEnglish", "EnglishMeanings"},
    {"TransferColumnLocal", "LocalMeanings"},
    {"TransferColumnTip", "MemoryHelp"},
    {"TransferInfoCaption", "Information"},
    {"TransferNotInstallation", "Can not find lexomancer.dll in this directory.\nThis is not a valid lexomancer directory!"},
    {"TransferCannotOpen", "The word database \"%1\" cannot be opened: %2"},
    {"TransferCannotCarry", "The word database \"%1\" holds learning information that cannot be carried: %2. Nothing was read."},
    {"TransferCannotRead", "The word database \"%1\" cannot be read: %2"},
    {"TransferSelectOldFirst", "Please select Lexomancer old version directory first !"},
    {"TransferNoOutputFolder", "User data file output directory does not exist!"},
    {"TransferSaved", "User Data File has been saved to %1"},
    {"TransferCannotUse", "The user data file \"%1\" cannot be used: %2. Nothing was loaded."},
    {"TransferLoadFirst", "Please load user data file first!"},
    {"TransferOtherImporting", "Another Lexmigrate is importing into \"%1\". Wait until it is done, then import again; nothing was imported."},
    {"TransferLexomancerOpen", "Lexomancer is open on \"%1\". Close it first, then import again; nothing was imported."},
    {"TransferImportStopped", "The import into \"%1\" stopped: %2\nNothing was imported; the database is as it was."},
    {"TransferImportStoppedAt", "The import into \"%1\" stopped at %2: %3\nNothing was imported; the database is as it was."},
    {"TransferAtRecord", "record %1 (%2)"},
    {"TransferAtReview", "review %1 (%2)"},
    {"TransferAtShowing", "showing %1 (%2)"},
    {"TransferAtListEntry", "list entry %1 (%2)"},
    {"TransferImported", "User data has been imported to Lexomancer new version in\n%1"},
});

// Turns each two-character sequence backslash then n into a line break and copies every other
// character as it is, so "Line one\nLine two" becomes two lines. A backslash not followed by n
// stays, and in a doubled backslash before n the first backslash stays while the second one and
// the n become the break.
QString unescaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

const QHash<QString, QString> &englishTable()
{
    // A function-local static, so the table is built only once even when several threads ask for
    // it first.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const auto &[key, text] : kEnglish)
            t.insert(QString::fromLatin1(key), QString::fromUtf8(text));
        return t;
    }();
    return table;
}

// For example, folder "C:/Lex" and language "Chinese" give "C:/Lex/Languages/Chinese/Texts.lng".
QString textsPath(const QString &programFolder, const QString &language)
{
    return QDir(programFolder).filePath(QStringLiteral("Languages/%1/Texts.lng").arg(language));
}

} // namespace

// A file that cannot be loaded gives an object with nothing given, so every key answers in
// English.
TTexts TTexts::fromFile(const QString &path)
{
    TTexts texts;
    TIniFile file;
    if (!file.load(path))
        return texts;
    const QString section = QStringLiteral("Texts");
    // The keys and values are read as two lists and paired by position. The loop stops at the
    // shorter list.
    const QStringList keys = file.sectionKeys(section);
    const QStringList values = file.sectionValues(section);
    for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i)
        if (!keys[i].isEmpty() && !keys[i].startsWith(QLatin1Char(';')))
            texts.m_given.insert(keys[i], unescaped(values[i]));
    return texts;
}

TTexts TTexts::load(const QString &programFolder, const QString &language)
{
    // A blank or all-space language never touches the disk; it gives the built-in English.
    if (language.trimmed().isEmpty())
        return TTexts();
    return fromFile(textsPath(programFolder, language.trimmed()));
}

// Lookup order: the language's own text, then the English one, then the key itself. For example,
// ("Foo") with no such key returns "Foo".
QString TTexts::operator()(const char *key) const
{
    const QString k = QString::fromLatin1(key);
    // An empty text in the file counts as missing, so a line "Cancel=" still shows "Cancel" rather
    // than a blank button.
    if (const auto it = m_given.constFind(k); it != m_given.cend() && !it->isEmpty())
        return *it;
    return englishTable().value(k, k);
}

bool TTexts::known(const QString &key) { return englishTable().contains(key); }

// Read from kEnglish rather than the hash, so the order is the table's and does not depend on
// hashing.
QStringList TTexts::keys()
{
    QStringList out;
    for (const auto &[key, text] : kEnglish)
        out << QString::fromLatin1(key);
    return out;
}

// A key with no built-in text gives an empty string here, unlike operator(), which returns the
// key.
QString TTexts::english(const QString &key) { return englishTable().value(key); }

const TTexts &TextsOrEnglish(const TTexts *texts)
{
    // Default-constructed, so it holds no given texts and answers every key in English. Being
    // static, the returned reference stays valid for the whole run.
    static const TTexts english;
    return texts ? *texts : english;
}

QString LanguageDisplayName(const QString &programFolder, const QString &language)
{
    // Reads given() directly, not operator(). Otherwise a file with no LanguageName would show the
    // English fallback "English" for every such language.
    const QString name = TTexts::load(programFolder, language).given().value(QStringLiteral("LanguageName")).trimmed();
    return name.isEmpty() ? language : name;
}

// Returns the folder's own spelling of the first match in list order. For example, system name
// "chinese" with a folder "Chinese" gives "Chinese".
QString FirstStartLanguage(const QStringList &folders, const QString &systemLanguageName, const QString &current)
{
    for (const QString &f : folders)
        if (f.compare(systemLanguageName, Qt::CaseInsensitive) == 0)
            return f;
    return current;
}

} // namespace lex
