/*
 * Picks the artwork of a tile and fetches a missing poster address in the background. A new item
 * passes through setItem() to ask(), which resets the lookup state and may start the coroutine
 * await(); its result comes back through m_found and the changed signal. All tiles share one
 * source, held in a static.
 */
#include "ui/kit/poster_art.h"

#include "ui/kit/media_refs.h"

#include <QPointer>

namespace velmora {

namespace {

struct ActiveSource {
    PosterSource* source = nullptr;
    QPointer<QObject> owner;
};

ActiveSource& activeSource()
{
    static ActiveSource active;
    return active;
}

PosterSource* currentSource()
{
    const ActiveSource& active = activeSource();
    // The source is a raw pointer, so the owner's QPointer, null once the owner is destroyed,
    // decides whether it may still be used.
    return active.owner ? active.source : nullptr;
}

}  // namespace

void PosterArt::setSource(PosterSource* source, QObject* owner) { activeSource() = {source, owner}; }

PosterArt::PosterArt(QObject* parent) : QObject(parent) {}

QVariant PosterArt::item() const
{
    return m_item ? QVariant::fromValue(MediaItemRef(*m_item)) : QVariant::fromValue(MediaItemRef());
}

void PosterArt::setItem(const QVariant& value)
{
    std::optional<MediaItem> next = MediaItemRef::from(value);
    const bool sameKey = m_item && next && m_item->key() == next->key();
    if (m_item && next && m_item->isSameAs(*next))
        return;
    m_item = std::move(next);
    Q_EMIT itemChanged();
    if (!sameKey)
        ask();  // a new item of the same key keeps the running lookup
    Q_EMIT changed();
}

void PosterArt::ask()
{
    // Raised even when no lookup follows, so that a lookup still running for the previous item
    // finds another number and drops its result.
    ++m_generation;
    m_pending = false;
    m_found.reset();
    m_asked = false;
    if (!m_item || m_item->poster().has_value() || m_item->kind() == MediaKind::live)
        return;
    if (!currentSource())
        return;
    // Set before the call because a QCoro task runs at once up to its first suspension and may
    // already clear the flag in there.
    m_pending = true;
    m_asked = true;
    await(QPointer<PosterArt>(this), *m_item, m_generation);
}

// Static, with the item taken by value, because the tile may be destroyed while the lookup is
// suspended.
QCoro::Task<> PosterArt::await(QPointer<PosterArt> self, MediaItem item, quint64 generation)
{
    PosterSource* source = currentSource();
    if (!source)
        co_return;
    QCoro::Task<std::optional<QString>> task = source->posterFor(std::move(item));
    const std::optional<QString> address = co_await task;
    if (!self || self->m_generation != generation)
        co_return;
    self->m_pending = false;
    self->m_found = address;
    Q_EMIT self->changed();
}

QString PosterArt::state() const
{
    if (!m_item)
        return QStringLiteral("fallback");
    if (m_item->poster())
        return QStringLiteral("image");
    if (!m_pending && m_found && !m_found->isEmpty())
        return QStringLiteral("image");
    return QStringLiteral("fallback");
}

QString PosterArt::url() const
{
    if (!m_item)
        return {};
    if (m_item->poster())
        return *m_item->poster();
    return m_found.value_or(QString());
}

int PosterArt::decodeWidth() const { return m_item && m_item->kind() == MediaKind::live ? 300 : 340; }

}  // namespace velmora
