#include "web/uPictureCache.h"
#include "data/uSafeFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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

constexpr qint64 DiskCacheBytes = 200 * 1024 * 1024;

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString keyOf(const QByteArray &address)
{
    return QString::fromLatin1(QCryptographicHash::hash(address, QCryptographicHash::Sha1).toHex());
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

// The bytes a "data:" address holds, as base64 or percent-encoded text.
QByteArray inlineBytes(const QByteArray &address)
{
    const qsizetype comma = address.indexOf(',');
    if (comma < 0)
        return {};
    const bool base64 = address.left(comma).toLower().endsWith(";base64");
    const QByteArray payload = QByteArray::fromPercentEncoding(address.mid(comma + 1));
    return base64 ? QByteArray::fromBase64(payload) : payload;
}

} // namespace

bool MayTakePicture(const QUrl &picture, const QUrl &page)
{
    if (picture.scheme() == QLatin1String("data"))
        return picture.isValid();
    return isWebAddress(picture) && isWebAddress(page);
}

QUrl PageReferrer(const QUrl &page, const QUrl &target)
{
    if (!isWebAddress(page) || (page.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https")))
        return {};
    const auto origin = [](const QUrl &url) {
        const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
        return QStringLiteral("%1://%2:%3").arg(url.scheme(), url.host().toLower()).arg(port);
    };
    if (origin(page) == origin(target))
        return page.adjusted(QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    return page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .resolved(QUrl(QStringLiteral("/")));
}

TPictureCache::TPictureCache(const QString &folder, QObject *parent, qint64 keptBytes)
    : QObject(parent), m_folder(folder), m_keptBytes(keptBytes), m_network(new QNetworkAccessManager(this)),
      m_disk(new QNetworkDiskCache(this))
{
    QDir().mkpath(QDir(m_folder).filePath(QStringLiteral("Pictures")));
    m_disk->setCacheDirectory(QDir(m_folder).filePath(QStringLiteral("Http")));
    m_disk->setMaximumCacheSize(DiskCacheBytes);
    m_network->setCache(m_disk);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TPictureCache::~TPictureCache() = default;

QString TPictureCache::keptFile(const QByteArray &address) const
{
    const QDir pictures(QDir(m_folder).filePath(QStringLiteral("Pictures")));
    const QStringList found = pictures.entryList({keyOf(address) + QStringLiteral(".*")}, QDir::Files);
    return found.isEmpty() ? QString() : pictures.filePath(found.first());
}

QString TPictureCache::fileFor(const QByteArray &address, const QByteArray &data) const
{
    const QString extension = extensionOf(data);
    if (extension.isEmpty())
        return {};
    return QDir(m_folder).filePath(QStringLiteral("Pictures/%1.%2").arg(keyOf(address), extension));
}

QString TPictureCache::keep(const QByteArray &address, const QByteArray &data)
{
    if (data.size() > MaxPictureBytes)
        return {};
    const QString path = fileFor(address, data);
    if (path.isEmpty() || !WriteWholeFile(path, data))
        return {};
    // One file an address: a copy of another format goes.
    const QDir pictures = QFileInfo(path).dir();
    for (const QString &other : pictures.entryList({keyOf(address) + QStringLiteral(".*")}, QDir::Files))
        if (pictures.filePath(other) != path)
            QFile::remove(pictures.filePath(other));
    trimKept(path);
    return path;
}

// The oldest pictures (by the time they were written) go until the rest
// fit into m_keptBytes; the one just kept stays, however large.
void TPictureCache::trimKept(const QString &justKept)
{
    const QDir pictures(QDir(m_folder).filePath(QStringLiteral("Pictures")));
    const QFileInfoList files = pictures.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    const QString kept = QFileInfo(justKept).absoluteFilePath();
    for (const QFileInfo &file : files) {
        if (total <= m_keptBytes)
            break;
        if (file.absoluteFilePath() != kept && QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}

QString TPictureCache::cachedFile(const QUrl &url)
{
    if (!url.isValid())
        return {};
    // An address longer than any picture's is not read any further.
    const QByteArray address = url.toEncoded();
    if (address.size() > MaxPictureAddressLength)
        return {};
    const QString kept = keptFile(address);
    if (!kept.isEmpty())
        return kept;
    if (url.scheme() == QLatin1String("data")) // the picture is in its address
        return keep(address, inlineBytes(address));
    std::unique_ptr<QIODevice> stored(m_disk->data(url));
    if (!stored || stored->size() > MaxPictureBytes)
        return {};
    return keep(address, stored->readAll());
}

QString TPictureCache::lookup(const QUrl &url, const QUrl &page, int timeoutMs)
{
    return take(url, page, {}, timeoutMs);
}

QString TPictureCache::take(const QUrl &url, const QUrl &page, const TPictureSources &sources, int timeoutMs)
{
    if (!MayTakePicture(url, page))
        return {};
    if (url.scheme() == QLatin1String("data")) // the picture is in its address
        return cachedFile(url);
    const QByteArray address = url.toEncoded();
    if (sources.fromPage) {
        const QString shown = keep(address, sources.fromPage());
        if (!shown.isEmpty())
            return shown;
    }
    const QString cached = cachedFile(url);
    if (!cached.isEmpty())
        return cached;
    if (sources.asPage) {
        const QString fetched = keep(address, sources.asPage(timeoutMs));
        if (!fetched.isEmpty())
            return fetched;
    }
    QByteArray data;
    if (!fetch(url, page, timeoutMs, &data))
        return {};
    return keep(address, data);
}

bool TPictureCache::fetch(const QUrl &url, const QUrl &page, int timeoutMs, QByteArray *data)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setRawHeader("Referer", page.toEncoded());
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(timeoutMs);

    QPointer<QNetworkReply> reply = m_network->get(request);
    // Without a bound the network thread may read on far ahead of what it
    // has handed over (a fast body in chunks can come whole before the
    // first readyRead); with it, it waits once a little more than a
    // picture may have is waiting here, which is then given up below.
    reply->setReadBufferSize(MaxPictureBytes + 1024 * 1024);
    QEventLoop wait;
    // A picture is given up as soon as it is known to be too large: when
    // its announced length says so, or once more has come than a picture
    // may have. So no more than about MaxPictureBytes is ever held.
    const auto giveUpWhenTooLarge = [&reply] {
        if (!reply || !reply->isRunning())
            return;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > MaxPictureBytes || reply->bytesAvailable() > MaxPictureBytes)
            reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, &wait, giveUpWhenTooLarge);
    connect(reply, &QNetworkReply::readyRead, &wait, giveUpWhenTooLarge);
    connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
    if (reply->isRunning())
        wait.exec();
    if (!reply)
        return false;
    reply->deleteLater();
    if (reply->isRunning()) {
        reply->abort();
        return false;
    }
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > MaxPictureBytes)
        return false;
    *data = reply->readAll();
    return true;
}

} // namespace lex
