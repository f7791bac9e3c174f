#pragma once
// Pictures fetched as the page on display would fetch them: as downloads
// of the page's own profile, so with its cookies, and with the page as
// referrer. For pictures of another site, which the page shows but may not
// read. Downloads that pages start themselves are still refused.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <list>

class QTimer;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineUrlRequestInfo;

namespace lex {

class TPictureDownloads : public QObject {
public:
    TPictureDownloads(QWebEngineProfile *profile, QWebEnginePage *page, QObject *parent = nullptr);
    ~TPictureDownloads() override;

    // done is called once: with the picture's bytes, or with none when it
    // could not be had, passed maxBytes or took longer than timeoutMs.
    void fetch(const QUrl &url, const QUrl &referrer, qint64 maxBytes, int timeoutMs,
               std::function<void(const QByteArray &)> done);

    // For the profile's request interceptor: the request of a picture
    // being fetched gets its page as referrer.
    void addReferrer(QWebEngineUrlRequestInfo &info);

private:
    struct TFetch {
        QUrl url;
        QUrl referrer;
        qint64 maxBytes = 0;
        std::function<void(const QByteArray &)> done;
        QPointer<QWebEngineDownloadRequest> download;
        QTimer *timer = nullptr;
        bool referred = false;
    };
    using TFetches = std::list<TFetch>;

    void start(TFetches::iterator fetch, int timeoutMs);
    void requested(QWebEngineDownloadRequest *download);
    void follow(TFetches::iterator fetch);
    void finish(QWebEngineDownloadRequest *download);
    void end(TFetches::iterator fetch, const QByteArray &bytes);

    QPointer<QWebEnginePage> m_page;
    QTemporaryDir m_folder; // where downloads are written and read back at once
    TFetches m_fetches;
    int m_count = 0;
};

} // namespace lex
