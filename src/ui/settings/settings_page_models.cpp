/*
 * Gathers what the reminders, network and about pages show and carries out their actions. The
 * models keep no settings of their own: they read and write the AppState and SettingsState objects
 * the view assigns, and actions that need one do nothing while it is not set. The connection test
 * is a coroutine that reports back later through testChanged. Free functions build the longer
 * texts, and the diagnostics report is put together afresh on each call.
 */
#include "ui/settings/settings_page_models.h"

#include "l10n/l10n.h"
#include "models/ui_layout.h"
#include "services/diagnostics/crash_guard.h"
#include "services/diagnostics/perf_log.h"
#include "services/guide/reminders.h"
#include "services/guide/time_format.h"
#include "services/library/countries.h"
#include "services/library/shown_library.h"
#include "services/provider/http_client.h"
#include "services/provider/provider_url.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/detail/details_kit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#ifndef VELMORA_VERSION
// Used when the build defines no version. Both macros must be quoted string literals, since
// versionText() puts them inside QStringLiteral; with both fallbacks it gives "0.0.0 (build 1)".
#define VELMORA_VERSION "0.0.0"
#endif
#ifndef VELMORA_BUILD_NUMBER
#define VELMORA_BUILD_NUMBER "1"
#endif

namespace velmora {

namespace {

const QString kSite = QStringLiteral("https://velmora.app/");
const QString kTmdbKeyPage = QStringLiteral("https://www.themoviedb.org/settings/api");

QString trimmed(const QString& text) { return text.trimmed(); }

}  // namespace

// Both times become local dates first, so a start kept in UTC is compared with the user's own
// calendar day. The day decides, not the distance: at 23:50 a reminder for 00:10 already gets the
// day/month form, unpadded, such as "5/3 " for 5 March.
QString reminderWhen(const QDateTime& start, const QDateTime& now, bool use24h)
{
    const QDate day = start.toLocalTime().date();
    if (day == now.toLocalTime().date())
        return QStringLiteral("Today ") + fmtTime(start, use24h);
    return QStringLiteral("%1/%2 ").arg(day.day()).arg(day.month()) + fmtTime(start, use24h);
}

// These texts are stored as the setting itself, and userAgentChoice() recognises a preset by
// comparing against them. Changing one here makes a value saved earlier show up as "custom". An
// unknown key gives an empty text, which is how choosePreset() returns to the default.
QString userAgentPreset(const QString& key)
{
    if (key == QLatin1String("VLC"))
        return QStringLiteral("VLC/3.0.20 LibVLC/3.0.20");
    if (key == QLatin1String("Chrome"))
        return QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                              "Chrome/124.0.0.0 Safari/537.36");
    return {};
}

QString userAgentChoice(const QString& userAgent)
{
    if (userAgent.isEmpty())
        return {};
    for (const QString& key : {QStringLiteral("VLC"), QStringLiteral("Chrome")})
        if (userAgentPreset(key) == userAgent)
            return key;
    return QStringLiteral("custom");
}

QString diagnosticsText(const AppState& app, const SettingsState& settings)
{
    QStringList lines;
    lines << QStringLiteral("Velmora ") + AboutPageModel::versionText();
    lines << QStringLiteral("Platform: windows");
    QString source = QStringLiteral("none");
    if (const auto& current = app.current()) {
        source = sourceTypeName(current->type).toLower();
        if (app.client())
            source += QStringLiteral(" (Xtream API)");
    }
    lines << QStringLiteral("Source: ") + source;
    const CatalogPtr catalog = app.catalog();
    const Catalog empty;
    // Without a loaded catalog an empty one takes its place, so the counts below come out as 0 and
    // the category loops need no null checks.
    const Catalog& c = catalog ? *catalog : empty;
    lines << QStringLiteral("Library: %1 channels, %2 movies, %3 series").arg(c.live.size()).arg(c.movies.size()).arg(c.series.size());
    lines << QStringLiteral("Layout: ") + UiLayout::fromKey(settings.value(QStringLiteral("layout")).toString()).name()
                 + QStringLiteral(", TV mode ") + (settings.isTv() ? u"on" : u"off") + QStringLiteral(", video output ")
                 + settings.value(QStringLiteral("videoOutput")).toString() + QStringLiteral(", live pictures ")
                 + (settings.livePreview() ? u"on" : u"off");
    lines << QStringLiteral("Cast: available (experimental)");

    const QList<CountryGroup> groups = groupByCountry(c);
    QString countries = QStringLiteral("Countries found: %1").arg(groups.size());
    if (!groups.isEmpty()) {
        QStringList parts;
        // The count covers every group while the list stops at eight: 20 groups give "Countries
        // found: 20" and eight pairs of code and channel count. A group without a country keeps
        // its count, with an empty code.
        for (const CountryGroup& g : groups.mid(0, 8))
            parts << QStringLiteral("%1 %2").arg(g.country ? g.country->code : QString()).arg(g.channels.size());
        countries += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + u')';
    }
    lines << countries;

    QStringList noCountry;
    for (const Category& cat : c.liveCategories)
        if (!countryOf(cat.name))
            noCountry << cat.name;
    QString unknown = QStringLiteral("Live categories with no country: %1").arg(noCountry.size());
    if (!noCountry.isEmpty())
        unknown += QStringLiteral(" (") + noCountry.mid(0, 12).join(QStringLiteral(" | ")) + u')';
    lines << unknown;

    QStringList kids;
    // The three lists are pooled, so a name found among both the live and the movie categories
    // counts twice. A name that passes both the kids and the adult test is left out.
    for (const QList<Category>* list : {&c.liveCategories, &c.movieCategories, &c.seriesCategories})
        for (const Category& cat : *list)
            if (isKidsCategory(cat.name) && !isAdultCategory(cat.name))
                kids << cat.name;
    QString kidsLine = QStringLiteral("Kids categories matched: %1").arg(kids.size());
    if (!kids.isEmpty())
        kidsLine += QStringLiteral(" (") + kids.mid(0, 8).join(QStringLiteral(" | ")) + u')';
    lines << kidsLine;

    QString guide = app.hasGuideSource() ? QStringLiteral("Guide: available") : QStringLiteral("Guide: none");
    if (app.guideError())
        guide += QStringLiteral(" (error: ") + redactUrls(*app.guideError()) + u')';
    lines << guide;

    lines << QStringLiteral("Performance:");
    for (const QString& line : PerfLog::report())
        lines << QStringLiteral("  ") + redactUrls(line);

    Json map = settings.toMap();
    map.erase("shaderCustom");
    // Every other setting goes in, the companion's address and the user agent too; a login or key typed into
    // an address is cut out as in the logs.
    lines << QStringLiteral("Settings: ") + redactSecrets(redactUrls(toJsonText(map)));
    return lines.join(u'\n');
}

// ---------------------------------------------------------------- reminders

RemindersPageModel::RemindersPageModel(QObject* parent) : QObject(parent) {}

QObject* RemindersPageModel::appObject() const { return m_app; }

void RemindersPageModel::setAppObject(QObject* app)
{
    // The old state is cut off before the pointer changes; otherwise it would go on triggering
    // this page, and setting the same object twice would emit changed twice per change. An object
    // of another type casts to null, which leaves the page detached and its list empty.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = qobject_cast<AppState*>(app);
    if (m_app)
        connect(m_app, &AppState::changed, this, &RemindersPageModel::changed);
    Q_EMIT changed();
}

QObject* RemindersPageModel::settingsObject() const { return m_settings; }

void RemindersPageModel::setSettingsObject(QObject* settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = qobject_cast<SettingsState*>(settings);
    if (m_settings)
        connect(m_settings, &SettingsState::changed, this, &RemindersPageModel::changed);
    Q_EMIT changed();
}

QVariantList RemindersPageModel::reminders() const
{
    QVariantList out;
    if (!m_app)
        return out;
    const bool use24h = m_settings && m_settings->use24h();
    const QDateTime now = QDateTime::currentDateTime();
    for (const Reminder& r : m_app->reminders())
        out << QVariantMap{{QStringLiteral("title"), QVariant(r.title)},
                           {QStringLiteral("line"), QVariant(r.name + QStringLiteral("  ·  ") + reminderWhen(r.start(), now, use24h))}};
    return out;
}

bool RemindersPageModel::systemNotifications() const { return m_app && m_app->notifier().systemNotifications(); }

void RemindersPageModel::remove(int index)
{
    // The index counts in the order of m_app->reminders(), which reminders() keeps row for row.
    // The list may have shrunk since the view drew it, so an index out of range is ignored.
    if (!m_app || index < 0 || index >= m_app->reminders().size())
        return;
    m_app->removeReminder(m_app->reminders().at(index));
}

void RemindersPageModel::setLead(int minutes)
{
    if (!m_settings || !m_app)
        return;
    m_settings->setValue(QStringLiteral("reminderLead"), minutes);
    m_app->rescheduleReminders();
}

// ---------------------------------------------------------------- network

NetworkPageModel::NetworkPageModel(QObject* parent) : QObject(parent) {}

QObject* NetworkPageModel::appObject() const { return m_app; }

void NetworkPageModel::setAppObject(QObject* app)
{
    // No connection to the app is needed: apart from the getter only startTest() reads m_app, at
    // the moment of the call.
    m_app = qobject_cast<AppState*>(app);
    Q_EMIT changed();
}

QObject* NetworkPageModel::settingsObject() const { return m_settings; }

void NetworkPageModel::setSettingsObject(QObject* settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = qobject_cast<SettingsState*>(settings);
    if (m_settings)
        connect(m_settings, &SettingsState::changed, this, &NetworkPageModel::changed);
    Q_EMIT changed();
}

QString NetworkPageModel::userAgent() const { return m_settings ? m_settings->userAgent() : QString(); }
QString NetworkPageModel::uaChoice() const { return userAgentChoice(userAgent()); }
bool NetworkPageModel::hasTmdbKey() const { return m_settings && !m_settings->tmdbKey().isEmpty(); }
bool NetworkPageModel::hasOsKey() const { return m_settings && !m_settings->osKey().isEmpty(); }
QString NetworkPageModel::osUser() const { return m_settings ? m_settings->osUser() : QString(); }

void NetworkPageModel::choosePreset(const QString& key)
{
    if (m_settings)
        m_settings->setValue(QStringLiteral("userAgent"), userAgentPreset(key));
}

void NetworkPageModel::setCustomUserAgent(const QString& text)
{
    // Header values with line breaks would split the request; they are taken out.
    QString ua = trimmed(text);
    ua.remove(u'\r');
    ua.remove(u'\n');
    if (m_settings)
        m_settings->setValue(QStringLiteral("userAgent"), ua);
}

QString NetworkPageModel::customStart() const { return uaChoice() == QLatin1String("custom") ? userAgent() : QString(); }

void NetworkPageModel::setTmdbKey(const QString& key, bool keepWhenEmpty)
{
    const QString k = trimmed(key);
    if (!m_settings || (k.isEmpty() && keepWhenEmpty))
        return;
    m_settings->setValue(QStringLiteral("tmdbKey"), k);
}

void NetworkPageModel::removeTmdbKey()
{
    if (m_settings)
        m_settings->setValue(QStringLiteral("tmdbKey"), QString());
}

void NetworkPageModel::setOpenSubtitles(const QString& key, const QString& user, const QString& password)
{
    if (!m_settings)
        return;
    if (!trimmed(key).isEmpty())
        m_settings->setValue(QStringLiteral("osKey"), trimmed(key));
    // The view can show the user name, so an empty field here clears the stored one. The key is
    // never shown, so an empty key field means unchanged. The password is tested untrimmed: one
    // made of spaces is stored.
    m_settings->setValue(QStringLiteral("osUser"), trimmed(user));
    if (!password.isEmpty())
        m_settings->setValue(QStringLiteral("osPass"), password);
}

void NetworkPageModel::removeOpenSubtitles()
{
    if (!m_settings)
        return;
    // This is the way to clear the key and password, because setOpenSubtitles() takes their empty
    // fields as unchanged.
    for (const char* key : {"osKey", "osUser", "osPass"})
        m_settings->setValue(QString::fromLatin1(key), QString());
}

namespace {

// Runs the test and hands the text to `done`. The parameters are taken by value because the
// coroutine can outlive the call that started it, and references could dangle after the first
// suspension. The QPointer turns null if the page is destroyed while the test waits, and the
// result is then dropped. A standard exception becomes the report text, so the page still leaves
// its testing state.
QCoro::Task<> runTest(QPointer<NetworkPageModel> model, QUrl url, int run, std::function<void(NetworkPageModel*, QString)> done)
{
    QString report;
    try {
        report = co_await diagnoseConnection(url, appHttp());
    } catch (const std::exception& e) {
        report = QStringLiteral("The test could not run: ") + redactUrls(QString::fromUtf8(e.what()));
    }
    if (model)
        done(model, report);
    Q_UNUSED(run);
}

}  // namespace

bool NetworkPageModel::startTest()
{
    if (!m_app || !m_app->current())
        return false;
    // The url may hold several lines; the first non-empty one is tested, so "a\nb" gives "a". With
    // no such line value(0) yields an empty text, which the check below refuses.
    const QString address = m_app->current()->url.split(u'\n', Qt::SkipEmptyParts).value(0).trimmed();
    const QUrl url = QUrl::fromUserInput(address);
    if (address.isEmpty() || url.host().isEmpty())
        return false;
    // Each start takes a new number, and a result whose number is no longer current is ignored. If
    // run 1 is still waiting when run 2 starts, run 1's callback finds m_testRun at 2 and returns,
    // leaving `testing` true until run 2 reports.
    const int run = ++m_testRun;
    // Set before runTest(), which runs at once up to its first suspension: a test that finished
    // straight away would otherwise have its result overwritten.
    m_testing = true;
    m_report.clear();
    Q_EMIT testChanged();
    runTest(this, url, run, [run](NetworkPageModel* model, QString report) {
        if (model->m_testRun != run)
            return;
        model->m_testing = false;
        model->m_report = std::move(report);
        Q_EMIT model->testChanged();
    });
    return true;
}

void NetworkPageModel::openTmdbKeyPage() const { DetailsKit::openExternal(QUrl(kTmdbKeyPage)); }

// ---------------------------------------------------------------- about

AboutPageModel::AboutPageModel(QObject* parent) : QObject(parent) {}

QObject* AboutPageModel::appObject() const { return m_app; }

void AboutPageModel::setAppObject(QObject* app)
{
    m_app = qobject_cast<AppState*>(app);
    Q_EMIT changed();
}

QObject* AboutPageModel::settingsObject() const { return m_settings; }

void AboutPageModel::setSettingsObject(QObject* settings)
{
    m_settings = qobject_cast<SettingsState*>(settings);
    Q_EMIT changed();
}

QString AboutPageModel::versionText()
{
    return QStringLiteral(VELMORA_VERSION) + QStringLiteral(" (build ") + QStringLiteral(VELMORA_BUILD_NUMBER) + u')';
}

QString AboutPageModel::playbackLog() const
{
    const QString log = CrashGuard::lastLog();
    return log.trimmed().isEmpty() ? QString() : redactUrls(log);
}

QString AboutPageModel::diagnostics() const
{
    if (!m_app || !m_settings)
        return {};
    return diagnosticsText(*m_app, *m_settings);
}

void AboutPageModel::copy(const QString& text) const { QGuiApplication::clipboard()->setText(text); }

void AboutPageModel::openSite(const QString& which) const
{
    // Any value other than "downloads" opens the home page. The path is appended directly, so
    // kSite has to keep its closing slash.
    DetailsKit::openExternal(QUrl(which == QLatin1String("downloads") ? kSite + QStringLiteral("downloads/") : kSite));
}

QVariantList AboutPageModel::licences()
{
    QFile index(QStringLiteral(":/licences/index.txt"));
    if (!index.open(QIODevice::ReadOnly))
        return {};
    // Libraries of one source package (Qt's modules) share one text: it is shown once, naming them all.
    QList<QVariantMap> out;
    // Maps a licence text to its position in `out`. A position stays valid when `out` grows, where
    // a pointer to an entry might not.
    QHash<QString, qsizetype> byText;
    for (const QByteArray& line : index.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // Skips lines without a tab (-1), such as the empty piece after a final line break, and
        // lines with no package name before the tab (0).
        if (tab <= 0)
            continue;
        const QString package = QString::fromUtf8(line.left(tab));
        const QString name = QString::fromUtf8(line.mid(tab + 1));
        QFile file(QStringLiteral(":/licences/") + package + QStringLiteral(".txt"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (const auto seen = byText.constFind(text); seen != byText.cend()) {
            QVariantMap& entry = out[*seen];
            entry[QStringLiteral("names")] = QString(entry[QStringLiteral("names")].toString() + QStringLiteral(", ") + name);
            entry[QStringLiteral("packages")] = entry[QStringLiteral("packages")].toStringList() << package;
            continue;
        }
        byText.insert(text, out.size());
        out << QVariantMap{{QStringLiteral("names"), name},
                           {QStringLiteral("packages"), QStringList{package}},
                           {QStringLiteral("text"), text}};
    }
    QVariantList list;
    for (const QVariantMap& entry : out)
        list << entry;
    return list;
}

}  // namespace velmora
