/*
 * Turns a film's fetched details into chips and fact tables and decides what its play buttons do.
 * The buttons depend on the saved resume position and the autoResume setting, both read again on
 * each call, so labels and actions follow the same state. The buttons and the options sheet all
 * end in play(), which passes film, position and choices to playMedia(). Where a saved position is
 * to be forgotten, that happens before playback starts. Details may be absent, so the code reading
 * m_info tests it first.
 */
#include "ui/detail/detail_screen_model.h"

#include "l10n/l10n.h"
#include "services/metadata/detail_logic.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/kit/play_options_model.h"

#include <QQmlEngine>
#include <QVariantMap>
#include <cmath>

namespace velmora {

DetailScreenModel::DetailScreenModel(MediaItem item, RouteContext route, QObject* parent)
    : TitlePageModel(std::move(item), std::move(route), parent)
{
}

void DetailScreenModel::begin() { awaitDetails(); }

QStringList DetailScreenModel::chips() const
{
    // An empty TechInfo stands in when there is none, so resolution() and channels() can be called
    // below without further tests.
    const TechInfo tech = m_info && m_info->tech ? *m_info->tech : TechInfo{};
    // The resolution from the technical information comes first; the tag read from the film's name
    // is only the fallback.
    std::optional<QString> quality = tech.resolution();
    if (!quality)
        quality = qualityTagOf(item().name());
    // The list order is the order of the chips. A runtime of 0 counts as unknown here and gives no
    // chip.
    QList<std::optional<QString>> chips{
        m_info ? m_info->year : std::nullopt,
        m_info && m_info->runtime.value_or(0) > 0 ? std::optional(formatRuntime(*m_info->runtime)) : std::nullopt,
        ratingChip(),
        m_info ? m_info->certification : std::nullopt,
        quality,
        tech.channels(),
        languageName(),
    };
    return presentTexts(chips);
}

QVariantList DetailScreenModel::facts() const
{
    const QString dot = QStringLiteral(" · ");
    return factsForView(shownFacts({
        {velmora::tr(QStringLiteral("Year")), m_info ? m_info->year : std::nullopt},
        {velmora::tr(QStringLiteral("Runtime")), m_info && m_info->runtime ? std::optional(formatRuntime(*m_info->runtime)) : std::nullopt},
        {velmora::tr(QStringLiteral("Genre")), joinedOrNone(genres(), dot)},
        {velmora::tr(QStringLiteral("Country")), m_info ? joinedOrNone(m_info->countries, dot) : std::nullopt},
        {velmora::tr(QStringLiteral("Director")), m_info ? joinedOrNone(m_info->directors, QStringLiteral(", ")) : std::nullopt},
        {velmora::tr(QStringLiteral("Age rating")), m_info ? m_info->certification : std::nullopt},
        {velmora::tr(QStringLiteral("Language")), languageName()},
        {velmora::tr(QStringLiteral("Category")), categoryName()},
    }));
}

QVariantList DetailScreenModel::fileFacts() const
{
    if (!m_info || !m_info->tech)
        return {};
    const TechInfo& t = *m_info->tech;
    // Keeps a missing value missing, so joinPresent() can tell it from a text.
    const auto upper = [](const std::optional<QString>& s) { return s ? std::optional(s->toUpper()) : std::nullopt; };
    const QString dot = QStringLiteral(" · ");
    std::optional<QString> bitrate;
    // Divides by 1000.0, not 1000, to keep the decimal: 4500 gives "4.5 Mb/s".
    if (t.bitrate)
        bitrate = QString::number(*t.bitrate / 1000.0, 'f', 1) + QStringLiteral(" Mb/s");
    return factsForView(shownFacts({
        {velmora::tr(QStringLiteral("Video")), joinPresent({t.resolution(), upper(t.videoCodec)}, dot)},
        {velmora::tr(QStringLiteral("Audio")), joinPresent({upper(t.audioCodec), t.channels(), upper(t.audioLanguage)}, dot)},
        {velmora::tr(QStringLiteral("Bitrate")), bitrate},
        {velmora::tr(QStringLiteral("Container")), upper(t.container)},
    }));
}

const QList<MediaItem>& DetailScreenModel::versions() const
{
    const CatalogPtr shown = app().shown();
    // Compares the catalogue pointer, not its contents, so the search through all movies runs once
    // per catalogue. item() is not part of the test: the cache holds only while the page keeps its
    // film. Callers get a reference to the member, which a later call may refill, so they must not
    // hold it across anything that can change the catalogue.
    if (shown != m_versionsFrom) {
        m_versionsFrom = shown;
        m_versions = versionsOf(item(), shown->movies);
    }
    return m_versions;
}

QVariantList DetailScreenModel::copies() const
{
    QVariantList out;
    // Rows keep the order of versions(), because openCopy() uses the row number as an index into
    // that list.
    for (const MediaItem& copy : versions())
        out.append(QVariantMap{
            {QStringLiteral("title"), qualityTagOf(copy.name()).value_or(velmora::tr(QStringLiteral("Copy")))},
            {QStringLiteral("subtitle"), QString(copy.name() + QStringLiteral("  ·  ") + app().vodCategoryName(copy))},
        });
    return out;
}

// ------------------------------------------------------------------ play buttons

DetailScreenModel::Start DetailScreenModel::mainAction() const
{
    // Without a resume point the main button starts at the beginning and there is no second one.
    // With one, autoResume on gives resume and start over; off gives beginning and resume.
    // secondAction() must stay the counterpart of this choice.
    if (!app().resumeFor(item()))
        return Start::beginning;
    return settings().autoResume() ? Start::resume : Start::beginning;
}

std::optional<DetailScreenModel::Start> DetailScreenModel::secondAction() const
{
    if (!app().resumeFor(item()))
        return std::nullopt;
    return settings().autoResume() ? Start::over : Start::resume;
}

QString DetailScreenModel::mainLabel() const
{
    const std::optional<std::chrono::milliseconds> at = app().resumeFor(item());
    // Whether the film was watched matters only without a resume point; a half-seen film offers
    // resuming or starting from the beginning instead.
    if (!at)
        return velmora::tr(watched() ? QStringLiteral("Watch again") : QStringLiteral("Play"));
    if (settings().autoResume())
        return QStringLiteral("Resume ") + clock(*at);
    return velmora::tr(QStringLiteral("Play from start"));
}

QString DetailScreenModel::mainIcon() const { return QStringLiteral("play_arrow"); }

QString DetailScreenModel::secondLabel() const
{
    const std::optional<Start> second = secondAction();
    if (!second)
        return {};
    if (*second == Start::over)
        return velmora::tr(QStringLiteral("Start over"));
    // The dereference relies on secondAction(): it returns a value only when a resume point
    // exists.
    return QStringLiteral("Resume ") + clock(*app().resumeFor(item()));
}

QString DetailScreenModel::secondIcon() const
{
    // Without a second action the comparison is false and the icon is "history"; secondLabel() is
    // empty in that case.
    const std::optional<Start> second = secondAction();
    return second == Start::over ? QStringLiteral("replay") : QStringLiteral("history");
}

void DetailScreenModel::playMain() { run(mainAction()); }

void DetailScreenModel::playSecond()
{
    if (const std::optional<Start> second = secondAction())
        run(*second);
}

void DetailScreenModel::run(Start start)
{
    switch (start) {
    case Start::beginning:
        // The saved position is not forgotten here, unlike in the start over case. With autoResume
        // off this is "Play from start", and the resume point is still there when playback begins.
        play(item(), std::nullopt, std::nullopt);
        return;
    case Start::resume:
        // The position is read at the press, not taken from the label, so it is the latest one
        // saved.
        play(item(), std::nullopt, app().resumeFor(item()));
        return;
    case Start::over:
        // Saved and announced at once, so every list showing the film's progress follows.
        app().forgetPosition(item().key());
        play(item(), std::nullopt, std::nullopt);
        return;
    }
}

void DetailScreenModel::play(const MediaItem& film, const std::optional<PlayChoices>& choices,
                             std::optional<std::chrono::milliseconds> at)
{
    playMedia(route(), film, at, choices);
}

PlayOptionsModel* DetailScreenModel::playOptions()
{
    // deleteLater() rather than delete, since the call may come from QML code still using the old
    // sheet. m_sheet is a QPointer, so a sheet already gone reads as null.
    if (m_sheet)
        m_sheet->deleteLater();
    PlayOptions options(item(), app().resumeFor(item()), versions(), settings().speed());
    // The callback captures this page. The sheet is its child and is destroyed with it at the
    // latest.
    m_sheet = new PlayOptionsModel(std::move(options), [this](const PlayRequest& r) { onRequest(r); }, this);
    // The QML engine can take ownership of an object returned by an invokable method and collect
    // it; this keeps the sheet's lifetime with C++.
    QQmlEngine::setObjectOwnership(m_sheet, QQmlEngine::CppOwnership);
    return m_sheet;
}

void DetailScreenModel::onRequest(const PlayRequest& request)
{
    // The sheet can still send a request after the page was closed; nothing may start then.
    if (isClosed())
        return;
    // A copy started from its beginning forgets where it was left.
    if (!request.resumeAt)
        app().forgetPosition(request.item.key());
    // The requested item may be another copy of the film, so both the forgotten position and the
    // playback go by request.item, not item().
    play(request.item, request.choices, request.resumeAt);
}

bool DetailScreenModel::watched() const { return app().isWatched(item()); }

void DetailScreenModel::toggleWatched() { app().setWatched({item()}, !watched()); }

QString DetailScreenModel::remaining() const
{
    const std::optional<std::chrono::milliseconds> at = app().resumeFor(item());
    if (!at)
        return {};
    const qint64* saved = app().durations().find(item().key());
    // An unknown duration counts as 0, which makes the minutes zero or negative and the text
    // empty.
    const qint64 duration = saved ? *saved : 0;
    // Whole minutes, rounded down: 7,200,000 ms long and stopped at 3,660,000 leaves 3,540,000, so
    // 59 and "59 min left". Stopped at 3,300,000 it leaves 65 minutes and goes through
    // formatRuntime(). Less than a minute gives 0 and no text.
    const qint64 minutes = (duration - at->count()) / 60'000;
    if (minutes <= 0)
        return {};
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min left");
    return formatRuntime(int(minutes)) + QStringLiteral(" left");
}

double DetailScreenModel::progress() const { return app().progressOf(item()).value_or(-1.0); }

void DetailScreenModel::openCopy(int index)
{
    const QList<MediaItem> list = versions();  // a copy: opening may change the catalogue
    // The index was taken from an earlier copies() and the list may have been rebuilt since, so
    // one out of range is ignored.
    if (index >= 0 && index < list.size())
        openItem(route(), list[index]);
}

}  // namespace velmora
