/*
 * Supplies what a title page shows whatever its kind, preferring the looked-up metadata and
 * falling back on the item's own data where it has some. The view calls start(), which runs the
 * subclass's begin() once; awaitDetails() then stores the answer and emits changed. Until that
 * moment the getters work without metadata. The similar titles are cached per catalogue, and the
 * tiles and openSimilar() both read that cache.
 */
#include "ui/detail/title_page_model.h"

#include "l10n/l10n.h"
#include "services/library/languages.h"
#include "services/metadata/detail_logic.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/lists/lists_models.h"
#include "ui/kit/media_refs.h"

#include <QPointer>
#include <QVariantMap>

namespace velmora {

// Only truly empty texts are dropped; one made of spaces stays, unlike in shownFacts().
QStringList presentTexts(const QList<std::optional<QString>>& parts)
{
    QStringList kept;
    for (const std::optional<QString>& p : parts)
        if (p && !p->isEmpty())
            kept.append(*p);
    return kept;
}

// Missing parts leave no stray separator: a title without a length comes out as the title alone.
QString joinPresent(const QList<std::optional<QString>>& parts, const QString& separator)
{
    return presentTexts(parts).join(separator);
}

std::optional<QString> joinedOrNone(const QStringList& list, const QString& separator)
{
    if (list.isEmpty())
        return std::nullopt;
    return list.join(separator);
}

TitlePageModel::TitlePageModel(MediaItem item, RouteContext route, QObject* parent)
    : PageModel(parent), m_item(std::move(item)), m_route(std::move(route))
{
    // Signals are connected straight to this page's changed signal, so its properties are read
    // again on either notification. Both pointers must be valid here and for the page's whole
    // life, since app() and settings() dereference them unchecked.
    connect(m_route.app, &AppState::changed, this, &TitlePageModel::changed);
    connect(m_route.player.settings, &SettingsState::changed, this, &TitlePageModel::changed);
}

// Separate from the constructor because begin() is pure virtual and cannot be dispatched to the
// subclass during construction. A page closed before its first draw starts no lookups.
void TitlePageModel::start()
{
    if (m_started || m_closed)
        return;
    // Set before begin(), so a call to start() made while the lookups are being set off returns at
    // once.
    m_started = true;
    begin();
}

QCoro::Task<> TitlePageModel::awaitDetails()
{
    QPointer<TitlePageModel> self = this;
    std::optional<TmdbInfo> info = co_await loadDetails(app(), m_item);
    // The page may have been destroyed or closed during the await. The null check comes first
    // because m_closed can be read only on a living page.
    if (!self || self->m_closed)
        co_return;
    m_info = std::move(info);
    // Marks the lookup as finished, not as successful: m_info may still be empty, so the getters
    // check it themselves.
    m_infoDone = true;
    Q_EMIT changed();
}

QVariant TitlePageModel::itemRef() const { return QVariant::fromValue(MediaItemRef(m_item)); }

QString TitlePageModel::collectionLabel() const { return collectionButtonLabel(app(), m_item.key()); }

void TitlePageModel::toggleFavorite() { app().toggleFavorite(m_item); }

void TitlePageModel::openTrailer()
{
    // hasTrailer() applies the same check to the same key, so the button appears only when this
    // has an address to open.
    if (const std::optional<QUrl> url = trailerAddress(m_info ? m_info->trailerKey : std::nullopt))
        DetailsKit::openExternal(*url);
}

void TitlePageModel::openSimilar(int index)
{
    const QList<MediaItem>& items = similarItems();
    if (index >= 0 && index < items.size())
        openItem(m_route, items[index]);
}

QString TitlePageModel::backdrop() const { return m_info && m_info->backdrop ? *m_info->backdrop : QString(); }

// The item's own poster serves until the metadata arrives, and afterwards if that has none.
QString TitlePageModel::poster() const
{
    if (m_info && m_info->poster)
        return *m_info->poster;
    return m_item.poster().value_or(QString());
}

QString TitlePageModel::tagline() const { return m_info ? m_info->tagline.value_or(QString()) : QString(); }

bool TitlePageModel::favorite() const { return app().isFavorite(m_item); }

bool TitlePageModel::hasTrailer() const { return trailerAddress(m_info ? m_info->trailerKey : std::nullopt).has_value(); }

// Blank texts count as missing, so a metadata overview of spaces gives way to the item's plot. The
// chosen text is returned untrimmed.
QString TitlePageModel::overview() const
{
    if (m_info && m_info->overview && !m_info->overview->trimmed().isEmpty())
        return *m_info->overview;
    if (m_item.plot() && !m_item.plot()->trimmed().isEmpty())
        return *m_item.plot();
    return velmora::tr(QStringLiteral("No description from your provider yet."));
}

QStringList TitlePageModel::genres() const { return m_info ? m_info->genres : QStringList(); }

QString TitlePageModel::makers() const { return m_info ? m_info->directors.join(QStringLiteral(", ")) : QString(); }

QVariantList TitlePageModel::people() const
{
    QVariantList out;
    if (!m_info)
        return out;
    // Missing details become empty strings, so each map has all three keys for the view.
    for (const Person& p : m_info->people)
        out.append(QVariantMap{{QStringLiteral("name"), p.name},
                               {QStringLiteral("character"), p.character.value_or(QString())},
                               {QStringLiteral("photo"), p.photo.value_or(QString())}});
    return out;
}

QVariantList TitlePageModel::similar() const
{
    QVariantList out;
    for (const MediaItem& m : similarItems())
        out.append(QVariant::fromValue(MediaItemRef(m)));
    return out;
}

const QList<MediaItem>& TitlePageModel::similarItems() const
{
    // The shown catalogue is a new object whenever it changes; until then the answer stands.
    const CatalogPtr shown = app().shown();
    // similar() is read again after each changed signal, so the list is rebuilt only for a
    // different catalogue. The pointer and the list must be updated together.
    if (shown != m_similarFrom) {
        m_similarFrom = shown;
        m_similar = similarTo(m_item, m_item.kind() == MediaKind::series ? shown->series : shown->movies);
    }
    return m_similar;
}

std::optional<QString> TitlePageModel::ratingChip() const { return ratingChipOf(m_info, m_item); }

std::optional<QString> ratingChipOf(const std::optional<TmdbInfo>& info, const MediaItem& item)
{
    QString rating;
    if (info && info->voteAverage)
        rating = QString::number(*info->voteAverage, 'f', 1);
    else
        rating = item.rating().value_or(QString());
    // Checked after formatting, so a metadata average of 0.04 becomes "0.0" and gives no chip,
    // while 8.16 gives "★ 8.2".
    if (rating.isEmpty() || rating == u"0" || rating == u"0.0")
        return std::nullopt;
    return QStringLiteral("★ ") + rating;
}

QString TitlePageModel::categoryName() const { return app().vodCategoryName(m_item); }

std::optional<QString> TitlePageModel::languageName() const
{
    const std::optional<QString> code = languageCodeOf(m_item, categoryName());
    if (!code)
        return std::nullopt;
    // The qualification is required: a plain languageName would find this member, which takes no
    // argument.
    return velmora::languageName(*code);
}

}  // namespace velmora
