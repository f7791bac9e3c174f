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

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkDiskCache;

namespace lex {

class TPictureCache : public QObject {
    Q_OBJECT
public:
    // folder: the cache's own folder (made when missing).
    explicit TPictureCache(const QString &folder, QObject *parent = nullptr);
    ~TPictureCache() override;

    QString folder() const { return m_folder; }
    void setUserAgent(const QByteArray &agent) { m_userAgent = agent; }

    // The file holding the picture of url when it is cached; empty when it
    // is not. Asks no server.
    QString cachedFile(const QUrl &url);

    // cachedFile, fetching the picture first when it is not cached yet; the
    // wait runs pending events and ends after timeoutMs. Empty when the
    // picture could not be had or is no picture.
    QString lookup(const QUrl &url, const QUrl &referrer = {}, int timeoutMs = 8000);

private:
    QString fileFor(const QUrl &url, const QByteArray &data) const;
    QString keep(const QUrl &url, const QByteArray &data);
    QString keptFile(const QUrl &url) const;

    QString m_folder;
    QByteArray m_userAgent;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkDiskCache *m_disk = nullptr;
};

} // namespace lex
