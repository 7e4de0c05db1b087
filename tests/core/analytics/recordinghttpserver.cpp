/*
 * Plays the web server in tests: it takes connections on a local port, keeps the raw bytes of each
 * socket in m_buffers until the request header is complete, turns that into a Request and answers
 * as m_answer says. The work is done in slots, so a test has to process events, as waitForRequests
 * does, before requests() can grow. The query is parsed again each time a Request is asked for a
 * parameter.
 */
#include "recordinghttpserver.h"

#include <QTcpSocket>
#include <QTest>
#include <QUrl>

QByteArray RecordingHttpServer::Request::header(const QByteArray &name) const
{
    // read stores the names in lower case, so lowering the argument makes the lookup ignore case.
    // The first of repeated headers wins and a missing one gives an empty array.
    for (const auto &[headerName, value] : headers) {
        if (headerName == name.toLower())
            return value;
    }
    return {};
}

QList<QPair<QString, QString>> RecordingHttpServer::Request::parameters() const
{
    QList<QPair<QString, QString>> result;
    const qsizetype question = target.indexOf('?');
    if (question < 0)
        return result;
    // Each part is cut at its first '=', so "?a=b=c&d" gives (a, "b=c") and (d, empty). A plus
    // sign stays as it is, since fromPercentEncoding decodes only %XX.
    for (const QByteArray &part : target.mid(question + 1).split('&')) {
        const qsizetype equals = part.indexOf('=');
        const QByteArray name = equals < 0 ? part : part.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        result.append({ QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value) });
    }
    return result;
}

QString RecordingHttpServer::Request::parameter(const QString &name) const
{
    for (const auto &[parameterName, value] : parameters()) {
        if (parameterName == name)
            return value;
    }
    return {};
}

bool RecordingHttpServer::Request::hasParameter(const QString &name) const
{
    for (const auto &parameter : parameters()) {
        if (parameter.first == name)
            return true;
    }
    return false;
}

RecordingHttpServer::RecordingHttpServer(Answer answer)
    : m_answer(answer)
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
}

RecordingHttpServer::~RecordingHttpServer()
{
    m_server.close();
    // abort() can emit disconnected at once, and that slot removes the socket from m_buffers, so
    // the loop walks the separate list that keys() returns.
    for (QTcpSocket *socket : m_buffers.keys())
        socket->abort();
}

QString RecordingHttpServer::collectUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/g/collect").arg(port());
}

QList<RecordingHttpServer::Request> RecordingHttpServer::requests() const
{
    return m_requests;
}

bool RecordingHttpServer::waitForRequests(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void RecordingHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_buffers.insert(socket, {});
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void RecordingHttpServer::read(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;

    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Emptied before the answer goes out: abort() in the Close case can remove this entry from
    // m_buffers, and the reference is not valid after that.
    buffer.clear();
    Request request;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({ line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
    }
    // Recorded before the answer is chosen, so a request counts even when its client gets none.
    m_requests.append(request);

    switch (m_answer) {
    case Answer::Ok:
        socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case Answer::Silent:
        break;
    case Answer::Malformed:
        socket->write("\x01\x02 this is not HTTP \xff\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case Answer::Close:
        socket->abort();
        break;
    }
}
