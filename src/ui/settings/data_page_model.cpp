/*
 * Copies a backup of the application state and settings to the clipboard, and restores one in two
 * steps. inspectClipboard checks the text and keeps the result pending with a summary to show;
 * restore consumes it and starts applyBackup, which imports the application half before the
 * settings half. Outcomes reach the view through the message signal. The state objects are set
 * from outside and may be absent, so the methods that use them test for null.
 */
#include "ui/settings/data_page_model.h"

#include "l10n/l10n.h"
#include "models/shader_def.h"
#include "models/source.h"
#include "platform/errors.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/frame/net_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace velmora {

namespace {

BackupCheck failed(const QString& why)
{
    BackupCheck check;
    check.error = why;
    return check;
}

// A source address from a backup: empty, or an http or https address (a playlist may list several, one a
// line). Anything else (a local file, another scheme) could make the program read what it should not.
bool usableAddress(const QString& url)
{
    // Trimming also removes the carriage return of Windows line endings. One bad line refuses the
    // whole list, even when the others are web addresses.
    const QStringList lines = url.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QUrl parsed(trimmed);
        const QString scheme = parsed.scheme().toLower();
        // The scheme alone is not enough: text such as "http:list" names no host and is refused.
        if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            || parsed.host().isEmpty())
            return false;
    }
    return true;
}

// The parameters are taken by value, since references could dangle once the coroutine is
// suspended, and the QPointers turn null if their objects are deleted meanwhile. Nothing awaits
// the task, so exceptions are caught here and become a message.
QCoro::Task<> applyBackup(QPointer<DataPageModel> model, QPointer<AppState> app, QPointer<SettingsState> settings,
                          BackupCheck check)
{
    const QString invalid = velmora::tr(QStringLiteral("The clipboard does not hold a valid backup"));
    try {
        if (!app || !settings)
            co_return;
        // The application state checks its whole half before it changes anything; the settings half was
        // checked with the rest, so a failure here leaves both untouched.
        co_await app->importData(check.app);
        // The halves are restored in order: a valid "app" half stays merged when the "settings" half is not.
        if (check.settingsError) {
            if (model)
                Q_EMIT model->message(invalid);
            co_return;
        }
        // Tested again because the settings object may have been deleted during the await.
        if (!settings)
            co_return;
        settings->applyMap(check.settings);
        settings->applyShaderMap(check.settings);
    } catch (...) {
        if (model)
            Q_EMIT model->message(invalid);
        co_return;
    }
    if (model)
        Q_EMIT model->message(QStringLiteral("Backup restored"));
}

}  // namespace

BackupCheck checkBackup(const QString& text)
{
    const QString invalid = QStringLiteral("not a backup");
    // The first test is cheap and spares a huge text the conversion, as UTF-8 never has fewer
    // bytes than the text has UTF-16 units. The second is still needed: a text of "é" alone takes
    // two bytes for each unit.
    if (text.size() > maxBackupBytes || text.toUtf8().size() > maxBackupBytes)
        return failed(QStringLiteral("too large"));
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed || !parsed->is_object())
        return failed(invalid);
    const auto app = parsed->find("app");
    if (app == parsed->end() || !app->is_object())
        return failed(invalid);

    // From here a fault in the "app" half refuses the whole backup, while one in the "settings"
    // half sets only settingsError and keeps the "app" half.
    BackupCheck check;
    check.app = *app;

    // The application state's half, read as the import will read it.
    try {
        AppState::checkImport(*app);
    } catch (...) {
        return failed(invalid);
    }

    // The sources: only web addresses.
    if (const auto sources = app->find("sources"); sources != app->end()) {
        // A missing list is accepted; one of the wrong kind is not.
        if (!sources->is_array())
            return failed(invalid);
        for (const Json& element : *sources) {
            try {
                const Source source = Source::fromJson(element);
                if (!usableAddress(source.url))
                    return failed(QStringLiteral("a source address that is not http or https"));
                check.sourceNames << source.name;
            } catch (...) {
                return failed(invalid);
            }
        }
    }
    if (const auto collections = app->find("collections"); collections != app->end()) {
        if (!collections->is_object())
            return failed(invalid);
        // The summary needs only the names, which are the keys; the contents are not looked at
        // here.
        for (auto it = collections->begin(); it != collections->end(); ++it)
            check.collectionNames << QString::fromStdString(it.key());
    }

    const auto settings = parsed->find("settings");
    if (settings == parsed->end() || !settings->is_object()) {
        // Kept apart from error, so that applyBackup can still import the "app" half before it
        // reports the failure.
        check.settingsError = invalid;
        return check;
    }
    check.settings = *settings;

    // The shader lists: of the right kind, every custom shader readable; custom ones arrive turned off.
    auto list = [&](const char* name) -> std::optional<Json> {
        // Absent and null both count as an empty list. Only another kind of value gives nullopt:
        // "shaderOrder" set to null passes, set to a string it fails the settings half.
        const auto it = settings->find(name);
        if (it == settings->end() || it->is_null())
            return Json::array();
        if (!it->is_array())
            return std::nullopt;
        return *it;
    };
    const std::optional<Json> custom = list("shaderCustom");
    const std::optional<Json> enabled = list("shaderEnabled");
    // Drops the settings and the shader names gathered so far, so that no half-read shader list
    // reaches the summary or the restore. The sources and collections stay.
    const auto settingsFailed = [&check, &invalid] {
        check.settingsError = invalid;
        check.settings = Json::object();
        check.shaderNames.clear();
        return check;
    };
    // Of "shaderOrder" only the kind is tested; its entries pass on unread.
    if (!custom || !enabled || !list("shaderOrder"))
        return settingsFailed();
    QStringList customIds;
    for (const Json& element : *custom) {
        try {
            const ShaderDef def = ShaderDef::fromJson(element);
            customIds << def.id;
            check.shaderNames << def.name;
        } catch (...) {
            return settingsFailed();
        }
    }
    // With custom ids a and b, an enabled list of a and x becomes just x: ids that belong to no
    // custom shader of this backup keep their place.
    Json keptEnabled = Json::array();
    for (const Json& id : *enabled)
        if (!customIds.contains(jsonTextForm(id)))
            keptEnabled.push_back(id);
    // Written even when the backup had no such list, so checked settings hold an array under this
    // key.
    check.settings["shaderEnabled"] = keptEnabled;
    return check;
}

QString backupText(const AppState& app, const SettingsState& settings)
{
    // checkBackup looks up these two keys, so both functions must change together.
    Json backup = Json::object();
    backup["app"] = app.exportData();
    backup["settings"] = settings.toMap();
    return toJsonText(backup);
}

DataPageModel::DataPageModel(QObject* parent) : QObject(parent) {}

QObject* DataPageModel::appObject() const { return m_app; }

void DataPageModel::setAppObject(QObject* app)
{
    // Without this the old object would go on triggering changed(), and setting the same object
    // twice would connect it twice.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    // An object of another type becomes null, and the counts then read 0.
    m_app = qobject_cast<AppState*>(app);
    if (m_app)
        connect(m_app, &AppState::changed, this, &DataPageModel::changed);
    Q_EMIT changed();
}

QObject* DataPageModel::settingsObject() const { return m_settings; }

void DataPageModel::setSettingsObject(QObject* settings)
{
    // No signal of the settings is followed, as the counts come from the application state.
    m_settings = qobject_cast<SettingsState*>(settings);
    Q_EMIT changed();
}

// Counted as the clearing clears: the current source's entries.
int DataPageModel::recentCount() const { return m_app ? m_app->currentSourceCount(AppState::PersonalList::recents) : 0; }
int DataPageModel::positionCount() const
{
    return m_app ? m_app->currentSourceCount(AppState::PersonalList::positions) : 0;
}
int DataPageModel::favoriteCount() const
{
    return m_app ? m_app->currentSourceCount(AppState::PersonalList::favorites) : 0;
}

void DataPageModel::copyBackup()
{
    // Both halves are needed: checkBackup refuses a text without "app" and marks one without
    // "settings" as faulty.
    if (!m_app || !m_settings)
        return;
    QGuiApplication::clipboard()->setText(backupText(*m_app, *m_settings));
    Q_EMIT message(QStringLiteral("Backup copied"));
}

bool DataPageModel::inspectClipboard()
{
    BackupCheck check = checkBackup(QGuiApplication::clipboard()->text());
    if (!check.ok()) {
        // An earlier pending backup goes too, or restore() could apply one that is no longer on
        // the clipboard or in the summary.
        m_pending.reset();
        m_summary.clear();
        Q_EMIT pendingChanged();
        Q_EMIT message(velmora::tr(QStringLiteral("The clipboard does not hold a valid backup")));
        return false;
    }
    // Names come from outside: the view shows them as plain text.
    QStringList lines;
    // Ten sources give the label, then "10 (", the first eight names and ", …)"; no sources give
    // the label and "0".
    auto line = [&](const QString& label, const QStringList& names) {
        lines << label + QStringLiteral(": ")
                     + (names.isEmpty() ? QStringLiteral("0") : QString::number(names.size()) + QStringLiteral(" (")
                                                                    + names.mid(0, 8).join(QStringLiteral(", "))
                                                                    + (names.size() > 8 ? QStringLiteral(", …") : QString())
                                                                    + u')');
    };
    line(velmora::tr(QStringLiteral("Sources")), check.sourceNames);
    line(velmora::tr(QStringLiteral("Collections")), check.collectionNames);
    line(velmora::tr(QStringLiteral("Shaders")), check.shaderNames);
    m_summary = lines.join(u'\n');
    // Moved only now, because the summary lines above read the names from check.
    m_pending = std::move(check);
    Q_EMIT pendingChanged();
    return true;
}

void DataPageModel::restore()
{
    if (!m_pending)
        return;
    BackupCheck check = std::move(*m_pending);
    // Reset before the restore starts, so a second call during the import finds nothing pending.
    m_pending.reset();
    applyBackup(this, m_app, m_settings, std::move(check));
}

void DataPageModel::resetSettings()
{
    if (m_settings)
        m_settings->resetAll();
}

void DataPageModel::clearImageCache()
{
    // Needs neither state object, so it works before they are set.
    NetImageStore::instance()->clear();
    Q_EMIT message(QStringLiteral("Image cache cleared"));
}

}  // namespace velmora
