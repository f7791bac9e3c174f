#pragma once
// The picture cache: where a picture clicked on a web page is taken from.
//
// A picture the page shows is taken from the page itself (see
// TPictureSources): what it loaded is had again without asking anybody,
// offline too, and with what the site asks for (cookies, the page as
// referrer). Only when the page cannot give it is the picture fetched by
// the cache itself: a QNetworkAccessManager with a QNetworkDiskCache in the
// program's "WebCache/" folder (a copy already on disk is used without
// asking the server). Either way its bytes are kept as a plain file named
// after the URL, with the extension of the picture's real format (".jpg"
// for JPEG). That file is what the image slots take their pictures from.
//
// Pages are not to be trusted: no picture larger than MaxPictureBytes is
// held or kept, whether it comes from a server or from its own "data:"
// address, and a page that is not a web page cannot make the cache ask a
// server for anything (see MayTakePicture).

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkDiskCache;

namespace lex {

// The largest picture taken, from any source.
inline constexpr qint64 MaxPictureBytes = 32 * 1024 * 1024;
// The longest picture address taken: MaxPictureBytes as base64 text and
// room for the "data:...;base64," before it. The page script sends no
// longer address (see pagehooks.js).
inline constexpr qint64 MaxPictureAddressLength = 4 * ((MaxPictureBytes + 2) / 3) + 1024;
// What the kept pictures may take on disk together.
inline constexpr qint64 DefaultKeptPicturesBytes = 100 * 1024 * 1024;

// Whether a picture clicked on a page may be taken. A picture in its own
// address ("data:") may be taken on any page. An "http" or "https" picture
// may be fetched only while the page is itself an "http" or "https" page:
// a local page ("file:") or one of the browser's own ("data:", "about:")
// could otherwise name a server address that carries what it read. No
// other kind of address is taken.
bool MayTakePicture(const QUrl &picture, const QUrl &page);

// The referrer a browser sends by default for a request of a page's: the
// whole page address to the page's own origin, only the origin to another
// one, and nothing from an https page to a plain http address.
QUrl PageReferrer(const QUrl &page, const QUrl &target);

// Where a clicked picture may be had from the page that shows it, tried
// in this order before the cache's own download. Either may be left empty.
struct TPictureSources {
    // What the page holds of the picture: its file from the page's own
    // cache or the pixels on show; empty when the page gives nothing.
    std::function<QByteArray()> fromPage;
    // The picture fetched as the page would fetch it (its cookies, the
    // page as referrer), up to MaxPictureBytes; empty when that failed.
    std::function<QByteArray(int timeoutMs)> asPage;
};

class TPictureCache : public QObject {
    Q_OBJECT
public:
    // folder: the cache's own folder (made when missing). keptBytes: what
    // the kept picture files may take together; the oldest go first.
    explicit TPictureCache(const QString &folder, QObject *parent = nullptr,
                           qint64 keptBytes = DefaultKeptPicturesBytes);
    ~TPictureCache() override;

    QString folder() const { return m_folder; }
    void setUserAgent(const QByteArray &agent) { m_userAgent = agent; }

    // The file holding the picture of url when it is cached; empty when it
    // is not. Asks no server. A "data:" picture is kept on the spot.
    QString cachedFile(const QUrl &url);

    // The file of a picture clicked on the page: cachedFile, fetching the
    // picture first when it is not cached yet; the page is sent as the
    // referrer. The wait runs pending events and ends after timeoutMs.
    // Empty when the picture may not be taken from this page (see
    // MayTakePicture), could not be had, is larger than MaxPictureBytes or
    // is no picture.
    QString lookup(const QUrl &url, const QUrl &page, int timeoutMs = 8000);
    // As lookup, but the page's sources come first: what the page gives,
    // then a kept or cached copy, then the picture fetched as the page
    // would, and only then the cache's own download. Whatever the source,
    // the picture must be one that may be taken from this page, no larger
    // than MaxPictureBytes and a picture.
    QString take(const QUrl &url, const QUrl &page, const TPictureSources &sources, int timeoutMs = 8000);

private:
    QString fileFor(const QByteArray &address, const QByteArray &data) const;
    QString keep(const QByteArray &address, const QByteArray &data);
    QString keptFile(const QByteArray &address) const;
    bool fetch(const QUrl &url, const QUrl &page, int timeoutMs, QByteArray *data);
    void trimKept(const QString &justKept);

    QString m_folder;
    qint64 m_keptBytes;
    QByteArray m_userAgent;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkDiskCache *m_disk = nullptr;
};

} // namespace lex
