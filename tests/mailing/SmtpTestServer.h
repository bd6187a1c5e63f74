// A real mail server for a test, on 127.0.0.1 and a port the system picks: the aiosmtpd server
// of smtp_server.py, started and stopped by the test itself, with or without a password and
// encryption, refusing chosen recipients. The messages it accepted are read back as a mail
// program decodes them. A throwaway certificate for 127.0.0.1 is made in the test folder.
#pragma once

#include "TestMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace avola::test {

struct SmtpServerOptions {
    QString user = {};
    QString password = {};
    bool startTls = false;
    bool implicitTls = false;
    QStringList refuse = {};
};

// The certificate (and key) for 127.0.0.1 the encrypted servers use; made once per test run.
inline QString TestCertificate(QString* keyFile = nullptr)
{
    const QString cert = TempPath("smtp-cert.pem");
    const QString key = TempPath("smtp-key.pem");
    if (!QFile::exists(cert)) {
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                       "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) qFatal("openssl could not make a certificate");
    }
    if (keyFile) *keyFile = key;
    return cert;
}

// A port on 127.0.0.1 where nothing listens.
inline int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class SmtpTestServer {
public:
    explicit SmtpTestServer(const SmtpServerOptions& o = {})
    {
        static int n = 0;
        m_out = TempPath(QString("smtp-out-%1").arg(++n));
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        QStringList args = {SourceDir() + "/tests/mailing/smtp_server.py", "--out", m_out};
        if (!o.user.isEmpty()) args << "--user" << o.user << "--password" << o.password;
        if (o.startTls || o.implicitTls) {
            QString key;
            const QString cert = TestCertificate(&key);
            args << (o.startTls ? "--starttls" : "--tls") << "--cert" << cert << "--key" << key;
        }
        for (const QString& r : o.refuse) args << "--refuse" << r;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start("/usr/bin/python3", args);
        if (!m_process.waitForStarted(10000)) qFatal("the mail server did not start");
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(20000))
                qFatal("the mail server gave no port: %s", m_process.readAllStandardError().constData());
        m_port = m_process.readLine().trimmed().toInt();
    }
    ~SmtpTestServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

    // Every message accepted so far, in order.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> out;
        for (const QString& name : QDir(m_out).entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile f(QDir(m_out).filePath(name));
            f.open(QIODevice::ReadOnly);
            out << QJsonDocument::fromJson(f.readAll()).object();
        }
        return out;
    }

private:
    QProcess m_process;
    QString m_out;
    int m_port = 0;
};

}  // namespace avola::test
