/*
 * Connects the filter bar and the two filter sheets to the filters held in AppState. None of the
 * models owns a filter: a choice changes a copy of the state's current one and hands it back, and
 * the state's changed signal makes the models announce themselves again. The bar has a field text
 * of its own because typing reaches the filter only after a pause. An empty page key makes the bar
 * work on the channel filter, any other on the film or series filter of that page. The channel
 * sheet counts countries and languages only while open and keeps the result until the catalogue
 * changes.
 */
#include "ui/browse/channel_filter_bar.h"

#include "l10n/l10n.h"
#include "platform/clock.h"

#include <QVariantMap>

namespace velmora {

namespace {

// The sheets list these tables in order and the choose methods take the same index back.
// Reordering one only moves its chips, as the filters store the value.
constexpr std::array kQualities{QualityFilter::any, QualityFilter::hd, QualityFilter::fhd, QualityFilter::uhd};
constexpr std::array kOrders{ChannelSort::provider, ChannelSort::name, ChannelSort::quality};
// Zero stands for no minimum. The others have to be whole numbers, since the label is made with
// int(), so 6.5 would read "6+". The selected chip is found with ==, which holds exactly for a
// value taken from this table.
constexpr std::array kMinRatings{0.0, 6.0, 7.0, 8.0};
constexpr std::array kEras{Era::any, Era::y2020, Era::y2010, Era::y2000, Era::older};
constexpr std::array kVodOrders{VodSort::provider, VodSort::name, VodSort::rating, VodSort::newest};

QVariantMap option(const QString& label, bool selected, const QString& code = {})
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("selected"), selected}, {QStringLiteral("code"), code}};
}

}  // namespace

ChannelFilterLook ChannelFilterLook::of(const ChannelFilter& filter) { return of(filter.count(), filter.active()); }

ChannelFilterLook ChannelFilterLook::of(const VodFilter& filter) { return of(filter.count(), filter.active()); }

// Only the count picks the form: 3 gives "Filters · 3" and, in English, "Filters, 3 on" as the
// accessible name, while 0 gives the bare word for both. The active flag is passed through and
// does not alter the text.
ChannelFilterLook ChannelFilterLook::of(int count, bool active)
{
    ChannelFilterLook look;
    look.count = count;
    look.active = active;
    if (look.count >= 1) {
        // The count form stays English in every language.
        look.chipLabel = QStringLiteral("Filters · ") + QString::number(look.count);
        look.accessibleName = tr(QStringLiteral("Filters")) + QStringLiteral(", ") + QString::number(look.count)
                              + QStringLiteral(" on");
    } else {
        look.chipLabel = tr(QStringLiteral("Filters"));
        look.accessibleName = look.chipLabel;
    }
    return look;
}

QSet<QString> toggled(const QSet<QString>& set, const QString& text)
{
    QSet<QString> copy = set;
    // remove() answers false when the text was not there, so one call both tests and removes: "fr"
    // turns {de, fr} into {de}, and a second time brings it back.
    if (!copy.remove(text))
        copy.insert(text);
    return copy;
}

// ------------------------------------------------------------------ bar

ChannelFilterBarModel::ChannelFilterBarModel(QObject* parent) : QObject(parent) {}

// A bar that goes drops the text still waiting: the timer goes with it.
ChannelFilterBarModel::~ChannelFilterBarModel() = default;

void ChannelFilterBarModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    // Without this the previous state would go on calling follow(). A null state is allowed: the
    // readers then fall back to a default filter or an empty text.
    disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &ChannelFilterBarModel::follow);
    Q_EMIT appChanged();
    follow();
}

void ChannelFilterBarModel::setPageKey(const QString& key)
{
    if (m_pageKey == key)
        return;
    m_pageKey = key;
    Q_EMIT appChanged();
    follow();
}

ChannelFilterLook ChannelFilterBarModel::look() const
{
    if (!m_pageKey.isEmpty())
        return ChannelFilterLook::of(m_app ? m_app->vodFilter(m_pageKey) : VodFilter());
    return ChannelFilterLook::of(m_app ? m_app->channelFilter() : ChannelFilter());
}

QString ChannelFilterBarModel::filterText() const
{
    if (!m_app)
        return {};
    return m_pageKey.isEmpty() ? m_app->channelFilter().text : m_app->vodFilter(m_pageKey).text;
}

// The filter is read now, so choices made in the sheet meanwhile stay.
void ChannelFilterBarModel::setFilterText(const QString& text)
{
    if (!m_app)
        return;
    if (m_pageKey.isEmpty())
        m_app->setChannelFilter(m_app->channelFilter().copyWith([&](ChannelFilter& f) { f.text = text; }));
    else
        m_app->setVodFilter(m_pageKey, m_app->vodFilter(m_pageKey).copyWith([&](VodFilter& f) { f.text = text; }));
}

bool ChannelFilterBarModel::pending() const { return m_debounce && m_debounce->isActive(); }

void ChannelFilterBarModel::follow()
{
    // The field follows the filter (so clearing it elsewhere empties the field), but never overwrites text
    // the user is still typing.
    const QString text = filterText();
    // While "new" waits in the timer the filter may still hold "ne"; taking that over would delete
    // the last letter under the user's hands.
    if (!pending() && m_fieldText != text) {
        m_fieldText = text;
        Q_EMIT fieldTextChanged();
    }
    Q_EMIT changed();
}

void ChannelFilterBarModel::typed(const QString& text)
{
    m_fieldText = text;
    // Each key press replaces the timer, so typing n, ne, new with gaps shorter than kDebounceMs
    // sets only the last text. The old timer is stopped first because its handler still holds the
    // earlier text, and deleted later because this call could come from inside its timeout signal.
    if (m_debounce) {
        m_debounce->stop();
        m_debounce.release()->deleteLater();
    }
    m_debounce = TimerSource::current().create();
    m_debounce->setSingleShot(true);
    connect(m_debounce.get(), &Timer::timeout, this, [this, text] { setFilterText(text); });
    m_debounce->start(kDebounceMs);
}

void ChannelFilterBarModel::voice(const QString& text)
{
    // Spoken text is complete and applies at once; a timer left running would put the older typed
    // text back over it.
    if (m_debounce)
        m_debounce->stop();
    m_fieldText = text;
    setFilterText(text);
    Q_EMIT fieldTextChanged();
}

void ChannelFilterBarModel::clear()
{
    // Stopped first, because follow() leaves the field alone while text is waiting.
    if (m_debounce)
        m_debounce->stop();
    if (m_app && m_pageKey.isEmpty())
        m_app->setChannelFilter(ChannelFilter());
    else if (m_app)
        m_app->setVodFilter(m_pageKey, VodFilter());
    // Called directly, so the field is emptied even if the filter was already clear and the state
    // has nothing to announce.
    follow();
}

// ------------------------------------------------------------------ sheet

ChannelChoices channelChoicesOf(const CatalogPtr& shown)
{
    // The state's own name table is the event loop's: the pass looks the names up in one of its own.
    QHash<QString, QString> names;
    names.reserve(shown->liveCategories.size());
    for (const Category& c : shown->liveCategories)
        names.insert(c.id, c.name);
    // The function holds names by reference and may not outlive this call. An item whose category
    // is not listed gets an empty name.
    const CategoryNameFn categoryName = [&names](const MediaItem& item) { return names.value(item.cat()); };
    return {countriesIn(shown->live, categoryName), languagesInOnWorker(shown->live, categoryName)};
}

ChannelFilterSheetModel::ChannelFilterSheetModel(QObject* parent) : QObject(parent) {}

void ChannelFilterSheetModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    disconnect(m_watch);
    m_app = app;
    // The cached lists belong to the old state; clearing the mark too lets count() run again even
    // if both states show the same catalogue.
    m_choices = {};
    m_countedFor.reset();
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &ChannelFilterSheetModel::follow);
    Q_EMIT appChanged();
    follow();
}

void ChannelFilterSheetModel::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    Q_EMIT openChanged();
    follow();
}

// A closed sheet does no counting, so this is also run on opening to catch up. The signal goes out
// either way, for active() can be read while the sheet is closed.
void ChannelFilterSheetModel::follow()
{
    if (m_open)
        count();
    Q_EMIT changed();
}

void ChannelFilterSheetModel::count()
{
    if (!m_app)
        return;
    const CatalogPtr shown = m_app->shown();
    // Compared by identity: a filter change that leaves the catalogue object alone costs no new
    // count. The mark is a weak pointer, so it does not keep an old catalogue alive.
    if (shown == m_countedFor.lock())
        return;
    // Marked before the count is done, so changes arriving meanwhile do not start it again; the
    // sheet shows the earlier lists until then.
    m_countedFor = shown;
    m_builder.build(shown->live.size(), [shown] { return channelChoicesOf(shown); }, [this](ChannelChoices choices) {
        m_choices = std::move(choices);
        Q_EMIT changed();
    });
}

ChannelFilter ChannelFilterSheetModel::filter() const { return m_app ? m_app->channelFilter() : ChannelFilter(); }

void ChannelFilterSheetModel::set(const ChannelFilter& filter)
{
    if (m_app)
        m_app->setChannelFilter(filter);
}

bool ChannelFilterSheetModel::active() const { return filter().active(); }

QVariantList ChannelFilterSheetModel::qualities() const
{
    const ChannelFilter f = filter();
    QVariantList list;
    for (const QualityFilter q : kQualities)
        list.append(option(qualityFilterLabel(q), f.quality == q));
    return list;
}

QVariantList ChannelFilterSheetModel::countries() const
{
    const QList<CountryCount>& found = m_choices.countries;
    if (found.isEmpty())
        return {};
    const ChannelFilter f = filter();
    QVariantList list{option(velmora::tr(QStringLiteral("All")), f.countries.isEmpty())};
    // first() must not be asked for more than the list holds, hence the minimum. A chip reads like
    // "France  120", and several can be selected at once.
    for (const CountryCount& c : found.first(std::min<qsizetype>(found.size(), kMaxChoices)))
        list.append(option(c.country->name + QStringLiteral("  ") + QString::number(c.count),
                           f.countries.contains(c.country->code), c.country->code));
    return list;
}

QVariantList ChannelFilterSheetModel::languages() const
{
    const QList<LanguageCount>& found = m_choices.languages;
    if (found.isEmpty())
        return {};
    const ChannelFilter f = filter();
    QVariantList list{option(velmora::tr(QStringLiteral("All")), f.languages.isEmpty())};
    for (const LanguageCount& l : found.first(std::min<qsizetype>(found.size(), kMaxChoices)))
        list.append(option(l.language->name + QStringLiteral("  ") + QString::number(l.count),
                           f.languages.contains(l.language->code), l.language->code));
    return list;
}

QVariantList ChannelFilterSheetModel::showOnly() const
{
    const ChannelFilter f = filter();
    return {option(velmora::tr(QStringLiteral("Favorites")), f.favoritesOnly),
            option(velmora::tr(QStringLiteral("With TV guide")), f.guideOnly)};
}

QVariantList ChannelFilterSheetModel::orders() const
{
    const ChannelFilter f = filter();
    QVariantList list;
    for (const ChannelSort s : kOrders)
        list.append(option(channelSortLabel(s), f.sort == s));
    return list;
}

void ChannelFilterSheetModel::chooseQuality(int index)
{
    if (index >= 0 && index < int(kQualities.size()))
        set(filter().copyWith([&](ChannelFilter& f) { f.quality = kQualities[index]; }));
}

// An empty code is the "All" chip and lifts the restriction; any other code is switched on or off
// beside those already chosen.
void ChannelFilterSheetModel::chooseCountry(const QString& code)
{
    set(filter().copyWith([&](ChannelFilter& f) { f.countries = code.isEmpty() ? QSet<QString>() : toggled(f.countries, code); }));
}

void ChannelFilterSheetModel::chooseLanguage(const QString& code)
{
    set(filter().copyWith([&](ChannelFilter& f) { f.languages = code.isEmpty() ? QSet<QString>() : toggled(f.languages, code); }));
}

void ChannelFilterSheetModel::chooseShowOnly(int index)
{
    // 0 and 1 follow the order of showOnly(), and each switch flips on its own; any other index
    // does nothing.
    if (index == 0)
        set(filter().copyWith([](ChannelFilter& f) { f.favoritesOnly = !f.favoritesOnly; }));
    else if (index == 1)
        set(filter().copyWith([](ChannelFilter& f) { f.guideOnly = !f.guideOnly; }));
}

void ChannelFilterSheetModel::chooseOrder(int index)
{
    if (index >= 0 && index < int(kOrders.size()))
        set(filter().copyWith([&](ChannelFilter& f) { f.sort = kOrders[index]; }));
}

// A new filter also drops the text, which the bar then removes from its field through follow().
void ChannelFilterSheetModel::clearAll() { set(ChannelFilter()); }

// ------------------------------------------------------------------ film and series sheet

VodFilterSheetModel::VodFilterSheetModel(QObject* parent) : QObject(parent) {}

// The state's signal is passed straight on, because this sheet caches nothing: every list is made
// afresh when it is read.
void VodFilterSheetModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &VodFilterSheetModel::changed);
    Q_EMIT appChanged();
    Q_EMIT changed();
}

void VodFilterSheetModel::setPageKey(const QString& key)
{
    if (m_pageKey == key)
        return;
    m_pageKey = key;
    Q_EMIT appChanged();
    Q_EMIT changed();
}

VodFilter VodFilterSheetModel::filter() const { return m_app ? m_app->vodFilter(m_pageKey) : VodFilter(); }

void VodFilterSheetModel::set(const VodFilter& filter)
{
    if (m_app)
        m_app->setVodFilter(m_pageKey, filter);
}

QVariantList VodFilterSheetModel::ratings() const
{
    const VodFilter f = filter();
    QVariantList list;
    for (const double r : kMinRatings)
        list.append(option(r == 0 ? velmora::tr(QStringLiteral("Any rating")) : QString::number(int(r)) + QStringLiteral("+"),
                           f.minRating == r));
    return list;
}

QVariantList VodFilterSheetModel::eras() const
{
    const VodFilter f = filter();
    QVariantList list;
    for (const Era e : kEras)
        list.append(option(eraLabel(e), f.era == e));
    return list;
}

QVariantList VodFilterSheetModel::languages() const
{
    if (!m_app)
        return {};
    // The state supplies these counts for the page, so unlike the channel sheet there is no build
    // to wait for here.
    const QList<LanguageCount> found = m_app->languagesFor(m_pageKey);
    if (found.isEmpty())
        return {};
    const VodFilter f = filter();
    QVariantList list{option(velmora::tr(QStringLiteral("All")), f.languages.isEmpty())};
    for (const LanguageCount& l : found.first(std::min<qsizetype>(found.size(), kMaxChoices)))
        list.append(option(l.language->name + QStringLiteral("  ") + QString::number(l.count),
                           f.languages.contains(l.language->code), l.language->code));
    return list;
}

QVariantList VodFilterSheetModel::showOnly() const
{
    const VodFilter f = filter();
    return {option(velmora::tr(QStringLiteral("Favorites")), f.favoritesOnly),
            option(velmora::tr(QStringLiteral("Not watched yet")), f.unwatchedOnly)};
}

QVariantList VodFilterSheetModel::orders() const
{
    const VodFilter f = filter();
    QVariantList list;
    for (const VodSort s : kVodOrders)
        list.append(option(vodSortLabel(s), f.sort == s));
    return list;
}

void VodFilterSheetModel::chooseRating(int index)
{
    // Index 2 sets 7.0, the chip that ratings() labels "7+"; index 0 lifts the minimum.
    if (index >= 0 && index < int(kMinRatings.size()))
        set(filter().copyWith([&](VodFilter& f) { f.minRating = kMinRatings[index]; }));
}

void VodFilterSheetModel::chooseEra(int index)
{
    if (index >= 0 && index < int(kEras.size()))
        set(filter().copyWith([&](VodFilter& f) { f.era = kEras[index]; }));
}

void VodFilterSheetModel::chooseLanguage(const QString& code)
{
    set(filter().copyWith([&](VodFilter& f) { f.languages = code.isEmpty() ? QSet<QString>() : toggled(f.languages, code); }));
}

void VodFilterSheetModel::chooseShowOnly(int index)
{
    if (index == 0)
        set(filter().copyWith([](VodFilter& f) { f.favoritesOnly = !f.favoritesOnly; }));
    else if (index == 1)
        set(filter().copyWith([](VodFilter& f) { f.unwatchedOnly = !f.unwatchedOnly; }));
}

void VodFilterSheetModel::chooseOrder(int index)
{
    if (index >= 0 && index < int(kVodOrders.size()))
        set(filter().copyWith([&](VodFilter& f) { f.sort = kVodOrders[index]; }));
}

// Writes under the current page key only, so the filter of another page stays.
void VodFilterSheetModel::clearAll() { set(VodFilter()); }

}  // namespace velmora
