/*
 * Runs the openssl tool to make a short-lived self-signed certificate and its key in a temporary
 * folder, then loads both into memory. A test server can present the pair, while a client using
 * the matching trust setting accepts it.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace velmora::test {

// A certificate for 127.0.0.1 made at test time by the openssl tool, and a trust setting that accepts it
// (and nothing else).
struct TestTls {
    QSslCertificate certificate;
    QSslKey key;

    QSslConfiguration trust() const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // Replaces the default authorities instead of adding to them; being self-signed, the
        // certificate is its own authority.
        config.setCaCertificates({certificate});
        return config;
    }

    // None when the openssl tool is missing or fails.
    static std::optional<TestTls> make()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        // Deleted with its files on return, so both are read into memory before that.
        QTemporaryDir dir;
        if (openssl.isEmpty() || !dir.isValid())
            return std::nullopt;
        QProcess make;
        // The key is left unencrypted so that it loads without a passphrase, and the address is
        // listed as an IP alternative name because clients connect by address, not host name.
        make.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                             "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        if (!make.waitForFinished(60000) || make.exitCode() != 0)
            return std::nullopt;
        QFile cert(dir.filePath("cert.pem"));
        QFile key(dir.filePath("key.pem"));
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return std::nullopt;
        // The algorithm given here must match the key type requested from openssl above.
        TestTls tls{QSslCertificate(cert.readAll()), QSslKey(key.readAll(), QSsl::Ec)};
        if (tls.certificate.isNull() || tls.key.isNull())
            return std::nullopt;
        return tls;
    }
};

}  // namespace velmora::test
