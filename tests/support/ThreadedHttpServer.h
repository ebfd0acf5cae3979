// An HTTP server on 127.0.0.1 that answers from a thread of its own, as fast as the client reads,
// whatever the test's own thread is doing: for answers that must outrun the window thread (a body
// that never ends). Each answer is given whole, as raw bytes of the response; a connection is
// answered and closed, one at a time. A path it does not know gets 404.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class ThreadedHttpServer {
public:
    ThreadedHttpServer() = default;
    ~ThreadedHttpServer() { stop(); }
    ThreadedHttpServer(const ThreadedHttpServer&) = delete;
    ThreadedHttpServer& operator=(const ThreadedHttpServer&) = delete;

    // The whole response to a path: status line, header and body.
    void answer(const QByteArray& path, const QByteArray& response)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = {response, {}};
    }
    // head, then piece again and again until the client goes away.
    void answerEndlessly(const QByteArray& path, const QByteArray& head, const QByteArray& piece)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = {head, piece};
    }
    // A response with a status, a header's lines (each ending in CR LF) and a body.
    static QByteArray response(const QByteArray& status, const QByteArray& headerLines, const QByteArray& body)
    {
        return "HTTP/1.1 " + status + "\r\n" + headerLines + "Content-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }

    bool start()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listener < 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
        return true;
    }
    void stop()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }

    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
    // The paths asked for, in order.
    QStringList requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    struct Answer {
        QByteArray head;
        QByteArray piece; // sent for ever after head; empty: head is all
    };

    // Waits at most a tenth of a second for fd, so a stop is seen soon.
    bool ready(int fd, short events) const
    {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, 100) > 0;
    }

    bool sendAll(int fd, const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            if (m_stopping)
                return false;
            if (!ready(fd, POLLOUT))
                continue;
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    void serve()
    {
        while (!m_stopping) {
            if (!ready(m_listener, POLLIN))
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            answerClient(client);
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }
    }

    void answerClient(int client)
    {
        QByteArray request;
        while (!request.contains("\r\n\r\n")) {
            if (m_stopping)
                return;
            if (!ready(client, POLLIN))
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, n);
        }
        const QByteArray path = request.split(' ').value(1);
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            m_requests << QString::fromLatin1(path);
            const Answer notFound{response("404 Not Found", "Content-Type: text/html\r\n", "<H1>Not Found</H1>"), {}};
            answer = m_answers.value(path, notFound);
        }
        if (!sendAll(client, answer.head))
            return;
        while (!answer.piece.isEmpty() && sendAll(client, answer.piece)) {
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    QHash<QByteArray, Answer> m_answers;
    QStringList m_requests;
};
