/*
 * A one-request-per-connection HTTP/1.1 server on the loopback address for tests, built on
 * QTcpServer: the constructor serves every file of the :/fixtures resource as HTML and hooks each
 * new socket's readyRead to answer(). answer() joins incoming bytes in a socket property until the
 * blank line that ends the headers, records the target and then starts a streamed body, queues the
 * answer while its path is held, or calls respond(). respond() chooses status, type and body from
 * the refusal and requirement rules, served content and added headers, then closes the connection.
 * hold() and release() keep waiting answers as closures keyed by path, and the wait methods spin
 * local event loops on the requested and streamEnded signals.
 */
#include "TestHttpServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Size of each body piece startStream writes; a 1,000,000-byte body goes out as 262144, 262144,
// 262144 and 213568 bytes.
constexpr qint64 StreamPieceBytes = 256 * 1024;

} // namespace

TTestHttpServer::TTestHttpServer()
{
    // Port 0 lets the system pick a free port, which base() reads back through serverPort().
    m_server.listen(QHostAddress::LocalHost, 0);
    const QDir fixtures(QStringLiteral(":/fixtures"));
    // Each fixture is served under "/" plus its file name and always as HTML, whatever its
    // extension; a later serve() on the same path replaces it, as QHash::insert overwrites.
    for (const QString &name : fixtures.entryList(QDir::Files)) {
        QFile file(fixtures.filePath(name));
        file.open(QIODevice::ReadOnly);
        serve(QLatin1Char('/') + name, "text/html; charset=utf-8", file.readAll());
    }
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several pending sockets, so all are taken.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            // Sockets delete themselves once disconnected; held answers keep a QPointer so
            // release() can tell a socket that is gone.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TTestHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QUrl TTestHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(base() + pathAndQuery);
}

void TTestHttpServer::serve(const QString &path, const QByteArray &contentType, const QByteArray &body)
{
    m_content.insert(path, {contentType, body});
}

void TTestHttpServer::answer(QTcpSocket *socket)
{
    // Bytes that came before the end of the headers wait in the socket's "request" property, so a
    // request split over several readyRead signals is joined; only the headers are awaited, never
    // a request body.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    if (!request.contains("\r\n\r\n")) {
        socket->setProperty("request", request);
        return;
    }
    // Cleared so the next readyRead on this socket starts a new request.
    socket->setProperty("request", QByteArray());
    // "GET /a.html?x=1 HTTP/1.1" splits into three words: target "/a.html?x=1", path "/a.html"; a
    // request line of one word gives an empty target and path.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString target = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    // Recorded before routing, so held requests also show in requests() and satisfy
    // waitForRequest.
    m_requests.append(target);
    // A streamed path wins over held and served content; startStream itself checks hold, for the
    // body only.
    if (m_streams.contains(path))
        startStream(socket, path);
    else if (m_heldPaths.contains(path))
        m_held.append({socket, path, [this, socket, path, request] { respond(socket, path, request); }});
    else
        respond(socket, path, request);
    // Emitted after m_requests was appended, so a waiter's find() sees the target.
    emit requested(target);
}

void TTestHttpServer::respond(QTcpSocket *socket, const QString &path, const QByteArray &request)
{
    // Defaults: any path without content gets 200 and this small page, except /favicon.ico, which
    // gets an empty 404.
    QByteArray status = "200 OK";
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body = "<html><head><title>answer</title></head><body>answer</body></html>";
    // A copy, so clearing it for a refusal leaves the stored lines.
    QList<QByteArray> headers = m_headers.value(path);
    // A refusal beats content, drops the added headers and does not count as served.
    if (!allowed(path, request)) {
        status = "403 Forbidden";
        body = "<html><head><title>forbidden</title></head><body>forbidden</body></html>";
        headers.clear();
    } else if (m_content.contains(path)) {
        type = m_content[path].first;
        body = m_content[path].second;
        ++m_served[path];
    } else if (path == QLatin1String("/favicon.ico")) {
        status = "404 Not Found";
        body.clear();
    }
    bool cacheControl = false;
    QByteArray lines;
    for (const QByteArray &line : std::as_const(headers)) {
        // Names compare case-insensitively; any added Cache-Control line stops the default one.
        cacheControl = cacheControl || line.toLower().startsWith("cache-control:");
        lines += line + "\r\n";
    }
    if (!cacheControl)
        lines += "Cache-Control: max-age=3600\r\n";
    // Content-Length counts body bytes only; disconnectFromHost waits for the pending write before
    // closing, so each connection carries exactly one answer.
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n" + lines + "Connection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

bool TTestHttpServer::allowed(const QString &path, const QByteArray &request) const
{
    // refuse() beats any require().
    if (m_refused.contains(path))
        return false;
    // Splitting on '\n' leaves '\r' on each line; trimmed() below removes it.
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    for (const auto &[header, valueStart] : m_needs.value(path)) {
        bool found = false;
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == header.toLower() &&
                line.mid(colon + 1).trimmed().startsWith(valueStart))
                found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

void TTestHttpServer::addHeaders(const QString &path, const QList<QByteArray> &lines)
{
    // Appends, so two calls add both sets in order.
    m_headers[path] += lines;
}

void TTestHttpServer::require(const QString &path, const QByteArray &header, const QByteArray &valueStart)
{
    m_needs[path].append({header, valueStart});
}

void TTestHttpServer::refuse(const QString &path)
{
    m_refused.insert(path);
}

void TTestHttpServer::stream(const QString &path, const QByteArray &contentType, const QByteArray &head,
                             qint64 bodyBytes, TFraming framing)
{
    // Replaces earlier settings for path; startStream copies them when a request comes.
    m_streams.insert(path, {contentType, head, bodyBytes, framing});
}

// A piece of the body is written whenever the last one has gone out, so
// what was handed to the connection is what the client could take.
void TTestHttpServer::startStream(QTcpSocket *socket, const QString &path)
{
    const TStream stream = m_streams.value(path);
    QByteArray header = "HTTP/1.1 200 OK\r\nContent-Type: " + stream.type + "\r\n";
    // UntilClosed writes neither header, so the client learns the end only from the close.
    if (stream.framing == TFraming::Length)
        header += "Content-Length: " + QByteArray::number(stream.bodyBytes) + "\r\n";
    else if (stream.framing == TFraming::Chunked)
        header += "Transfer-Encoding: chunked\r\n";
    socket->write(header + "Cache-Control: no-store\r\nConnection: close\r\n\r\n");

    struct TProgress {
        qint64 sent = 0;
        bool finished = false, ended = false;
    };
    // Shared by the end and more closures, which outlive this call through their signal
    // connections.
    auto progress = std::make_shared<TProgress>();
    const auto end = [this, path, progress] {
        // disconnected may be seen more than once; only the first records the count, replacing the
        // one of any earlier stream on this path.
        if (progress->ended)
            return;
        progress->ended = true;
        m_streamed.insert(path, progress->sent);
        emit streamEnded(path);
    };
    const auto more = [socket, stream, progress] {
        // A piece goes only once the last has left the socket's buffer, so sent runs at most one
        // piece ahead of what the client accepted; finished stops writes after the last chunk.
        if (progress->finished || socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
            return;
        // With all bytes drained, chunked framing gets its closing zero-size chunk, and the
        // disconnect that follows triggers end.
        if (progress->sent >= stream.bodyBytes) {
            progress->finished = true;
            if (stream.framing == TFraming::Chunked)
                socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        QByteArray piece(std::min(StreamPieceBytes, stream.bodyBytes - progress->sent), '\0');
        // head overwrites the start of the first piece only and is cut to it: a 10-byte head with
        // bodyBytes 4 sends its first 4 bytes.
        if (progress->sent == 0)
            piece.replace(0, std::min(piece.size(), stream.head.size()), stream.head.left(piece.size()));
        // sent counts body bytes, not chunk framing.
        progress->sent += piece.size();
        if (stream.framing == TFraming::Chunked)
            piece = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        socket->write(piece);
    };
    // Connected even for a held body, so a client that leaves while held records 0 bytes.
    connect(socket, &QTcpSocket::disconnected, this, end);
    const auto sendBody = [socket, more] {
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        // The direct call usually returns while the header is still queued; the header's own
        // bytesWritten then sends the first piece.
        more();
    };
    if (m_heldPaths.contains(path))
        m_held.append({socket, path, sendBody});
    else
        sendBody();
}

qint64 TTestHttpServer::waitForStreamEnd(const QString &path, int timeoutMs)
{
    // A stream of path that already ended, even an earlier one, returns its count without waiting.
    if (!m_streamed.contains(path)) {
        QEventLoop loop;
        connect(this, &TTestHttpServer::streamEnded, &loop, [&](const QString &ended) {
            if (ended == path)
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // -1 when no stream of path has ended, as after a timeout.
    return m_streamed.value(path, -1);
}

void TTestHttpServer::hold(const QString &path)
{
    m_heldPaths.insert(path);
}

void TTestHttpServer::release(const QString &path)
{
    m_heldPaths.remove(path);
    // Takes the whole list, puts back other paths' entries in their order, and resumes this path's
    // only while their socket still exists.
    const QList<THeld> held = std::exchange(m_held, {});
    for (const THeld &h : held) {
        if (h.path != path)
            m_held.append(h);
        else if (h.socket)
            h.resume();
    }
}

bool TTestHttpServer::received(const QString &prefix) const
{
    for (const QString &target : m_requests)
        if (target.startsWith(prefix))
            return true;
    return false;
}

QString TTestHttpServer::waitForRequest(const QString &prefix, int timeoutMs)
{
    const auto find = [&] {
        for (const QString &target : std::as_const(m_requests))
            if (target.startsWith(prefix))
                return target;
        return QString();
    };
    // A request already received returns without an event loop.
    QString found = find();
    if (!found.isEmpty())
        return found;
    QEventLoop loop;
    // The loop quits on the first matching target; find() then returns the earliest match in
    // arrival order, or an empty string after the timeout.
    connect(this, &TTestHttpServer::requested, &loop, [&](const QString &target) {
        if (target.startsWith(prefix))
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return find();
}
