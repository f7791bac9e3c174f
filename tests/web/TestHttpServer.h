#pragma once
// A small web server on 127.0.0.1 for the browser tests: it serves the
// fixture pages of fixtures.qrc and whatever a test adds, answers any
// other address with a plain page, and records every request in order.
// It can also make a long body while sending it, and hold answers back
// until the test lets them go.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

class TTestHttpServer : public QObject {
    Q_OBJECT
public:
    TTestHttpServer();

    QUrl url(const QString &pathAndQuery) const;
    QString base() const;
    void serve(const QString &path, const QByteArray &contentType, const QByteArray &body);
    // The request targets (path and query) received so far.
    const QStringList &requests() const { return m_requests; }
    // The first request whose target starts with prefix, waiting for it
    // with a local event loop; empty when none came within the time.
    QString waitForRequest(const QString &prefix, int timeoutMs = 10000);
    bool received(const QString &prefix) const;

    // How a streamed body tells where it ends: by its Content-Length, as
    // chunks, or only by the closing of the connection.
    enum class TFraming { Length, Chunked, UntilClosed };
    // The body of path is made while it is sent, as fast as the client
    // takes it: head, then zero bytes up to bodyBytes in all.
    void stream(const QString &path, const QByteArray &contentType, const QByteArray &head, qint64 bodyBytes,
                TFraming framing);
    // The body bytes that the last streamed answer to path had handed to
    // its connection when the connection ended (the client went away, or
    // all was sent), waiting for that with a local event loop; -1 when no
    // such answer ended within the time.
    qint64 waitForStreamEnd(const QString &path, int timeoutMs = 10000);

    // Requests for path are recorded (and requested() is emitted) but not
    // answered until release(path), which answers them as usual. A
    // streamed answer sends its header at once and holds back its body.
    void hold(const QString &path);
    void release(const QString &path);

    // Header lines ("Name: value") added to the answers to path; one of
    // Cache-Control replaces the server's own (max-age=3600).
    void addHeaders(const QString &path, const QList<QByteArray> &lines);
    // Path is answered only to a request with this header, its value
    // starting with valueStart; any other gets 403 Forbidden.
    void require(const QString &path, const QByteArray &header, const QByteArray &valueStart);
    // From now on path gets 403 Forbidden, as from a server that turns
    // away what it gave before.
    void refuse(const QString &path);
    // How often path was answered with its content.
    int served(const QString &path) const { return m_served.value(path); }

signals:
    void requested(const QString &target);
    void streamEnded(const QString &path);

private:
    struct TStream {
        QByteArray type, head;
        qint64 bodyBytes = 0;
        TFraming framing = TFraming::Length;
    };
    struct THeld {
        QPointer<QTcpSocket> socket;
        QString path;
        std::function<void()> resume;
    };
    void answer(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QString &path, const QByteArray &request = {});
    bool allowed(const QString &path, const QByteArray &request) const;
    void startStream(QTcpSocket *socket, const QString &path);

    QHash<QString, QPair<QByteArray, QByteArray>> m_content; // path -> type, body
    QHash<QString, TStream> m_streams;
    QHash<QString, qint64> m_streamed; // path -> body bytes sent by its last ended stream
    QHash<QString, QList<QByteArray>> m_headers;                   // path -> header lines of its answers
    QHash<QString, QList<QPair<QByteArray, QByteArray>>> m_needs; // path -> headers its requests need
    QSet<QString> m_refused;
    QHash<QString, int> m_served;
    QSet<QString> m_heldPaths;
    QList<THeld> m_held;
    QStringList m_requests;
    QTcpServer m_server; // last, so that its connections go before what they use
};
