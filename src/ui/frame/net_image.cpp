#include "ui/frame/net_image.h"

#include "platform/app_paths.h"
#include "platform/private_file_mask.h"
#include "services/provider/net_config.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQuickTextureFactory>
#include <QtConcurrent>

namespace velmora {

// ---------------------------------------------------------------- memory cache

ImageLru::ImageLru(int maxImages, qint64 maxBytes) : m_maxImages(maxImages), m_maxBytes(maxBytes) {}

std::optional<QImage> ImageLru::get(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_index.find(key);
    if (it == m_index.end())
        return std::nullopt;
    m_order.splice(m_order.begin(), m_order, *it);
    return (*it)->image;
}

void ImageLru::put(const QString& key, const QImage& image)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_index.find(key);
    if (it != m_index.end()) {
        m_bytes -= (*it)->bytes;
        m_order.erase(*it);
        m_index.erase(it);
    }
    const qint64 bytes = image.sizeInBytes();
    m_order.push_front(Entry{key, image, bytes});
    m_index.insert(key, m_order.begin());
    m_bytes += bytes;
    evict();
}

void ImageLru::evict()
{
    // The newest image stays even when it alone is over the byte limit: it is the one on screen.
    while (m_order.size() > 1 && (int(m_order.size()) > m_maxImages || m_bytes > m_maxBytes)) {
        const Entry& last = m_order.back();
        m_bytes -= last.bytes;
        m_index.remove(last.key);
        m_order.pop_back();
    }
}

void ImageLru::clear()
{
    QMutexLocker lock(&m_mutex);
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}

int ImageLru::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_order.size());
}

qint64 ImageLru::bytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

// ---------------------------------------------------------------- one request of the image view

class NetImageResponse;

// Shared by a response (on the image loader's thread) and the store (on the event loop). The response may
// go away first: it detaches under the lock, and the store then finishes nobody.
struct NetImageJob {
    QMutex mutex;
    NetImageResponse* response = nullptr;
    QImage image;
    QString error;

    void finish(const QImage& img, const QString& err);
};

class NetImageResponse : public QQuickImageResponse {
public:
    NetImageResponse() : m_job(std::make_shared<NetImageJob>()) { m_job->response = this; }
    ~NetImageResponse() override
    {
        QMutexLocker lock(&m_job->mutex);
        m_job->response = nullptr;
    }

    const std::shared_ptr<NetImageJob>& job() const { return m_job; }

    QQuickTextureFactory* textureFactory() const override
    {
        QMutexLocker lock(&m_job->mutex);
        return m_job->image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_job->image);
    }
    QString errorString() const override
    {
        QMutexLocker lock(&m_job->mutex);
        return m_job->error;
    }

private:
    std::shared_ptr<NetImageJob> m_job;
};

void NetImageJob::finish(const QImage& img, const QString& err)
{
    QMutexLocker lock(&mutex);
    image = img;
    error = img.isNull() && err.isEmpty() ? QStringLiteral("The image could not be decoded") : err;
    if (response)
        Q_EMIT response->finished();  // queued to the loader's thread; the lock keeps the response alive
}

// ---------------------------------------------------------------- store

namespace {

// The cache makes its folders as the process's file mask says: made private again after each layout.
void makePrivateTree(const QString& path)
{
    AppPaths::makePrivate(path);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        AppPaths::makePrivate(it.next());
}

// The disk cache writes its files through QSaveFile, which gives a new file the permissions the process's
// file mask leaves: while it creates and stores one, the mask keeps the file to the user alone.
class PrivateDiskCache : public QNetworkDiskCache {
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override
    {
        const PrivateFileMask mask;
        return QNetworkDiskCache::prepare(metaData);
    }

    void insert(QIODevice* device) override
    {
        const PrivateFileMask mask;
        QNetworkDiskCache::insert(device);
    }
};

}  // namespace

NetImageStore* NetImageStore::instance()
{
    static NetImageStore* store = new NetImageStore;
    return store;
}

NetImageStore::NetImageStore() : m_nam(std::make_unique<QNetworkAccessManager>())
{
    m_disk = new PrivateDiskCache(m_nam.get());
    // Logos and posters tell what a user watches: the cache is private like the rest of the program's files.
    m_disk->setCacheDirectory(QDir(AppPaths::supportDir()).filePath(QStringLiteral("image_cache")));
    makePrivateTree(m_disk->cacheDirectory());
    m_nam->setCache(m_disk);
}

NetImageStore::~NetImageStore() = default;

bool NetImageStore::loadable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString NetImageStore::idFor(const QString& url, int width)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!loadable(parsed))
        return {};
    return QString::number(std::max(0, width)) + u'/'
           + QString::fromLatin1(url.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<std::pair<QUrl, int>> NetImageStore::parseId(const QString& id)
{
    const qsizetype slash = id.indexOf(u'/');
    if (slash <= 0)
        return std::nullopt;
    bool ok = false;
    const int width = id.left(slash).toInt(&ok);
    if (!ok || width < 0)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(id.mid(slash + 1).toLatin1(),
                                                        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::make_pair(QUrl(QString::fromUtf8(*decoded), QUrl::StrictMode), width);
}

QImage NetImageStore::decode(const QByteArray& bytes, int width)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (width > 0 && size.isValid() && size.width() > width)
        reader.setScaledSize(QSize(width, std::max(1, int(qint64(size.height()) * width / size.width()))));
    return reader.read();
}

void NetImageStore::clear()
{
    m_memory.clear();
    m_disk->clear();  // lays its folders out again
    makePrivateTree(m_disk->cacheDirectory());
}

void NetImageStore::load(std::shared_ptr<NetImageJob> job, QUrl url, int width)
{
    const QString key = QString::number(width) + u'|' + url.toString(QUrl::FullyEncoded);
    if (!loadable(url)) {
        job->finish({}, QStringLiteral("Only http and https images load"));
        return;
    }
    if (std::optional<QImage> hit = m_memory.get(key)) {
        job->finish(*hit, {});
        return;
    }
    auto& waiting = m_waiting[key];
    waiting.push_back(std::move(job));
    if (waiting.size() > 1)
        return;  // one download serves every view asking for the same image

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    request.setTransferTimeout(30'000);
    const QString agent = NetConfig::userAgent();
    if (!agent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    ++m_requests;
    QNetworkReply* reply = m_nam->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxBodyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, width] {
        reply->deleteLater();
        // Redirects are followed only between http and https (Qt's default policy).
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)) {
            finishAll(key, {}, reply->errorString());
            return;
        }
        const QByteArray bytes = reply->readAll();
        auto* watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
            watcher->deleteLater();
            const QImage image = watcher->result();
            if (!image.isNull())
                m_memory.put(key, image);
            finishAll(key, image, {});
        });
        watcher->setFuture(QtConcurrent::run([bytes, width] { return decode(bytes, width); }));
    });
}

void NetImageStore::finishAll(const QString& key, const QImage& image, const QString& error)
{
    const std::vector<std::shared_ptr<NetImageJob>> jobs = m_waiting.take(key);
    for (const auto& job : jobs)
        job->finish(image, error);
}

// ---------------------------------------------------------------- provider

QQuickImageResponse* NetImageProvider::requestImageResponse(const QString& id, const QSize&)
{
    auto* response = new NetImageResponse;
    std::shared_ptr<NetImageJob> job = response->job();
    const auto parsed = NetImageStore::parseId(id);
    QUrl url = parsed ? parsed->first : QUrl();
    const int width = parsed ? parsed->second : 0;
    // Everything, a memory hit too, finishes on the event loop: by then the loader listens to the response.
    QMetaObject::invokeMethod(
        NetImageStore::instance(), [job, url, width] { NetImageStore::instance()->load(job, url, width); },
        Qt::QueuedConnection);
    return response;
}

// ---------------------------------------------------------------- views

NetImages* NetImages::instance()
{
    static NetImages* images = new NetImages;
    return images;
}

QString NetImages::source(const QString& url, int width)
{
    const QString id = NetImageStore::idFor(url, width);
    return id.isEmpty() ? QString() : QStringLiteral("image://net/") + id;
}

void NetImages::clearCache() { NetImageStore::instance()->clear(); }

}  // namespace velmora
