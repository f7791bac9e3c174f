/*
 * Turns Lexmigrate's argument list into one command and runs it. parseCommandLine collects options
 * into a name-to-value map, refuses unknown, repeated or mismatched ones, and fills a
 * TCommandLine; a --fields list goes through parseFields, which sets TImportOptions members
 * through the member pointers of fieldNames. runCommandLine reports a parse error with exit code
 * 2, prints the usage or version, or else drives a TDM through a ConsoleUi that prints each
 * message on one line. An export calls OpenOldDatabase then ExportUserData, an import LoadUserData
 * then ImportUserData, and the exit code stays 1 unless that pair succeeds.
 */
#include "transfer/uTransferCommandLine.h"
#include "transfer/uUserDataCheck.h"

#include <QDir>
#include <QHash>

namespace lex::transfer {

namespace {

// The names --fields accepts and the option each one sets.
const QHash<QString, bool TImportOptions::*> &fieldNames()
{
    // Built once, on the first call; the keys are lower case because parseFields lowercases each
    // item before looking it up.
    static const QHash<QString, bool TImportOptions::*> names = {
        {QStringLiteral("level"), &TImportOptions::learnLevel},
        {QStringLiteral("count"), &TImportOptions::showCount},
        {QStringLiteral("english"), &TImportOptions::englishMeanings},
        {QStringLiteral("local"), &TImportOptions::nativeMeanings},
        {QStringLiteral("tips"), &TImportOptions::memoryHelp}};
    return names;
}

QString parseFields(const QString &list, TImportOptions &options)
{
    // A given --fields replaces the defaults completely: "count" alone leaves learnLevel false,
    // and "none" returns here with all five false.
    options = TImportOptions{false, false, false, false, false};
    if (list.trimmed() == QLatin1String("none"))
        return QString();
    // Empty parts are kept, so "level,,count" or a trailing comma yields an empty item, which is
    // not in the table and is refused; a repeated name such as "level,level" just sets the same
    // member twice.
    const QStringList items = list.split(QLatin1Char(','));
    for (const QString &raw : items) {
        const QString item = raw.trimmed().toLower();
        const auto it = fieldNames().constFind(item);
        if (it == fieldNames().constEnd())
            return QStringLiteral("unknown field \"%1\" in --fields; use level, count, english, "
                                  "local and tips, or none")
                .arg(raw.trimmed());
        // The member pointer from the table picks which of the five flags to set.
        options.*(it.value()) = true;
    }
    return QString();
}

// Prints the operations' messages: information on out, problems on err.
class ConsoleUi final : public TTransferUi {
public:
    // Only references are kept; the streams are the ones passed to runCommandLine, and the object
    // lives inside that call.
    ConsoleUi(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}
    void ShowInfo(const QString &text) override { m_out << oneLine(text) << '\n'; }
    void ShowWarning(const QString &text) override { m_err << "Lexmigrate: " << oneLine(text) << '\n'; }
    void ShowError(const QString &text) override { m_err << "Lexmigrate: " << oneLine(text) << '\n'; }
    // Busy state and progress have no console form, so both are dropped.
    void SetBusy(bool) override {}
    void ImportProgress(int, const QString &) override {}

private:
    static QString oneLine(QString text)
    {
        // " \n" is replaced first so that a break after a blank gives one space, not two: "a \nb"
        // becomes "a b", and any other break becomes a single space.
        text.replace(QLatin1String(" \n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace

QString commandLineUsage()
{
    // %1 is filled with kMaxShowCount by the arg call at the end.
    return QStringLiteral(
        "Lexmigrate carries learning information (learning levels, show counts,\n"
        "edited definitions, review schedules, the log of showings and your own\n"
        "word lists) from an old Lexomancer installation to a new one.\n"
        "\n"
        "Usage:\n"
        "  Lexmigrate\n"
        "      opens the window.\n"
        "  Lexmigrate --export OLD_FOLDER --to FOLDER\n"
        "      writes FOLDER/Lexomancer.udf with every word of\n"
        "      OLD_FOLDER/Lexomancer.dll that holds something of yours (a level\n"
        "      other than New, a show count, an edit, a place in an own list, a\n"
        "      review schedule or a showing), its review schedules, its log of\n"
        "      showings and the words of your own lists.\n"
        "  Lexmigrate --import FILE --into NEW_FOLDER [--fields LIST]\n"
        "      merges the user data file FILE into NEW_FOLDER/Lexomancer.dll.\n"
        "      LIST names the fields written into words that exist, separated by\n"
        "      commas: level (learning level), count (show count), english\n"
        "      (English definition), local (local definition), tips (memory tip);\n"
        "      the default is level,count, and none writes none. Words the new\n"
        "      database lacks are added in any case, with the definitions and tip\n"
        "      the file holds for them. A definition or tip that is\n"
        "      empty in the file (no text at all, empty text or only blanks) keeps\n"
        "      the new database's text: it never wipes a definition. For words the\n"
        "      new database has, a review schedule is taken unless the database's\n"
        "      own was reviewed later, and showings are added unless the database\n"
        "      already logged the word at the same time, so importing a file again\n"
        "      adds none. The words of your own lists go into the same lists (a\n"
        "      word is never taken out of a list). A file with a value Lexomancer\n"
        "      does not write (a learning level other than A, B, C or empty, a show\n"
        "      count outside 0 to %1, an empty word or one with a line break,\n"
        "      a review day or time that is none, a difficulty outside 1 to 10, a\n"
        "      list other than 1 to 4) is refused whole, naming the row.\n"
        "  Lexmigrate --sync FOLDER\n"
        "      runs one sync round for the installation whose files are in\n"
        "      FOLDER (Lexomancer.dll and Lexomancer.Ini), through the sync folder\n"
        "      its settings name ([Sync] SyncFolder): its own sync file brought up\n"
        "      to date, the other computers' study taken in.\n"
        "  Lexmigrate --help\n"
        "  Lexmigrate --version\n"
        "      shows this text.\n"
        "\n"
        "Both word databases are checked, without writing to them, before they are\n"
        "used: a file that is no Lexomancer word database, or a damaged one, is\n"
        "refused and left as it was.\n"
        "\n"
        "Exit code 0 when done, 1 when the work failed, 2 for unusable arguments.\n")
        .arg(kMaxShowCount);
}

TCommandLine parseCommandLine(const QStringList &arguments)
{
    TCommandLine cl;
    QHash<QString, QString> values;
    bool help = false, version = false;
    // Only these options take a value; --help, -h and --version take none.
    static const QStringList valued = {QStringLiteral("--export"), QStringLiteral("--to"), QStringLiteral("--import"),
                                       QStringLiteral("--into"), QStringLiteral("--fields")};
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasValue = false;
        // "--to=out" splits at the first '=' into "--to" and "out", so the value may itself hold
        // '='; "--help=1" keeps a value and falls through to "unknown argument".
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        if ((name == QLatin1String("--help") || name == QLatin1String("-h")) && !hasValue) {
            help = true;
            continue;
        }
        if (name == QLatin1String("--version") && !hasValue) {
            version = true;
            continue;
        }
        if (!valued.contains(name)) {
            cl.error = QStringLiteral("unknown argument \"%1\"").arg(arguments[i]);
            return cl;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("%1 needs a value").arg(name);
                return cl;
            }
            // The next argument is taken as the value even if it starts with "--": in "--to
            // --import" the folder is "--import".
            value = arguments[++i];
        }
        // A repeated option is refused even when both values are the same.
        if (values.contains(name)) {
            cl.error = QStringLiteral("%1 is given twice").arg(name);
            return cl;
        }
        values.insert(name, value);
    }
    // Help wins over anything else that parsed, leaving command at its Help default; an unusable
    // argument has already returned an error, --help or not.
    if (help)
        return cl;
    // Reached only without help, so "--help --version" prints the usage.
    if (version) {
        cl.command = TCommand::Version;
        return cl;
    }

    const bool exporting = values.contains(QStringLiteral("--export")),
               importing = values.contains(QStringLiteral("--import"));
    // True when both or neither were given; the message tells which.
    if (exporting == importing) {
        cl.error = exporting ? QStringLiteral("--export and --import cannot be used together")
                             : QStringLiteral("name --export or --import");
        return cl;
    }
    const QStringList allowed =
        exporting ? QStringList{QStringLiteral("--export"), QStringLiteral("--to")}
                  : QStringList{QStringLiteral("--import"), QStringLiteral("--into"), QStringLiteral("--fields")};
    // Refuses, for example, --fields with --export or --to with --import.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!allowed.contains(it.key())) {
            cl.error = QStringLiteral("%1 does not go with %2")
                           .arg(it.key(), exporting ? QStringLiteral("--export") : QStringLiteral("--import"));
            return cl;
        }
    const QString targetName = exporting ? QStringLiteral("--to") : QStringLiteral("--into");
    cl.command = exporting ? TCommand::Export : TCommand::Import;
    cl.source = values.value(exporting ? QStringLiteral("--export") : QStringLiteral("--import"));
    cl.target = values.value(targetName);
    // A missing target, an empty one such as "--to=", or an empty source all give the same
    // message.
    if (cl.source.isEmpty() || !values.contains(targetName) || cl.target.isEmpty()) {
        cl.error = exporting ? QStringLiteral("--export needs a folder and --to an output folder")
                             : QStringLiteral("--import needs a file and --into a folder");
        return cl;
    }
    // Without --fields the options keep TImportOptions' own defaults; a bad list becomes the
    // command's error.
    if (values.contains(QStringLiteral("--fields")))
        cl.error = parseFields(values.value(QStringLiteral("--fields")), cl.options);
    return cl;
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const TCommandLine cl = parseCommandLine(arguments);
    if (!cl.error.isEmpty()) {
        err << "Lexmigrate: " << cl.error << ".\n"
            << "Run \"Lexmigrate --help\" for the usage.\n";
        err.flush();
        // Nothing has been opened yet when the arguments are refused.
        return kExitBadUsage;
    }
    if (cl.command == TCommand::Help) {
        out << commandLineUsage();
        out.flush();
        return kExitOk;
    }
    if (cl.command == TCommand::Version) {
        // LEX_VERSION has to expand to a string literal to be joined with the text here.
        out << "Lexmigrate " LEX_VERSION "\n";
        out.flush();
        return kExitOk;
    }
    ConsoleUi ui(out, err);
    // TDM reports each failure through ui itself, so this function prints only the summary of a
    // success.
    TDM dm(ui);
    int code = kExitFailed;
    if (cl.command == TCommand::Export) {
        // ExportUserData returns the written path, empty on failure; the && runs it only once the
        // old database was read.
        if (dm.OpenOldDatabase(cl.source) && !dm.ExportUserData(cl.target).isEmpty()) {
            out << dm.exportSet().rows.size() << " words exported from "
                << QDir::toNativeSeparators(databasePathIn(cl.source)) << ", with "
                << dm.exportSet().reviews.rows.size() << " reviews, " << dm.exportSet().showLog.rows.size()
                << " showings and " << dm.exportSet().lists.rows.size() << " list entries.\n";
            code = kExitOk;
        }
    } else if (dm.LoadUserData(cl.source)) {
        // No result when the file's target is refused or the import stops; the database keeps its
        // state in that case.
        if (const auto result = dm.ImportUserData(cl.target, cl.options)) {
            out << result->records << " words imported into "
                << QDir::toNativeSeparators(databasePathIn(cl.target)) << " (" << result->added
                << " of them added); " << result->reviews << " reviews, " << result->showings
                << " showings and " << result->listed << " list entries carried.\n";
            code = kExitOk;
        }
    }
    // Both streams are flushed so everything printed reaches the console before the exit code is
    // returned.
    out.flush();
    err.flush();
    return code;
}

} // namespace lex::transfer
