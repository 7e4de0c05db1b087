#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that records the requests it receives and answers as told.
class RecordingHttpServer : public QObject
{
public:
    enum class Answer {
        Ok, // 204 No Content
        Silent, // reads the request and never answers
        Malformed, // bytes that are not HTTP, then closes
        Close, // closes without a word
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, in order
        QByteArray header(const QByteArray &name) const;
        // The query's parameters, in order, each name and value percent-decoded.
        QList<QPair<QString, QString>> parameters() const;
        QString parameter(const QString &name) const;
        bool hasParameter(const QString &name) const;
    };

    explicit RecordingHttpServer(Answer answer = Answer::Ok);
    ~RecordingHttpServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>/g/collect"
    QString collectUrl() const;
    QList<Request> requests() const;
    // Waits, processing events, until `count` requests arrived; false after timeoutMs.
    bool waitForRequests(int count, int timeoutMs = 10000);

private:
    void accept();
    void read(QTcpSocket *socket);

    Answer m_answer;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};
