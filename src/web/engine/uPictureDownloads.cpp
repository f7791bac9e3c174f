/*
 * Fetches a picture URL by having the page download it through its own profile, then reads the
 * saved file back from a temporary folder and hands the bytes to a callback. Each request is a
 * TFetch in a list: fetch adds it, and start arms its timer and asks the page to download.
 * addReferrer sets the Referer header on the matching main-frame request, and requested claims the
 * profile's download for the first unclaimed fetch of that URL. follow watches its size and end,
 * finish reads the file, and end erases the entry and calls done. A std::list keeps the iterators
 * held by timers and lambdas valid while other entries are erased.
 */
#include "web/engine/uPictureDownloads.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

namespace lex {

TPictureDownloads::TPictureDownloads(QWebEngineProfile *profile, QWebEnginePage *page, QObject *parent)
    : QObject(parent), m_page(page)
{
    // A download that nobody accepts is cancelled: those of the pages
    // themselves go nowhere.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &TPictureDownloads::requested);
}

TPictureDownloads::~TPictureDownloads()
{
    // Downloads still running are cancelled; a null QPointer means the request object is already
    // gone.
    for (TFetch &fetch : m_fetches)
        if (fetch.download)
            fetch.download->cancel();
}

void TPictureDownloads::fetch(const QUrl &url, const QUrl &referrer, qint64 maxBytes, int timeoutMs,
                              std::function<void(const QByteArray &)> done)
{
    // With no page, no usable folder or an invalid URL, done still gets its one call, at once and
    // with empty bytes.
    if (!m_page || !m_folder.isValid() || !url.isValid()) {
        done({});
        return;
    }
    TFetch &added = m_fetches.emplace_back();
    added.url = url;
    added.referrer = referrer;
    added.maxBytes = maxBytes;
    added.done = std::move(done);
    // The new element is last, so std::prev(end()) is its iterator until end erases it.
    start(std::prev(m_fetches.end()), timeoutMs);
}

void TPictureDownloads::start(TFetches::iterator fetch, int timeoutMs)
{
    fetch->timer = new QTimer(this);
    fetch->timer->setSingleShot(true);
    // A timeout ends the fetch with no bytes. end stops the timer before erasing, so it never
    // fires for an erased entry.
    connect(fetch->timer, &QTimer::timeout, this, [this, fetch] { end(fetch, {}); });
    fetch->timer->start(timeoutMs);
    // The download goes through the profile, where requested picks it up as one of m_page.
    m_page->download(fetch->url);
}

void TPictureDownloads::addReferrer(QWebEngineUrlRequestInfo &info)
{
    // A download is asked for as a page is, never as a picture of one.
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    for (TFetch &fetch : m_fetches) {
        // Each fetch lends its referrer once: with two fetches of one URL, the first request gets
        // the first fetch's referrer and the next request the second's. An invalid referrer adds
        // no header.
        if (!fetch.referred && fetch.url == info.requestUrl() && fetch.referrer.isValid()) {
            fetch.referred = true;
            info.setHttpHeader("Referer", fetch.referrer.toEncoded());
            return;
        }
    }
}

void TPictureDownloads::requested(QWebEngineDownloadRequest *download)
{
    // Downloads of other pages and saves of whole pages are left unaccepted.
    if (download->page() != m_page || download->isSavePageDownload())
        return;
    for (auto fetch = m_fetches.begin(); fetch != m_fetches.end(); ++fetch) {
        if (!fetch->download && fetch->url == download->url()) {
            fetch->download = download;
            download->setDownloadDirectory(m_folder.path());
            // The counter gives each download its own file, picture-1, picture-2 and so on, so two
            // fetches never share one.
            download->setDownloadFileName(QStringLiteral("picture-%1").arg(++m_count));
            follow(fetch);
            download->accept();
            return;
        }
    }
}

void TPictureDownloads::follow(TFetches::iterator fetch)
{
    QWebEngineDownloadRequest *download = fetch->download;
    // Given up as soon as it is known to be too large.
    const qint64 maxBytes = fetch->maxBytes;
    // Runs on each size change: with maxBytes 500000, a server announcing 800000 is cancelled at
    // once, and one announcing nothing once 500001 bytes have come. The cancelled download then
    // reaches finish, which yields no bytes.
    const auto weigh = [download, maxBytes] {
        if (download->totalBytes() > maxBytes || download->receivedBytes() > maxBytes)
            download->cancel();
    };
    connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this, weigh);
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, weigh);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        if (download->isFinished())
            finish(download);
    });
}

void TPictureDownloads::finish(QWebEngineDownloadRequest *download)
{
    for (auto fetch = m_fetches.begin(); fetch != m_fetches.end(); ++fetch) {
        if (fetch->download != download)
            continue;
        QByteArray bytes;
        QFile file(QDir(download->downloadDirectory()).filePath(download->downloadFileName()));
        // Only a completed download whose file is within maxBytes gives bytes; the file is removed
        // in every case.
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted && file.size() <= fetch->maxBytes &&
            file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        file.remove();
        end(fetch, bytes);
        return;
    }
}

void TPictureDownloads::end(TFetches::iterator fetch, const QByteArray &bytes)
{
    // A download still running when the timer ends the fetch is cancelled; its later finish finds
    // no fetch and does nothing.
    if (fetch->download && !fetch->download->isFinished())
        fetch->download->cancel();
    fetch->timer->stop();
    fetch->timer->deleteLater();
    // done is moved out because erase destroys its TFetch, and is called last so that it may start
    // another fetch.
    const auto done = std::move(fetch->done);
    m_fetches.erase(fetch);
    done(bytes);
}

} // namespace lex
