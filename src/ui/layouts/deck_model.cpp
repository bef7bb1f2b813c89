/*
 * Deals a deck of recommended titles, tracks the position of the top card and maps keys to actions
 * on it. ensure() is the one place that builds a deck, and it does so only when its stamp of
 * catalogue, generation and day differs from the last. Skipping and saving record the choice in
 * the application state and move the position on, leaving the dealt cards as they are. Every
 * notification from ShellData runs through ensure(), so the stamp is what keeps such updates from
 * reshuffling the deck in use.
 */
#include "ui/layouts/deck_model.h"

#include "platform/clock.h"
#include "services/routing/nav_guard.h"
#include "state/app_state.h"
#include "ui/kit/remote_keys.h"
#include "ui/routing/item_router.h"
#include "ui/shell/shell_data.h"

namespace velmora {

// In an area of 400 × 600 the height is limited by the width: H is 280 and W 190.4. The top card
// then starts at x 104.8, the card at n = 2 ends near 358, and the passed card starts near 26.7,
// so all stay inside.
DeckPlace deckPlace(int n, double w, double h)
{
    // The whole fan stays inside the area, the passed card on the left and the turned back cards on the right
    // included: a card as high as 1.35 widths reached over the info panel and the key legend beside the stack.
    const double H = std::min(0.92 * h, 0.7 * w);
    const double W = 0.68 * H;
    DeckPlace p;
    const bool previous = n < 0;
    p.scale = previous ? 0.9 : 1 - 0.07 * n;
    const double cw = W * p.scale;
    const double ch = H * p.scale;
    const double left = previous ? w / 2 - cw / 2 - 0.46 * W : w / 2 - cw / 2 + n * 0.2 * W;
    const double top = h / 2 - ch / 2 + 6 * n;
    p.rect = QRectF(left, top, cw, ch);
    // Cards from the third behind the top are fully transparent, so at most the top card, two
    // behind it and the passed one can be seen.
    p.opacity = previous ? 0.35 : n >= 3 ? 0 : 1;
    p.turns = previous ? -0.0167 : n * 0.0167;
    return p;
}

namespace {

QVariantMap cardMap(const DeckCard& card)
{
    const MediaItem& item = card.item;
    return {
        {QStringLiteral("item"), QVariant::fromValue(MediaItemRef(item))},
        {QStringLiteral("key"), item.key()},
        {QStringLiteral("name"), item.name()},
        {QStringLiteral("poster"), item.poster().value_or(QString())},
        {QStringLiteral("rating"), item.rating().value_or(QString()).trimmed()},
        {QStringLiteral("reason"), card.reason},
        {QStringLiteral("series"), item.kind() == MediaKind::series},
    };
}

bool showsRating(const QString& rating) { return !rating.isEmpty() && rating != u"0"; }

}  // namespace

DeckModel::DeckModel(QObject* parent) : QObject(parent) {}

void DeckModel::componentComplete()
{
    m_data = ShellData::active();
    if (m_data) {
        // The revision rises before the signal, so bindings on stateChanged read the new number.
        // It rises even when ensure() keeps the deck.
        connect(m_data, &ShellData::changed, this, [this] {
            ++m_revision;
            ensure();
            Q_EMIT stateChanged();
        });
    }
    ensure();
}

QVariantList DeckModel::cards() const
{
    QVariantList out;
    out.reserve(m_deck.size());
    for (const DeckCard& card : m_deck)
        out << cardMap(card);
    return out;
}

QVariantMap DeckModel::top() const
{
    const DeckCard* card = topCard();
    return card ? cardMap(*card) : QVariantMap();
}

QString DeckModel::topMeta() const
{
    const DeckCard* card = topCard();
    if (!card)
        return {};
    QString meta = card->item.kind() == MediaKind::series ? QStringLiteral("Series") : QStringLiteral("Movie");
    const QString rating = card->item.rating().value_or(QString()).trimmed();
    if (showsRating(rating))
        meta += QStringLiteral(" · ★ ") + rating;
    return meta;
}

bool DeckModel::hasSkips() const { return m_data && !m_data->app().deckSkips().isEmpty(); }

void DeckModel::ensure()
{
    if (!m_data)
        return;
    AppState& app = m_data->app();
    const CatalogPtr shown = app.shown();
    const int day = Clock::current().now().date().day();
    // The catalogue address serves only for comparison and is not dereferenced through the stamp.
    // Before the first deal m_stamp is empty and equals no stamp, so that call always deals.
    const Stamp stamp{shown.get(), m_generation, day};
    if (m_stamp == stamp)
        return;
    // Stored before the signals, so that a call to ensure() from one of their handlers returns
    // early instead of dealing again.
    m_stamp = stamp;
    m_position = 0;
    const QStringList favorites = app.favorites().keys();
    m_deck = buildDeck(*shown, QSet<QString>(favorites.cbegin(), favorites.cend()), app.recents(),
                       app.recommendation(), day, app.deckSkippedKeys());
    // The top card depends on both deck and position, and its properties notify through moved(),
    // so a new deck has to emit both signals.
    Q_EMIT dealt();
    Q_EMIT moved();
}

void DeckModel::advance()
{
    ++m_position;
    Q_EMIT moved();
}

void DeckModel::skip()
{
    const DeckCard* card = topCard();
    if (!card || !m_data)
        return;
    m_data->app().skipForDeck(card->item);
    advance();
}

void DeckModel::save()
{
    const DeckCard* card = topCard();
    if (!card || !m_data)
        return;
    // A copy, because topCard() points into m_deck and a notification from the application state
    // can lead to a new deal that replaces it.
    const MediaItem item = card->item;
    AppState& app = m_data->app();
    // The state offers a toggle here, so an item already saved must be left alone or saving would
    // remove it. The message and the advance follow either way.
    if (!app.isFavorite(item))
        app.toggleFavorite(item);
    Q_EMIT say(item.name() + QStringLiteral(" is in My List"));
    advance();
}

void DeckModel::play()
{
    const DeckCard* card = topCard();
    if (!card || !m_data)
        return;
    const MediaItem item = card->item;
    // Only a movie with a non-empty address plays at once, from its stored resume point. Series
    // and movies without an address go to openItem() instead. When NavGuard refuses, the press
    // does nothing.
    if (item.kind() == MediaKind::movie && item.url() && !item.url()->isEmpty()) {
        if (NavGuard::allow())
            ItemRouter::instance()->playFullScreen(item, m_data->app().resumeFor(item));
        return;
    }
    ItemRouter::instance()->openItem(item);
}

void DeckModel::details()
{
    if (const DeckCard* card = topCard())
        ItemRouter::instance()->openItem(card->item);
}

// Raising the generation changes the stamp, which forces a deal even with the same catalogue and
// day.
void DeckModel::newDeck()
{
    ++m_generation;
    ensure();
}

void DeckModel::forgetSkips()
{
    // The skips must go before the deal, since ensure() hands the skipped keys to buildDeck().
    // Clearing them alone would not change the stamp.
    if (m_data)
        m_data->app().clearDeckSkips();
    newDeck();
}

// Left, Up and Select count as handled even when no card is left. Down is then given back, so the
// caller can use it for something else.
bool DeckModel::key(int qtKey)
{
    switch (RemoteKeys::logical(qtKey)) {
    case RemoteKeys::Left:
        skip();
        return true;
    case RemoteKeys::Up:
        save();
        return true;
    case RemoteKeys::Down:
        if (!hasTop())
            return false;
        details();
        return true;
    case RemoteKeys::Select:
        play();
        return true;
    default:
        return false;
    }
}

// Converts turns to degrees: the first card behind the top has 0.0167 turns, about 6 degrees.
QVariantMap DeckModel::place(int n, qreal w, qreal h) const
{
    const DeckPlace p = deckPlace(n, w, h);
    return {
        {QStringLiteral("x"), p.rect.x()},         {QStringLiteral("y"), p.rect.y()},
        {QStringLiteral("width"), p.rect.width()}, {QStringLiteral("height"), p.rect.height()},
        {QStringLiteral("scale"), p.scale},         {QStringLiteral("opacity"), p.opacity},
        {QStringLiteral("rotation"), p.turns * 360},
    };
}

}  // namespace velmora
