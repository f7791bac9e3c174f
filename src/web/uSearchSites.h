#pragma once
// Search sites: a name and a request URL, kept as one text entry in the
// settings file ("Name URL" or a bare URL). The form of the request URL
// tells how the current word is looked up on the site. No widgets here.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace lex {

struct TSearchSite {
    QString name;
    QString url;
    bool operator==(const TSearchSite &) const = default;
};

// The placeholder a learner types where the word goes, in any case.
inline constexpr char16_t SearchPlaceholder[] = u"lexomancer";

// How a request URL (blanks trimmed) is used.
enum class TRequestKind {
    Query,       // ends in "=": the word is appended to it
    LocalFolder, // a drive ("c:...") or an absolute path ("/..."): word.htm or word.txt in it
    SearchPage,  // anything else: the word is typed into a form of the page
};

TRequestKind RequestKindOf(const QString &requestUrl);

// A search page and the form to fill on it, counted from 0. An ending "#n"
// (one digit) picks form n - 1, so "#0" gives -1, which names no form; "#x"
// picks form 0. The ending is cut off the page URL.
struct TSearchForm {
    QString pageUrl;
    int formNumber = 0;
    bool operator==(const TSearchForm &) const = default;
};
TSearchForm SearchFormOf(const QString &requestUrl);

// The address a query site is sent: the request URL and the word,
// percent-encoded, so that the word stays a word whatever it holds.
QString QueryURLFor(const QString &requestUrl, const QString &word);

// Why a request URL cannot be used: empty when it is a web address
// (http or https) or a folder; otherwise a sentence naming it. A page of
// another scheme (javascript:, file:, data: ...) is never opened.
QString SiteAddressProblem(const QString &requestUrl);

// The address to open for a URL as the learner wrote it: as it is when it
// names its scheme, else read as a web address or a file path.
QUrl AddressOf(const QString &text);

// The files of a local-folder site tried for a word, in order; a missing
// separator is added to the folder. None for a word that may not name a
// file (see IsSafeImageWord): a word never leads out of the folder.
QStringList LocalFileCandidates(const QString &folder, const QString &word);
// The first of them that exists, or empty.
QString ExistingLocalFile(const QString &folder, const QString &word);

// The host of a URL: the text after the first "://" (all of it without
// one), cut before the first "/" and then before the first ":".
QString HostOfURL(const QString &url);
// The host without a leading "www." and cut before its first ".".
QString SiteNameOfURL(const QString &url);

// Whether two addresses are on the same host; "http://" and "https://"
// count alike and are dropped before comparing.
bool SameHost(const QString &a, const QString &b);

// Splits a site entry into name and URL: "Name URL", "Name" followed
// directly by a web address, or a bare web address (named after its host).
TSearchSite SplitSiteEntry(const QString &entry);
QList<TSearchSite> SplitSiteEntries(const QStringList &entries);

// Turns what the learner typed into a site entry: lower case, and the
// placeholder word taken out so that the word is appended at the end.
QString NormalizeSearchURL(const QString &entry);

} // namespace lex
