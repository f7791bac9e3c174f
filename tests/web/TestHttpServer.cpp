#include "TestHttpServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

TTestHttpServer::TTestHttpServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    const QDir fixtures(QStringLiteral(":/fixtures"));
    for (const QString &name : fixtures.entryList(QDir::Files)) {
        QFile file(fixtures.filePath(name));
        file.open(QIODevice::ReadOnly);
        serve(QLatin1Char('/') + name, "text/html; charset=utf-8", file.readAll());
    }
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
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
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    if (!request.contains("\r\n\r\n")) {
        socket->setProperty("request", request);
        return;
    }
    socket->setProperty("request", QByteArray());
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString target = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    m_requests.append(target);

    QByteArray status = "200 OK";
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body = "<html><head><title>answer</title></head><body>answer</body></html>";
    if (m_content.contains(path)) {
        type = m_content[path].first;
        body = m_content[path].second;
    } else if (path == QLatin1String("/favicon.ico")) {
        status = "404 Not Found";
        body.clear();
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                  QByteArray::number(body.size()) +
                  "\r\nCache-Control: max-age=3600\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
    emit requested(target);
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
    QString found = find();
    if (!found.isEmpty())
        return found;
    QEventLoop loop;
    connect(this, &TTestHttpServer::requested, &loop, [&](const QString &target) {
        if (target.startsWith(prefix))
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return find();
}
