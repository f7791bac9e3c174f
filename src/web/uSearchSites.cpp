/*
 * Reads and rewrites search-site entries and request URLs as plain text, with no state of their
 * own. RequestKindOf sorts a request URL into a query, a local folder or a search page;
 * QueryURLFor, SearchFormOf and LocalFileCandidates then build what is opened for each kind, and
 * SiteAddressProblem checks the address through AddressOf first. SplitSiteEntry and the host
 * helpers take a settings entry apart into name and URL, and NormalizeSearchURL rewrites a typed
 * entry so that the word can be appended at its end.
 */
#include "web/uSearchSites.h"

#include "web/uWordImageFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace lex {

namespace {

// Caps the URL taken from a "Name URL" entry and the text moved out from behind the placeholder.
constexpr qsizetype MaxPartLength = 255;
const QString Placeholder = QString::fromUtf16(SearchPlaceholder);

// Position of the first "http://" or "https://" (any case), or -1, and
// the length of the scheme found there.
qsizetype webSchemeAt(const QString &text, qsizetype *length = nullptr)
{
    const qsizetype plain = text.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive);
    const qsizetype secure = text.indexOf(QLatin1String("https://"), 0, Qt::CaseInsensitive);
    qsizetype at = plain;
    qsizetype len = 7;
    if (secure >= 0 && (plain < 0 || secure < plain)) {
        at = secure;
        len = 8;
    }
    if (length)
        *length = len;
    return at;
}

} // namespace

TRequestKind RequestKindOf(const QString &requestUrl)
{
    const QString url = requestUrl.trimmed();
    // The "=" test comes first, so "/find?q=" is a query although it starts with "/".
    if (url.endsWith(QLatin1Char('=')))
        return TRequestKind::Query;
    // A colon as the second character counts as a drive letter, as in "c:/pics"; a web address has
    // its colon later.
    if ((url.size() > 1 && url[1] == QLatin1Char(':')) || url.startsWith(QLatin1Char('/')))
        return TRequestKind::LocalFolder;
    return TRequestKind::SearchPage;
}

TSearchForm SearchFormOf(const QString &requestUrl)
{
    const QString url = requestUrl.trimmed();
    if (url.size() < 2 || url[url.size() - 2] != QLatin1Char('#'))
        return {url, 0};
    const QChar last = url.back();
    const int number = last.isDigit() && last.unicode() < 128 ? last.digitValue() - 1 : 0;
    return {url.chopped(2), number};
}

QString QueryURLFor(const QString &requestUrl, const QString &word)
{
    // The word is percent-encoded as UTF-8, so "ice cream" is appended as "ice%20cream".
    return requestUrl.trimmed() + QString::fromLatin1(QUrl::toPercentEncoding(word));
}

QString SiteAddressProblem(const QString &requestUrl)
{
    const QString url = requestUrl.trimmed();
    const TRequestKind kind = RequestKindOf(url);
    // Folders and empty entries are not checked here.
    if (url.isEmpty() || kind == TRequestKind::LocalFolder)
        return {};
    // A search page is checked without its "#n" ending.
    const QUrl address = AddressOf(kind == TRequestKind::SearchPage ? SearchFormOf(url).pageUrl : url);
    const QString scheme = address.scheme();
    if (address.isValid() && !address.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return {};
    return QCoreApplication::translate("TWordWebPage",
                                       "\"%1\" is neither a web address (http:// or https://) nor a folder.")
        .arg(url);
}

QUrl AddressOf(const QString &text)
{
    const QString address = text.trimmed();
    // Text naming its scheme is parsed as written; anything else goes to fromUserInput, which
    // reads it as a web address or a file path.
    if (address.contains(QLatin1String("://")) || address.startsWith(QLatin1String("about:")) ||
        address.startsWith(QLatin1String("data:")))
        return QUrl(address, QUrl::TolerantMode);
    return QUrl::fromUserInput(address);
}

QStringList LocalFileCandidates(const QString &folder, const QString &word)
{
    // A word IsSafeImageWord refuses yields no candidates at all.
    if (!IsSafeImageWord(word))
        return {};
    QString base = folder.trimmed();
    // The added separator follows the folder's style: "C:\sites" becomes "C:\sites\", "/home/x"
    // becomes "/home/x/".
    if (!base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\')))
        base += base.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    return {base + word + QLatin1String(".htm"), base + word + QLatin1String(".txt")};
}

QString ExistingLocalFile(const QString &folder, const QString &word)
{
    for (const QString &path : LocalFileCandidates(folder, word))
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

QString HostOfURL(const QString &url)
{
    QString host = url;
    const qsizetype scheme = host.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        host = host.mid(scheme + 3);
    host = host.section(QLatin1Char('/'), 0, 0);
    return host.section(QLatin1Char(':'), 0, 0);
}

QString SiteNameOfURL(const QString &url)
{
    QString host = HostOfURL(url);
    const qsizetype www = host.indexOf(QLatin1String("www."), 0, Qt::CaseInsensitive);
    if (www >= 0)
        host = host.mid(www + 4);
    return host.section(QLatin1Char('.'), 0, 0);
}

bool SameHost(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const auto hostPart = [](QString url) {
        qsizetype length = 0;
        const qsizetype at = webSchemeAt(url, &length);
        if (at >= 0)
            url = url.mid(at + length);
        return url.section(QLatin1Char('/'), 0, 0).toLower();
    };
    return hostPart(a) == hostPart(b);
}

TSearchSite SplitSiteEntry(const QString &entry)
{
    const QString text = entry.trimmed();
    const qsizetype p = webSchemeAt(text);
    TSearchSite site;
    // Without a web address the entry splits at its first blank, "Folder c:/pics" into "Folder"
    // and "c:/pics"; a lone "c:/pics" is named "c", its first character.
    if (p < 0) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank < 0) {
            site.url = text;
        } else {
            site.name = text.left(blank);
            site.url = text.mid(blank + 1).left(MaxPartLength);
        }
        if (site.name.isEmpty())
            site.name = site.url.left(1);
    } else if (p == 0) {
        // A bare web address is kept whole, without the length cap, and named after its host.
        site.url = text;
        site.name = SiteNameOfURL(text);
    } else {
        site.url = text.mid(p).left(MaxPartLength);
        site.name = text.left(p).trimmed();
    }
    return site;
}

QList<TSearchSite> SplitSiteEntries(const QStringList &entries)
{
    QList<TSearchSite> sites;
    for (const QString &entry : entries)
        sites.append(SplitSiteEntry(entry));
    return sites;
}

QString NormalizeSearchURL(const QString &entry)
{
    // Lowering the whole entry lets the placeholder match in any case, but lowers the rest of the
    // URL too.
    const QString s = entry.toLower().trimmed();
    const QString localPage = Placeholder + QLatin1String(".htm");
    const qsizetype page = s.indexOf(localPage);
    // A local-folder entry loses only the page name: "c:/words/lexomancer.htm" becomes
    // "c:/words/".
    if (page >= 0)
        return s.left(page) + s.mid(page + localPage.size());
    const qsizetype p = s.indexOf(Placeholder);
    if (p < 0)
        return s;
    // "…?q=lexomancer" becomes "…?q=".
    if (s.endsWith(Placeholder))
        return s.chopped(Placeholder.size());
    const QString after = s.mid(p + Placeholder.size()).left(MaxPartLength);
    // The nearest "&" or "?" before the placeholder marks its parameter, which is moved to the end
    // with the rest of the query put before it: "x?a=1&q=lexomancer&b=2" becomes "x?a=1&b=2&q=".
    for (qsizetype q = p - 1; q >= 0; --q) {
        if (s[q] == QLatin1Char('&'))
            return s.left(q) + after + s.mid(q, p - q);
        if (s[q] == QLatin1Char('?'))
            return s.left(q + 1) + after + QLatin1Char('&') + s.mid(q + 1, p - q - 1);
    }
    // The placeholder stands outside any query parameter: there is no
    // place to append the word, so the entry is kept as typed (lower case)
    // for the learner to mend in the settings file.
    return s;
}

} // namespace lex
