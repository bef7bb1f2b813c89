#pragma once

#include "ui/frame/qml_singletons.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkDiskCache;

namespace velmora {

// Decoded images by address and decode width, least recently used first out: at most `maxImages` images
// and `maxBytes` bytes of pixels. Thread-safe: the image loader's thread reads it, the event loop fills it.
class ImageLru {
public:
    static constexpr int defaultMaxImages = 300;
    static constexpr qint64 defaultMaxBytes = 50'331'648;  // 48 MiB

    explicit ImageLru(int maxImages = defaultMaxImages, qint64 maxBytes = defaultMaxBytes);

    std::optional<QImage> get(const QString& key);
    void put(const QString& key, const QImage& image);
    void clear();
    int count() const;
    qint64 bytes() const;

private:
    struct Entry {
        QString key;
        QImage image;
        qint64 bytes;
    };
    void evict();

    mutable QMutex m_mutex;
    int m_maxImages;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::list<Entry> m_order;  // most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

struct NetImageJob;

// The program's one loader of network images: an HTTP client with a disk cache in the support folder and
// the memory cache above; decodes off the event loop at the width the view shows. Only http and https
// addresses load. Lives on the event loop.
class NetImageStore : public QObject {
    Q_OBJECT
public:
    // Image bodies larger than this are refused.
    static constexpr qint64 maxBodyBytes = 32 * 1024 * 1024;

    // Made on the event loop on first use (the engine's preparation makes it before any image loads).
    static NetImageStore* instance();

    static bool loadable(const QUrl& url);
    // The provider's id for an address and a decode width; empty when the address may not load.
    static QString idFor(const QString& url, int width);
    // The address and width inside an id.
    static std::optional<std::pair<QUrl, int>> parseId(const QString& id);

    ImageLru& memory() { return m_memory; }
    // Empties the memory and the disk cache.
    void clear();
    // How many network requests were sent (a cached answer counts too).
    int requestCount() const { return m_requests; }

    // Loads an image for a job on the event loop; the job hears the result.
    void load(std::shared_ptr<NetImageJob> job, QUrl url, int width);

    // Decodes image bytes, scaled down (never up) to the width with the aspect ratio kept; 0 keeps the size.
    static QImage decode(const QByteArray& bytes, int width);

private:
    NetImageStore();
    ~NetImageStore() override;
    void finishAll(const QString& key, const QImage& image, const QString& error);

    ImageLru m_memory;
    std::unique_ptr<QNetworkAccessManager> m_nam;
    QNetworkDiskCache* m_disk = nullptr;  // owned by the access manager
    QHash<QString, std::vector<std::shared_ptr<NetImageJob>>> m_waiting;
    int m_requests = 0;
};

// image://net/<width>/<address as base64url>: the image provider behind NetImage.
class NetImageProvider : public QQuickAsyncImageProvider {
public:
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

// For views (QML singleton NetImages).
class NetImages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static NetImages* instance();
    static NetImages* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // The image source of an address at a decode width; an empty source for an address that may not load.
    Q_INVOKABLE static QString source(const QString& url, int width);
    // "Clear image cache".
    Q_INVOKABLE static void clearCache();

private:
    NetImages() = default;  // one instance, made by instance()
};

}  // namespace velmora
