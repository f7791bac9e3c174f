#pragma once
// A small web server on 127.0.0.1 for the browser tests: it serves the
// fixture pages of fixtures.qrc and whatever a test adds, answers any
// other address with a plain page, and records every request in order.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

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

signals:
    void requested(const QString &target);

private:
    void answer(class QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, QPair<QByteArray, QByteArray>> m_content; // path -> type, body
    QStringList m_requests;
};
