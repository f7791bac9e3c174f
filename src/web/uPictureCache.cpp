#include "web/uPictureCache.h"
#include "data/uSafeFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <memory>

namespace lex {

namespace {

constexpr qint64 MaxPictureBytes = 32 * 1024 * 1024;
constexpr qint64 DiskCacheBytes = 200 * 1024 * 1024;

QString keyOf(const QUrl &url)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

// The extension that names the picture's format; empty for no picture.
QString extensionOf(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        return {};
    if (format == "jpeg")
        format = "jpg";
    return QString::fromLatin1(format);
}

} // namespace

TPictureCache::TPictureCache(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_network(new QNetworkAccessManager(this)),
      m_disk(new QNetworkDiskCache(this))
{
    QDir().mkpath(QDir(m_folder).filePath(QStringLiteral("Pictures")));
    m_disk->setCacheDirectory(QDir(m_folder).filePath(QStringLiteral("Http")));
    m_disk->setMaximumCacheSize(DiskCacheBytes);
    m_network->setCache(m_disk);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TPictureCache::~TPictureCache() = default;

QString TPictureCache::keptFile(const QUrl &url) const
{
    const QDir pictures(QDir(m_folder).filePath(QStringLiteral("Pictures")));
    const QStringList found = pictures.entryList({keyOf(url) + QStringLiteral(".*")}, QDir::Files);
    return found.isEmpty() ? QString() : pictures.filePath(found.first());
}

QString TPictureCache::fileFor(const QUrl &url, const QByteArray &data) const
{
    const QString extension = extensionOf(data);
    if (extension.isEmpty())
        return {};
    return QDir(m_folder).filePath(QStringLiteral("Pictures/%1.%2").arg(keyOf(url), extension));
}

QString TPictureCache::keep(const QUrl &url, const QByteArray &data)
{
    const QString path = fileFor(url, data);
    if (path.isEmpty())
        return {};
    return WriteWholeFile(path, data) ? path : QString();
}

QString TPictureCache::cachedFile(const QUrl &url)
{
    if (!url.isValid())
        return {};
    const QString kept = keptFile(url);
    if (!kept.isEmpty())
        return kept;
    if (url.scheme() == QLatin1String("data")) {
        // The picture is in its address; no server is needed.
        const QString text = url.toString(QUrl::FullyEncoded);
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0)
            return {};
        const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1());
        const bool base64 = text.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
        return keep(url, base64 ? QByteArray::fromBase64(payload) : payload);
    }
    std::unique_ptr<QIODevice> stored(m_disk->data(url));
    if (!stored || stored->size() > MaxPictureBytes)
        return {};
    return keep(url, stored->readAll());
}

QString TPictureCache::lookup(const QUrl &url, const QUrl &referrer, int timeoutMs)
{
    const QString cached = cachedFile(url);
    if (!cached.isEmpty() || url.scheme() == QLatin1String("data"))
        return cached;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return {};
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    if (referrer.isValid())
        request.setRawHeader("Referer", referrer.toEncoded());
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(timeoutMs);

    QPointer<QNetworkReply> reply = m_network->get(request);
    QEventLoop wait;
    connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
    if (reply->isRunning())
        wait.exec();
    if (!reply)
        return {};
    reply->deleteLater();
    if (reply->isRunning()) {
        reply->abort();
        return {};
    }
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > MaxPictureBytes)
        return {};
    return keep(url, reply->readAll());
}

} // namespace lex
