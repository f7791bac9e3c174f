#pragma once
// The picture cache: where a picture clicked on a web page is taken from.
//
// The browser engine keeps its HTTP cache to itself, so this cache stands
// in for it: a QNetworkAccessManager with a QNetworkDiskCache in the
// program's "WebCache/" folder. A picture the learner clicks is fetched
// through it once (a copy already on disk is used without asking the
// server), and its bytes are kept as a plain file named after the URL, with
// the extension of the picture's real format (".jpg" for JPEG). That file
// is what the image slots take their pictures from.
//
// Pages are not to be trusted: no picture larger than MaxPictureBytes is
// held or kept, whether it comes from a server or from its own "data:"
// address, and a page that is not a web page cannot make the cache ask a
// server for anything (see MayTakePicture).

#include <QObject>
#include <QString>
#include <QUrl>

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
