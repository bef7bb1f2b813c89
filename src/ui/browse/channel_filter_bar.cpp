#include "ui/browse/channel_filter_bar.h"

#include "l10n/l10n.h"
#include "platform/clock.h"

#include <QVariantMap>

namespace velmora {

namespace {

constexpr std::array kQualities{QualityFilter::any, QualityFilter::hd, QualityFilter::fhd, QualityFilter::uhd};
constexpr std::array kOrders{ChannelSort::provider, ChannelSort::name, ChannelSort::quality};

QVariantMap option(const QString& label, bool selected, const QString& code = {})
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("selected"), selected}, {QStringLiteral("code"), code}};
}

}  // namespace

ChannelFilterLook ChannelFilterLook::of(const ChannelFilter& filter)
{
    ChannelFilterLook look;
    look.count = filter.count();
    look.active = filter.active();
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
    disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &ChannelFilterBarModel::follow);
    Q_EMIT appChanged();
    follow();
}

ChannelFilterLook ChannelFilterBarModel::look() const
{
    return ChannelFilterLook::of(m_app ? m_app->channelFilter() : ChannelFilter());
}

bool ChannelFilterBarModel::pending() const { return m_debounce && m_debounce->isActive(); }

void ChannelFilterBarModel::follow()
{
    // The field follows the filter (so clearing it elsewhere empties the field), but never overwrites text
    // the user is still typing.
    const QString text = m_app ? m_app->channelFilter().text : QString();
    if (!pending() && m_fieldText != text) {
        m_fieldText = text;
        Q_EMIT fieldTextChanged();
    }
    Q_EMIT changed();
}

void ChannelFilterBarModel::typed(const QString& text)
{
    m_fieldText = text;
    if (m_debounce) {
        m_debounce->stop();
        m_debounce.release()->deleteLater();
    }
    m_debounce = TimerSource::current().create();
    m_debounce->setSingleShot(true);
    connect(m_debounce.get(), &Timer::timeout, this, [this, text] {
        // The filter is read now, so choices made in the sheet meanwhile stay.
        if (m_app)
            m_app->setChannelFilter(m_app->channelFilter().copyWith([&](ChannelFilter& f) { f.text = text; }));
    });
    m_debounce->start(kDebounceMs);
}

void ChannelFilterBarModel::voice(const QString& text)
{
    if (m_debounce)
        m_debounce->stop();
    m_fieldText = text;
    if (m_app)
        m_app->setChannelFilter(m_app->channelFilter().copyWith([&](ChannelFilter& f) { f.text = text; }));
    Q_EMIT fieldTextChanged();
}

void ChannelFilterBarModel::clear()
{
    if (m_debounce)
        m_debounce->stop();
    if (m_app)
        m_app->setChannelFilter(ChannelFilter());
    follow();
}

// ------------------------------------------------------------------ sheet

ChannelFilterSheetModel::ChannelFilterSheetModel(QObject* parent) : QObject(parent) {}

void ChannelFilterSheetModel::setApp(AppState* app)
{
    if (m_app == app)
        return;
    disconnect(m_watch);
    m_app = app;
    if (m_app)
        m_watch = connect(m_app, &AppState::changed, this, &ChannelFilterSheetModel::changed);
    Q_EMIT appChanged();
    Q_EMIT changed();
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
    if (!m_app)
        return {};
    const CatalogPtr shown = m_app->shown();
    const QList<CountryCount> found =
        countriesIn(shown->live, [this](const MediaItem& item) { return m_app->liveCategoryName(item); });
    if (found.isEmpty())
        return {};
    const ChannelFilter f = filter();
    QVariantList list{option(velmora::tr(QStringLiteral("All")), f.countries.isEmpty())};
    for (const CountryCount& c : found.first(std::min<qsizetype>(found.size(), kMaxChoices)))
        list.append(option(c.country->name + QStringLiteral("  ") + QString::number(c.count),
                           f.countries.contains(c.country->code), c.country->code));
    return list;
}

QVariantList ChannelFilterSheetModel::languages() const
{
    if (!m_app)
        return {};
    const QList<LanguageCount> found = m_app->languagesFor(QStringLiteral("live"));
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

void ChannelFilterSheetModel::clearAll() { set(ChannelFilter()); }

}  // namespace velmora
