// A scripted FTP server on 127.0.0.1 for tests of uploads that go wrong: it may stay silent after
// the login, or take the file and never give the final reply. It runs on a thread of its own, so
// an upload that blocks its caller still gets answers.
#pragma once

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

class LoopbackFtpServer {
public:
    enum class Behaviour {
        HangAfterLogin, // logs the user in (and names the folder), then answers nothing
        NoFinalReply,   // takes the whole file, then never says the transfer is complete
        Complete,       // a server that works
    };

    explicit LoopbackFtpServer(Behaviour behaviour)
        : m_behaviour(behaviour)
    {
        m_listener = listenOnLoopback(&m_port);
        if (m_listener >= 0)
            m_thread = std::thread([this] { run(); });
    }
    ~LoopbackFtpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    bool listening() const { return m_listener >= 0; }
    // Goes away: closes the connection it holds and answers no more.
    void hangUp() { m_stop = true; }
    quint16 port() const { return m_port; }
    // The bytes of the file received (Complete and NoFinalReply).
    QByteArray received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    static int listenOnLoopback(quint16* port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            return -1;
        }
        *port = ntohs(address.sin_port);
        return fd;
    }

    // Waits for fd to become readable, giving up when the server is stopped.
    bool waitReadable(int fd)
    {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0)
                return true;
        }
        return false;
    }

    int accept(int listener)
    {
        if (!waitReadable(listener))
            return -1;
        return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    }

    static void send(int fd, const QByteArray& line)
    {
        const QByteArray bytes = line + "\r\n";
        [[maybe_unused]] const ssize_t n = ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }

    // The next command line, or empty when the client went away.
    QByteArray command(int fd, QByteArray& buffer)
    {
        while (!buffer.contains("\r\n")) {
            if (!waitReadable(fd))
                return {};
            char chunk[512];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return {};
            buffer.append(chunk, n);
        }
        const qsizetype end = buffer.indexOf("\r\n");
        const QByteArray line = buffer.left(end);
        buffer.remove(0, end + 2);
        return line;
    }

    void run()
    {
        const int control = accept(m_listener);
        if (control < 0)
            return;
        send(control, "220 Loopback test server");
        QByteArray buffer;
        int passive = -1;
        for (;;) {
            const QByteArray line = command(control, buffer);
            if (line.isEmpty())
                break;
            const QByteArray verb = line.split(' ').first().toUpper();
            if (verb == "USER") {
                send(control, "331 Password required");
            } else if (verb == "PASS") {
                send(control, "230 Logged in");
            } else if (verb == "PWD") {
                send(control, "257 \"/\" is the current folder");
            } else if (m_behaviour == Behaviour::HangAfterLogin) {
                continue; // heard, never answered
            } else if (verb == "CWD" || verb == "TYPE") {
                send(control, "200 OK");
            } else if (verb == "EPSV") {
                quint16 dataPort = 0;
                passive = listenOnLoopback(&dataPort);
                send(control, "229 Entering Extended Passive Mode (|||" + QByteArray::number(dataPort) + "|)");
            } else if (verb == "STOR" && passive >= 0) {
                send(control, "150 Send the file");
                const int data = accept(passive);
                QByteArray file;
                while (data >= 0 && waitReadable(data)) {
                    char chunk[4096];
                    const ssize_t n = ::recv(data, chunk, sizeof chunk, 0);
                    if (n <= 0)
                        break;
                    file.append(chunk, n);
                }
                if (data >= 0)
                    ::close(data);
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_received = file;
                }
                if (m_behaviour == Behaviour::Complete)
                    send(control, "226 Transfer complete");
            } else if (verb == "QUIT") {
                send(control, "221 Bye");
                break;
            } else {
                send(control, "502 Not here");
            }
        }
        if (passive >= 0)
            ::close(passive);
        ::close(control);
    }

    Behaviour m_behaviour;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QByteArray m_received;
};
