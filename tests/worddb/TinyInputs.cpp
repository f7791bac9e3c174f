/*
 * Builds small input files for the word database tests inside a temporary folder, and reads back
 * tables of a built database. TempFolder owns one QTemporaryDir: path resolves names inside it,
 * and write creates parent folders and replaces a file. Each writer function below stores its
 * files through it. The dictionary writer packs its text with zlib. Both WordNet writers share one
 * helper that turns "@name@" markers into synset offsets before writing. readTable opens an SQLite
 * file read-only and keys its rows.
 */
#include "TinyInputs.h"

#include <zlib.h>

#include "data/uSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>
#include <utility>
#include <vector>

namespace lex::build::test {

// QTemporaryDir creates its folder on construction and, by Qt's default, removes it with its
// contents when the TempFolder is destroyed; a failed creation becomes an exception, so no test
// runs against a folder that does not exist.
TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
}

QString TempFolder::path(const QString &relative) const
{
    // An empty relative name yields the folder itself; otherwise filePath joins the name to it, so
    // "shared/wordlists/CET4.wdl" lands two folders down.
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
}

void TempFolder::write(const QString &relative, const QByteArray &content) const
{
    const QString file = path(relative);
    // mkpath creates every missing folder on the way to the file and does nothing when they
    // already exist, so callers can write "wordnet/data.noun" without preparing "wordnet" first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    // QFile's WriteOnly truncates an existing file, so writing a name twice replaces the first
    // content; the load tests rely on this to overwrite a generated index with a broken one. A
    // short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

// Lays the entries end to end in `text` in the given order and adds one index line per entry:
// headword, tab, byte offset of the entry in `text`, tab, byte length, newline, with both numbers
// in base 64. Duplicated headwords give duplicated index lines; an empty list gives empty text and
// an empty index.
TinyDictionary tinyDictionary(const std::vector<std::pair<QString, QString>> &entries)
{
    // Writes n with the 64 digits of the string, most significant first; the do-while yields "A"
    // for zero instead of an empty field. Example: for 70, 70 % 64 = 6 gives "G", then 1 % 64 = 1
    // prepends "B", so "BG".
    auto base64 = [](qint64 n) {
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        QByteArray out;
        do {
            out.prepend(digits[n % 64]);
            n /= 64;
        } while (n > 0);
        return out;
    };
    TinyDictionary d;
    for (const auto &[headword, entry] : entries) {
        // Offsets and lengths are counted in UTF-8 bytes, not characters, so an entry holding "é"
        // is one byte longer than its QString length.
        const QByteArray body = entry.toUtf8();
        // The offset is taken before the body is appended, so it points at the body's first byte;
        // e.g. entries of 5 and 3 bytes give offsets A and F with lengths F and D.
        d.index += headword.toUtf8() + '\t' + base64(d.text.size()) + '\t' + base64(body.size()) + '\n';
        d.text += body;
    }
    return d;
}

void writeTinyDictionary(const TempFolder &folder, const QString &dir,
                         const std::vector<std::pair<QString, QString>> &entries)
{
    const TinyDictionary d = tinyDictionary(entries);
    folder.write(dir + "/gcide.index", d.index);
    // Writing an empty file first goes through TempFolder::write so the target folder exists
    // before gzopen, which creates no folders; gzopen then replaces that file.
    folder.write(dir + "/gcide.dict.dz", QByteArray());
    // gzopen takes a path in the local 8-bit encoding.
    const QByteArray packed = folder.path(dir + "/gcide.dict.dz").toLocal8Bit();
    gzFile out = gzopen(packed.constData(), "wb");
    // The count gzwrite returns is compared with the text size, and gzclose's status is checked
    // too, since buffered gzip data is flushed on close; a null gzopen result skips the other
    // calls by short-circuit, and every failure throws with the path.
    if (!out || gzwrite(out, d.text.constData(), unsigned(d.text.size())) != int(d.text.size()) || gzclose(out) != Z_OK)
        throw std::runtime_error("cannot write " + packed.toStdString());
}

void writeTinySharedData(const TempFolder &folder, const QString &shared)
{
    // Only CET4, CET6, JUNIOR, GRE and AWL are written, so a reader that looks for the other lists
    // of wordListOrder finds them missing. The lists mix cases of one word (Happy, happy, HAPPY;
    // cliché, CLICHÉ), hold entries that are not words ("adj.", "a. 灵巧的， 熟练的"), an empty meaning
    // (inspection in CET4) and a padded one, so tests can see which spelling and meaning win.
    folder.write(shared + "/wordlists/CET4.wdl",
                 "; CET4 word list, 4 words\n"
                 "abandon|v. 丢弃；放弃\n"
                 "Happy|adj. 快乐的\n"
                 "adj.|n. 杂项\n"
                 "inspection|\n");
    // CET6 ends its lines with CRLF, so parsing must strip the carriage return.
    folder.write(shared + "/wordlists/CET6.wdl",
                 "; CET6 word list, 3 words\r\n"
                 "happy|adj. 幸福的\r\n"
                 "inspection| n. 检查 \r\n"
                 "a. 灵巧的， 熟练的|n. 灵巧\r\n");
    folder.write(shared + "/wordlists/JUNIOR.wdl",
                 "; JUNIOR word list, 2 words\ncliché|n. 陈词滥调\nMr.|n. 先生\n");
    // GRE holds a multi-word entry, a hyphenated one and an upper-case duplicate of JUNIOR's
    // cliché with an accented capital.
    folder.write(shared + "/wordlists/GRE.wdl",
                 "; GRE word list, 4 words\n"
                 "abandon|n. 放任\n"
                 "well-being|n. 幸福\n"
                 "test tube|n. 试管\n"
                 "CLICHÉ|n. 老生常谈\n");
    folder.write(shared + "/resemble.txt", "% abandon, desert\n- abandon: 指完全放弃。\n");
    // AWL lines carry headwords only, with no "|" and no meaning, grouped under "; Sublist"
    // comment lines; its inspection and HAPPY repeat words of CET4.
    folder.write(shared + "/wordlists/AWL.wdl",
                 "; Academic Word List: headwords in sublists\n; Sublist 1\ninspection\n; Sublist 2\nHAPPY\n");
    // Each JSON record sits on one line; abandon's "us" value has blanks around it, happy's is
    // empty, and one of abandon's examples is also in the verb gloss of the tiny WordNet.
    folder.write(shared + "/entries.jsonl",
                 R"js({"word": "abandon", "us": " ə'bændən ", "uk": "ə'bænd(ə)n", "examples": ["How could she abandon her own child?", "We abandoned the old car in the empty parking lot"]})js"
                 "\n"
                 R"js({"word": "happy", "us": "", "uk": "'hæpɪ", "examples": ["I am happy.", "We were happy there.", "Happy birthday!", "She looks happy."]})js"
                 "\n");
    // Morpheme keys hold several spellings separated by commas, a numbered variant ("in-2") and a
    // spelling in parentheses; one example is capitalised ("Inspection") and one carries a
    // trailing digit ("useless1").
    folder.write(shared + "/morphemes.json", R"js({
  "spect, spec, spic, spectro": {"class": "root", "meaning": "look", "example": ["inspection", "spectator"]},
  "in-2": {"class": "prefix", "meaning": "in, into", "example": ["Inspection"]},
  "-ion": {"class": "noun-forming suffix", "meaning": "act, process", "example": ["inspection"]},
  "ev (aev)": {"class": "root", "meaning": "age", "example": ["medieval"], "origin": "Latin"},
  "-less": {"class": "adjective-forming suffix", "meaning": "without", "example": ["useless1"]}
})js");
}

namespace {

// Writes data.POS with a header line and the synsets in order. "@name@"
// stands for the offset of synset `name` in its own file; offsets are eight
// digits, so the lengths of the lines do not depend on them.
void writeData(const TempFolder &folder, const QString &dir,
               const std::map<QString, std::vector<std::pair<QString, QString>>> &files,
               const std::map<QString, QString> &indexes)
{
    // Starts with two blanks like WordNet's license lines, a form parseDataLine rejects, so
    // readers skip it. It is 45 bytes, so the first synset of each file gets "00000045".
    const QByteArray header = "  1 This is a tiny WordNet made for tests.  \n";
    // Filled for every synset of every file before any text is resolved, so a marker can name a
    // synset written later or in another part of speech. Names must be unique across files, or a
    // later one replaces the earlier offset.
    std::map<QString, QString> offsets;
    for (const auto &[pos, synsets] : files) {
        qsizetype at = header.size();
        for (const auto &[name, text] : synsets) {
            offsets[name] = QString::number(at).rightJustified(8, QLatin1Char('0'));
            at += 9 + text.toUtf8().size() + 3; // offset, blank, text, "  \n"
        }
    }
    // Static so the pattern is compiled once across calls; it matches lower-case letters, digits
    // and underscores between two "@".
    static const QRegularExpression mark(QStringLiteral("@([a-z_0-9]+)@"));
    // Replaces one marker at a time until none remains; the inserted digits never form a new
    // marker, so the loop ends. An unknown name makes offsets.at throw std::out_of_range.
    auto resolve = [&offsets](QString text) {
        QRegularExpressionMatch m;
        while ((m = mark.match(text)).hasMatch())
            text.replace(m.capturedStart(), m.capturedLength(), offsets.at(m.captured(1)));
        return text;
    };
    for (const auto &[pos, synsets] : files) {
        QByteArray data = header;
        for (const auto &[name, text] : synsets)
            data += (offsets.at(name) + " " + resolve(text) + "  \n").toUtf8();
        folder.write(dir + "/data." + pos, data);
    }
    // Index files get their own blank-led header, skipped like the data header; their lines are
    // appended as given, so each must already end with two blanks and a newline.
    for (const auto &[pos, lines] : indexes)
        folder.write(dir + "/index." + pos, "  1 tiny index  \n" + resolve(lines).toUtf8());
}

} // namespace

// Synset texts follow WordNet's data line layout after the offset: lexicographer file number,
// type, word count in hex, word and lex id pairs, pointer count, pointers (symbol, target, part of
// speech, source/target), verb frames for verbs, then "|" and the gloss. Index lines give lemma,
// part of speech, synset count, pointer count and symbols, sense count, tagged sense count and the
// offsets.
void writeTinyWordNet(const TempFolder &folder, const QString &wordnet)
{
    // The verbs abandon and keep point at each other with "!" from word 1 to word 1; felicitous
    // points at happy with "&", and its words carry "(a)" and "(p)" markers. The index lists two
    // verb senses for abandon and two adjective synsets for happy.
    writeData(
        folder, wordnet,
        {{"noun",
          {{"n_abandon", "07 n 02 abandon 0 wildness 0 001 @ @n_trait@ n 0000 | the trait of "
                         "lacking restraint or control; reckless freedom from inhibition or "
                         "worry; \"she danced with abandon\""},
           {"n_trait", "07 n 01 trait 0 000 | a distinguishing feature of your personal nature"},
           {"n_paris", "15 n 02 Paris 0 French_capital 0 000 | the capital of France"},
           {"n_tube", "06 n 01 test_tube 0 000 | a thin glass tube closed at one end;"}}},
         {"verb",
          {{"v_abandon1", "40 v 02 abandon 0 give_up 0 002 ! @v_keep@ v 0101 @ @v_leave@ v 0000 "
                          "01 + 08 00 | forsake, leave behind; \"We abandoned the old car in "
                          "the empty parking lot\""},
           {"v_abandon2", "31 v 02 abandon 1 give_up 1 000 01 + 08 00 | stop maintaining or "
                          "insisting on; \"He abandoned the thought of asking for her hand\"; "
                          "\"give up the idea\""},
           {"v_keep", "40 v 02 keep 0 hold_on 0 001 ! @v_abandon1@ v 0101 01 + 08 00 | retain "
                      "possession of; \"Can I keep my old toys?\""},
           {"v_leave", "38 v 01 leave 0 000 01 + 01 00 | go away from a place"}}},
         {"adj",
          {{"a_happy", "00 a 01 happy 0 001 ! @a_unhappy@ a 0101 | enjoying or showing or marked "
                       "by joy or pleasure; \"a happy smile\"; \"spent many happy days\""},
           {"a_unhappy", "00 a 01 unhappy 0 001 ! @a_happy@ a 0101 | experiencing or marked by "
                         "unhappiness"},
           {"s_felicitous", "00 s 03 felicitous 0 happy(a) 0 glad(p) 0 001 & @a_happy@ a 0000 | "
                            "marked by good fortune; \"a felicitous life\"; \"a happy outcome\""}}},
         {"adv", {{"r_happily", "02 r 01 happily 0 000 | in a joyous manner; \"they shouted happily\""}}}},
        {{"noun", "abandon n 1 1 @ 1 0 @n_abandon@  \n"
                  "paris n 1 0 1 0 @n_paris@  \n"
                  "test_tube n 1 0 1 1 @n_tube@  \n"
                  "trait n 1 0 1 0 @n_trait@  \n"
                  "wildness n 1 0 1 0 @n_abandon@  \n"},
         {"verb", "abandon v 2 2 ! @ 2 1 @v_abandon1@ @v_abandon2@  \n"
                  "give_up v 2 0 2 0 @v_abandon1@ @v_abandon2@  \n"
                  "hold_on v 1 0 1 0 @v_keep@  \n"
                  "keep v 1 1 ! 1 1 @v_keep@  \n"
                  "leave v 1 0 1 0 @v_leave@  \n"},
         {"adj", "felicitous a 1 0 1 0 @s_felicitous@  \n"
                 "glad a 1 0 1 0 @s_felicitous@  \n"
                 "happy a 2 1 ! 2 2 @a_happy@ @s_felicitous@  \n"
                 "unhappy a 1 1 ! 1 0 @a_unhappy@  \n"},
         {"adv", "happily r 1 0 1 0 @r_happily@  \n"}});
    // adj.exc maps irregular adjective forms to their base forms, one pair per line, so "happier"
    // can be looked up as "happy".
    folder.write(wordnet + "/adj.exc", "happier happy\nunhappier unhappy\n");
}

// A second WordNet, in the same layout, for sense ordering and spelling lookups. Its index lines
// set the order and tagged counts the tests hinge on: lance lists lance_corporal first with one
// tagged sense, lancet lists lancet_arch first with none, march tags two of three, and miami lists
// the people before the city. Spellings such as "Sun", "China" and "MArch" share lower-case
// lemmas, and several synsets point to another with "@i".
void writeSensesWordNet(const TempFolder &folder, const QString &wordnet)
{
    writeData(
        folder, wordnet,
        {{"noun",
          {{"n_city", "15 n 01 city 0 000 | a large and densely populated urban area"},
           {"n_patriot", "18 n 01 patriot 0 000 | one who loves and defends his country"},
           {"n_star", "17 n 01 star 0 000 | a celestial body of hot gases"},
           {"n_tell", "18 n 02 Tell 0 William_Tell 0 001 @i @n_patriot@ n 0000 | a Swiss patriot and archer"},
           {"n_lancet_arch", "06 n 02 lancet_arch 0 lancet 1 000 | an acutely pointed Gothic arch"},
           {"n_lancet", "06 n 02 lancet 0 lance 0 000 | a surgical knife with a pointed double-edged blade"},
           {"n_lance_corporal", "18 n 02 lance_corporal 0 lance 1 000 | a corporal of the lowest rank"},
           {"n_miami_people", "18 n 01 Miami 0 000 | a member of an Algonquian people"},
           {"n_miami_city", "15 n 01 Miami 0 001 @i @n_city@ n 0000 | a city and resort in southeastern Florida"},
           {"n_sun", "17 n 02 sun 0 Sun 0 001 @i @n_star@ n 0000 | the star that is the source of light and heat"},
           {"n_sunlight", "19 n 02 sunlight 0 sun 0 000 | the rays of the sun"},
           {"n_sunday", "28 n 02 Sunday 0 Sun 0 000 | first day of the week"},
           {"n_china", "15 n 01 China 0 001 @i @n_city@ n 0000 | a nation in eastern Asia"},
           {"n_porcelain", "06 n 02 porcelain 0 china 0 000 | high quality porcelain"},
           {"n_march", "04 n 01 march 0 000 | the act of marching"},
           {"n_march_month", "28 n 02 March 0 Mar 0 000 | the month following February"},
           {"n_march_degree", "09 n 02 MArch 0 Master_of_Architecture 0 000 | a degree in architecture"},
           {"n_sea", "17 n 01 sea 0 000 | a division of an ocean"},
           {"n_floor", "06 n 01 floor 0 000 | the inside lower horizontal surface"},
           {"n_sea_floor", "17 n 02 sea_floor 0 ocean_floor 0 000 | the bottom of a sea or ocean"},
           {"n_by_line", "10 n 01 by-line 0 000 | a line giving the name of the writer"},
           {"n_gynecocracy", "14 n 01 gynecocracy 0 000 | a political system governed by a woman"},
           {"n_static", "19 n 01 static 0 000 | a crackling or hissing noise"},
           {"n_mark", "10 n 01 mark 0 000 | a written or printed symbol"}}},
         {"verb",
          {{"v_tell", "32 v 01 tell 0 000 01 + 08 00 | express in words"},
           {"v_mark_down", "40 v 01 mark_down 0 000 01 + 08 00 | reduce in price"},
           {"v_colorize", "30 v 01 colorize 0 000 01 + 08 00 | add color to"}}},
         {"adj",
          {{"a_absentminded", "00 a 01 absentminded 0 000 | lost in thought"},
           {"a_better_off", "00 a 01 better_off 0 000 | in a more fortunate condition"},
           {"a_static", "00 a 01 static 0 000 | not in physical motion"},
           {"a_aching", "00 a 01 aching 0 000 | causing a dull and steady pain"},
           {"a_prolific", "00 a 01 prolific 0 000 | intellectually productive"},
           {"a_negligible", "00 a 01 negligible 0 000 | so small as to be meaningless"},
           {"a_chatty", "00 a 01 chatty 0 000 | full of trivial conversation"}}},
         {"adv", {{"r_down", "02 r 01 down 0 000 | from a higher to a lower level"}}}},
        {{"noun", "by-line n 1 0 1 0 @n_by_line@  \n"
                  "china n 2 0 2 2 @n_porcelain@ @n_china@  \n"
                  "city n 1 0 1 0 @n_city@  \n"
                  "floor n 1 0 1 0 @n_floor@  \n"
                  "gynecocracy n 1 0 1 0 @n_gynecocracy@  \n"
                  "lance n 2 0 2 1 @n_lance_corporal@ @n_lancet@  \n"
                  "lance_corporal n 1 0 1 0 @n_lance_corporal@  \n"
                  "lancet n 2 0 2 0 @n_lancet_arch@ @n_lancet@  \n"
                  "lancet_arch n 1 0 1 0 @n_lancet_arch@  \n"
                  "mar n 1 0 1 0 @n_march_month@  \n"
                  "march n 3 0 3 2 @n_march@ @n_march_month@ @n_march_degree@  \n"
                  "mark n 1 0 1 0 @n_mark@  \n"
                  "master_of_architecture n 1 0 1 0 @n_march_degree@  \n"
                  "miami n 2 0 2 0 @n_miami_people@ @n_miami_city@  \n"
                  "ocean_floor n 1 0 1 0 @n_sea_floor@  \n"
                  "patriot n 1 0 1 0 @n_patriot@  \n"
                  "porcelain n 1 0 1 0 @n_porcelain@  \n"
                  "sea n 1 0 1 0 @n_sea@  \n"
                  "sea_floor n 1 0 1 0 @n_sea_floor@  \n"
                  "star n 1 0 1 0 @n_star@  \n"
                  "static n 1 0 1 0 @n_static@  \n"
                  "sun n 3 0 3 1 @n_sun@ @n_sunlight@ @n_sunday@  \n"
                  "sunday n 1 0 1 0 @n_sunday@  \n"
                  "sunlight n 1 0 1 0 @n_sunlight@  \n"
                  "tell n 1 0 1 0 @n_tell@  \n"
                  "william_tell n 1 0 1 0 @n_tell@  \n"},
         {"verb", "colorize v 1 0 1 0 @v_colorize@  \n"
                  "mark_down v 1 0 1 0 @v_mark_down@  \n"
                  "tell v 1 0 1 1 @v_tell@  \n"},
         {"adj", "absentminded a 1 0 1 0 @a_absentminded@  \n"
                 "aching a 1 0 1 0 @a_aching@  \n"
                 "better_off a 1 0 1 0 @a_better_off@  \n"
                 "chatty a 1 0 1 0 @a_chatty@  \n"
                 "negligible a 1 0 1 0 @a_negligible@  \n"
                 "prolific a 1 0 1 0 @a_prolific@  \n"
                 "static a 1 0 1 0 @a_static@  \n"},
         {"adv", "down r 1 0 1 0 @r_down@  \n"}});
}

// The JSON array lists counts from highest to lowest. It mixes words of the word lists, WordNet
// lemmas that no list holds (paris, keep, wildness), and "I" and "Mr", which no list or lemma
// spells that way.
void writeTinyFrequency(const TempFolder &folder, const QString &file)
{
    folder.write(file, R"js([
  {"word": "I", "count": 9000}, {"word": "keep", "count": 800},
  {"word": "paris", "count": 700}, {"word": "happy", "count": 600},
  {"word": "leave", "count": 500}, {"word": "abandon", "count": 80},
  {"word": "wildness", "count": 50}, {"word": "trait", "count": 50},
  {"word": "unhappy", "count": 40}, {"word": "glad", "count": 30},
  {"word": "Mr", "count": 20}
])js");
}

// Rows come back with a RowNo column taken from SQLite's rowid, followed by every table column.
// Rows of Words are keyed by their Word value, so two rows with one word leave only the last.
// Other tables use RowNo padded to six digits so the map's string order is numeric order: "000009"
// sorts before "000010", where "9" would sort after "10". An empty table gives an empty map.
std::map<QString, QVariantMap> readTable(const QString &database, const QString &table)
{
    SqliteDb db;
    db.open(database, SqliteDb::Mode::ReadOnly);
    Statement st = db.prepare(QStringLiteral("SELECT rowid AS RowNo, * FROM %1").arg(table));
    std::map<QString, QVariantMap> rows;
    while (st.step()) {
        QVariantMap row;
        // Column 0 is RowNo, so the map also holds the row number under that name.
        for (int c = 0; c < st.columnCount(); ++c)
            row.insert(st.columnName(c), st.columnValue(c));
        const QString key = table == QLatin1String("Words")
                                ? row.value("Word").toString()
                                : row.value("RowNo").toString().rightJustified(6, '0');
        rows[key] = row;
    }
    return rows;
}

} // namespace lex::build::test
