// A small HTTP server on 127.0.0.1 for tests that fetch over the network. It answers by path with
// what serve, redirect or trickle set; a path it does not know gets 404, and "/silent" is accepted
// but never answered, for timeouts.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class LoopbackHttpServer : public QObject {
public:
    LoopbackHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    void serve(const QByteArray& path, const QByteArray& body, const QByteArray& type = "text/plain")
    {
        m_responses[path] = reply("200 OK", type, body);
    }
    void redirect(const QByteArray& path, const QByteArray& location)
    {
        m_responses[path] = "HTTP/1.1 302 Found\r\nLocation: " + location
                            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    // Answers path with body in pieces of pieceBytes, one every pauseMs, so a fetch takes a while.
    void trickle(const QByteArray& path, const QByteArray& body, int pieceBytes, int pauseMs)
    {
        m_trickles[path] = {body, pieceBytes, pauseMs};
    }
    // Goes away: takes no more connections and ends those it holds, answered or not (a client
    // that tries again finds nobody).
    void hangUp()
    {
        m_server.close();
        for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
            socket->abort();
    }
    // The paths asked for, in order.
    QStringList requests;

private:
    void answer(QTcpSocket* socket)
    {
        // A request may come in pieces; answer once its header is complete.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.split(' ').value(1);
        requests << QString::fromLatin1(path);
        if (path == "/silent")
            return;
        if (m_trickles.contains(path)) {
            const Trickle t = m_trickles.value(path);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                          + QByteArray::number(t.body.size()) + "\r\nConnection: close\r\n\r\n");
            auto* timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, t, sent] {
                socket->write(t.body.mid(*sent, t.pieceBytes));
                *sent += t.pieceBytes;
                if (*sent >= t.body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(t.pauseMs);
            return;
        }
        socket->write(m_responses.value(path, reply("404 Not Found", "text/html", "<H1>Not Found</H1>")));
        socket->disconnectFromHost();
    }

    static QByteArray reply(const QByteArray& status, const QByteArray& type, const QByteArray& body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    struct Trickle {
        QByteArray body;
        int pieceBytes = 1;
        int pauseMs = 0;
    };

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_responses;
    QHash<QByteArray, Trickle> m_trickles;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
