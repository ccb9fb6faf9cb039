#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests, driven by the test's own
// event loop. Each path gets a canned response; every response closes its
// connection. Responses can be framed by Content-Length, chunked, or ended by
// closing the connection, carry an ETag, stop half-way (closing or keeping the
// connection open), announce a Content-Length other than the body's, send a
// chunked body that does not end (until the client goes away, or a cap is
// reached, so that the server always stops by itself), repeat a piece up to a
// large size without holding it in memory, and be served over TLS with a
// certificate of the test's.
//
//   LoopbackHttpServer server;
//   QVERIFY(server.start());
//   server.serve("/projects/olve/version", LoopbackHttpServer::ok("linux64-1.1.5-1.1.3\n"));
//   qputenv("OLVE_UPDATE_SERVER", server.baseUrl().toUtf8());
//   ...
//   QVERIFY(server.requestedPaths().contains("/projects/olve/version"));

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class LoopbackHttpServer : public QTcpServer
{
public:
    enum class Framing { ContentLength, Chunked, CloseDelimited };

    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        Framing framing = Framing::ContentLength;
        QList<QPair<QByteArray, QByteArray>> headers;
        // When >= 0, only this many body bytes are sent; then the connection
        // is closed, or kept open without another byte when hang is set.
        qint64 sendBytes = -1;
        bool hang = false;
        // The body follows the header after this many milliseconds.
        int bodyDelayMs = 0;
        // When >= 0, the Content-Length sent instead of the body's size.
        qint64 announcedLength = -1;
        // A chunked body that repeats `body` until the client closes the
        // connection or endlessCap bytes have been sent.
        bool endless = false;
        // With endless: the most body bytes sent (endlessCap unless set).
        qint64 endlessLimit = -1;
        // When > 0: a body of this many bytes, `body` repeated (the last
        // piece cut), sent as it is read, with a Content-Length.
        qint64 repeatedSize = 0;

        // An entity tag in the "inode-size-time" form with the given size.
        Response& withEtagSize(qint64 size)
        {
            headers.append({"ETag", "\"2a1f-" + QByteArray::number(size, 16) + "-5f3b2c10\""});
            return *this;
        }
        Response& cutAfter(qint64 bytes)
        {
            sendBytes = bytes;
            return *this;
        }
        Response& hangAfter(qint64 bytes)
        {
            sendBytes = bytes;
            hang = true;
            return *this;
        }
        Response& delayBody(int ms)
        {
            bodyDelayMs = ms;
            return *this;
        }
        Response& announceLength(qint64 length)
        {
            announcedLength = length;
            return *this;
        }
        Response& endlessly()
        {
            framing = Framing::Chunked;
            endless = true;
            return *this;
        }
        Response& endlessly(qint64 limit)
        {
            endlessLimit = limit;
            return endlessly();
        }
        Response& repeatedTo(qint64 size)
        {
            framing = Framing::ContentLength;
            repeatedSize = size;
            announcedLength = size;
            return *this;
        }
    };

    // Most bytes an endless body sends before the server gives up.
    static const qint64 endlessCap = 64 * 1024 * 1024;

    static Response ok(const QByteArray& body, Framing framing = Framing::ContentLength)
    {
        Response r;
        r.body = body;
        r.framing = framing;
        return r;
    }
    static Response error(int status, const QByteArray& reason, const QByteArray& body = "error\n")
    {
        Response r;
        r.status = status;
        r.reason = reason;
        r.body = body;
        return r;
    }
    static Response redirect(const QByteArray& location)
    {
        Response r = error(302, "Found", "moved\n");
        r.headers.append({"Location", location});
        return r;
    }

    LoopbackHttpServer() = default;

    // Serve over TLS with this identity (call before start).
    void useTls(const QSslCertificate& certificate, const QSslKey& key)
    {
        tlsCertificate = certificate;
        tlsKey = key;
    }

    bool start()
    {
        if (!listen(QHostAddress::LocalHost, 0))
            return false;
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection())
                handle(socket);
        });
        return true;
    }

    QString baseUrl() const
    {
        return QStringLiteral("%1://127.0.0.1:%2/")
            .arg(tlsCertificate.isNull() ? QStringLiteral("http") : QStringLiteral("https"))
            .arg(serverPort());
    }

    void serve(const QString& path, const Response& response) { responses.insert(path, response); }

    QStringList requestedPaths() const { return paths; }

    // Body bytes handed to the connection of the latest request for path.
    qint64 bodyBytesSent(const QString& path) const { return sent.value(path); }

protected:
    void incomingConnection(qintptr handle) override
    {
        if (tlsCertificate.isNull()) {
            QTcpServer::incomingConnection(handle);
            return;
        }
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(tlsCertificate);
        socket->setPrivateKey(tlsKey);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    void handle(QTcpSocket* socket)
    {
        socket->setParent(this); // hanging connections end with the server
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request]() {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            const QList<QByteArray> requestLine = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
            paths.append(path);
            respond(socket, path, responses.value(path, error(404, "Not Found", "no such file\n")));
        });
    }

    void respond(QTcpSocket* socket, const QString& path, const Response& r)
    {
        sent.insert(path, 0);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
        for (const auto& header : r.headers)
            head += header.first + ": " + header.second + "\r\n";
        if (r.framing == Framing::ContentLength)
            head += "Content-Length: "
                + QByteArray::number(r.announcedLength >= 0 ? r.announcedLength : qint64(r.body.size())) + "\r\n";
        else if (r.framing == Framing::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (r.endless)
            sendEndlessly(socket, path, r.body, r.endlessLimit >= 0 ? r.endlessLimit : endlessCap, true);
        else if (r.repeatedSize > 0)
            sendEndlessly(socket, path, r.body, r.repeatedSize, false);
        else if (r.bodyDelayMs > 0)
            QTimer::singleShot(r.bodyDelayMs, socket, [this, socket, path, r]() { sendBody(socket, path, r); });
        else
            sendBody(socket, path, r);
    }

    // Keeps a little data queued, piece after piece (chunks when chunked),
    // while the client reads, up to limit bytes.
    void sendEndlessly(QTcpSocket* socket, const QString& path, const QByteArray& body, qint64 limit, bool chunked)
    {
        const QByteArray piece = body.isEmpty() ? QByteArray(1024, 'x') : body;
        auto* pump = new QTimer(socket);
        connect(pump, &QTimer::timeout, socket, [this, socket, path, piece, pump, limit, chunked]() {
            if (socket->state() != QAbstractSocket::ConnectedState || sent.value(path) >= limit) {
                pump->stop();
                socket->disconnectFromHost();
                return;
            }
            while (socket->bytesToWrite() < 4 * piece.size() + 1024 && sent.value(path) < limit) {
                const QByteArray part = piece.left(int(qMin<qint64>(piece.size(), limit - sent.value(path))));
                socket->write(chunked ? QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n" : part);
                sent[path] += part.size();
            }
        });
        pump->start(1);
    }

    void sendBody(QTcpSocket* socket, const QString& path, const Response& r)
    {
        const QByteArray body = r.sendBytes >= 0 ? r.body.left(int(r.sendBytes)) : r.body;
        const bool whole = r.sendBytes < 0 || r.sendBytes >= r.body.size();
        if (r.framing == Framing::Chunked) {
            const int chunkSize = 1024;
            for (int at = 0; at < body.size(); at += chunkSize) {
                const QByteArray chunk = body.mid(at, chunkSize);
                socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
            }
            if (whole)
                socket->write("0\r\n\r\n");
        } else {
            socket->write(body);
        }
        sent.insert(path, body.size());
        if (!r.hang)
            socket->disconnectFromHost();
    }

    QHash<QString, Response> responses;
    QStringList paths;
    QHash<QString, qint64> sent;
    QSslCertificate tlsCertificate;
    QSslKey tlsKey;
};
