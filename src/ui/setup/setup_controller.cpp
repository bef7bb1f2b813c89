/*
 * Holds the setup form and turns it into a source to save or a connection to test. planConnect()
 * and connectionTestUrl() do the reading of the typed text without touching any state; the
 * controller applies their result, reports problems through message() and hands sources to
 * AppState. Saved sources are not cached but read from AppState on each call. The connection test
 * runs as a coroutine, and a generation number ties its report to the latest test started.
 */
#include "ui/setup/setup_controller.h"

#include "l10n/l10n.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "services/provider/http_client.h"
#include "services/provider/provider_url.h"
#include "services/provider/source_address.h"
#include "state/app_state.h"
#include "state/sync_state.h"

#include <QVariantMap>

namespace velmora {

ConnectPlan planConnect(const ConnectForm& form, const QString& fallbackName)
{
    ConnectPlan plan;
    QString address = trimText(form.address);
    QString user = trimText(form.user);
    // A password may begin or end with blanks: it is used exactly as typed.
    QString password = form.password;
    if (form.type == SourceType::xtream) {
        // Split for Xtream only: for a playlist, the same link is itself the address to load and
        // stays whole. Typed fields win, so a typed user "u1" is kept against "u2" in the link,
        // while an empty field takes the link's value.
        if (const auto login = parseProviderLink(address)) {
            address = login->base;
            if (user.isEmpty())
                user = login->username;
            if (password.isEmpty())
                password = login->password;
            plan.splitLink = true;
        }
    }
    QString name = trimText(form.name);
    if (name.isEmpty())
        name = fallbackName;
    plan.source = Source{name, form.type, address, user, password};
    // Checks the address as it will be saved, after any split. The plan carries its source even
    // when there is a problem, so the caller must look at the problem before adding it.
    plan.problem = sourceAddressProblem(form.type, address);
    return plan;
}

std::optional<QUrl> connectionTestUrl(SourceType type, const QString& addressField)
{
    QString address = trimText(addressField);
    if (type == SourceType::xtream) {
        if (const auto login = parseProviderLink(address))
            address = login->base;
    } else {
        // Trimmed again because the first line can end in blanks of its own once it is cut off.
        address = trimText(address.section(u'\n', 0, 0));
    }
    if (address.isEmpty())
        return std::nullopt;
    // Without a scheme, "host:8080" would be parsed with "host" as its scheme. With the prefix,
    // the host is "host" and the port 8080.
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    const QUrl url(address, QUrl::TolerantMode);
    // An address can be valid and still have no host, as one for a local file does; there is no
    // server to test then.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

namespace {

// Runs one connection check; the controller may be gone when it ends.
QCoro::Task<> runCheck(QPointer<SetupController> controller, QUrl url, HttpClient* client, int generation,
                       std::function<void(SetupController*, int, QString)> done)
{
    QString report;
    // An error becomes the report instead of leaving the coroutine; otherwise finishTest() would
    // not be called and the dialog would keep showing a running check.
    try {
        // The URL is a copy held by the coroutine, but the client is a plain pointer and has to
        // outlive the check.
        report = co_await diagnoseConnection(url, *client);
    } catch (const std::exception& e) {
        // The error may quote the address, and with it a login: only its server part is shown.
        report = QStringLiteral("The check failed: ") + redactUrls(errorText(e));
    }
    if (controller)
        done(controller.data(), generation, report);
}

}  // namespace

SetupController::SetupController(QObject* parent) : QObject(parent)
{
    m_form.type = SourceType::xtream;
    // Translated once, when the screen's state is made.
    m_form.name = velmora::tr(QStringLiteral("My Provider"));
}

SetupController::~SetupController() = default;

QObject* SetupController::appObject() const { return m_app.data(); }
QObject* SetupController::syncObject() const { return m_sync.data(); }
void SetupController::setAppObject(QObject* app) { setApp(qobject_cast<AppState*>(app)); }
void SetupController::setSyncObject(QObject* sync) { setSync(qobject_cast<SyncState*>(sync)); }

void SetupController::setApp(AppState* app)
{
    // Setting the same object again changes nothing, so the connection below is made once per
    // object. The old object is disconnected before the pointer moves on, or its changes would
    // still refresh this screen.
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (app)
        connect(app, &AppState::changed, this, &SetupController::stateChanged);
    Q_EMIT stateChanged();
}

void SetupController::setSync(SyncState* sync)
{
    if (m_sync == sync)
        return;
    if (m_sync)
        disconnect(m_sync, nullptr, this, nullptr);
    m_sync = sync;
    if (sync)
        connect(sync, &SyncState::changedSignal, this, &SetupController::stateChanged);
    Q_EMIT stateChanged();
}

QString SetupController::sourceTypeName() const { return velmora::sourceTypeName(m_form.type); }

void SetupController::setSourceTypeName(const QString& name)
{
    // An unknown name leaves the form as it is, so the type is one of the two offered at all
    // times.
    const auto type = sourceTypeFromName(name);
    // The form offers the two kinds a user types in; the demo is its own action.
    if (!type || *type == SourceType::demo || *type == m_form.type)
        return;
    m_form.type = *type;
    Q_EMIT formChanged();
}

// Defines one setter per text field; `field` is the member's name in ConnectForm. The comparison
// stops the loop that would arise when an input bound both ways writes back the text it was just
// given.
#define VELMORA_FORM_SETTER(setter, field)     \
    void SetupController::setter(const QString& v) \
    {                                          \
        if (m_form.field == v)                 \
            return;                            \
        m_form.field = v;                      \
        Q_EMIT formChanged();                  \
    }
VELMORA_FORM_SETTER(setName, name)
VELMORA_FORM_SETTER(setAddress, address)
VELMORA_FORM_SETTER(setUser, user)
VELMORA_FORM_SETTER(setPassword, password)
#undef VELMORA_FORM_SETTER

QString SetupController::addressLabel() const
{
    return xtream() ? QStringLiteral("Server URL (http://host:port)") : QStringLiteral("Playlist URL (.m3u)");
}

QVariantList SetupController::sources() const
{
    QVariantList out;
    if (!m_app)
        return out;
    for (const Source& s : m_app->sources()) {
        QVariantMap row;
        row.insert(QStringLiteral("name"), s.name);
        row.insert(QStringLiteral("typeName"), velmora::sourceTypeName(s.type));
        row.insert(QStringLiteral("needsPassword"), m_app->sourceNeedsPassword(s));
        out.append(row);
    }
    return out;
}

// Without a sync object the user counts as not signed in, so the offer is shown.
bool SetupController::offerSyncAccount() const { return !m_sync || !m_sync->signedIn(); }

// Returns a copy, which stays valid when the action that follows changes the saved list.
std::optional<Source> SetupController::savedSource(const QString& name) const
{
    if (!m_app)
        return std::nullopt;
    for (const Source& s : m_app->sources())
        if (s.name == name)
            return s;
    return std::nullopt;
}

void SetupController::connectSource()
{
    // The plan is made once from the form as it stands, so rewriting the fields below does not
    // affect what is checked and added.
    const ConnectPlan plan = planConnect(m_form, velmora::tr(QStringLiteral("Source")));
    // Done before the problem is looked at, so the split parts are visible even when the source is
    // refused. The fields are written directly, not through the setters, so one formChanged()
    // covers all three.
    if (plan.splitLink) {
        // The user sees the link split into its parts.
        m_form.address = plan.source.url;
        m_form.user = plan.source.user;
        m_form.password = plan.source.pass;
        Q_EMIT formChanged();
    }
    if (plan.problem) {
        Q_EMIT message(*plan.problem);
        return;
    }
    // Another saved source of that name keeps its name and its personal data.
    if (m_app && m_app->sourceNameTaken(plan.source)) {
        Q_EMIT message(velmora::tr(QStringLiteral("Another source is already saved as %1. Choose another name."))
                           .arg(plan.source.name));
        return;
    }
    if (m_app)
        m_app->addSource(plan.source);
}

void SetupController::testConnection()
{
    const auto url = connectionTestUrl(m_form.type, m_form.address);
    // Leaves before any test state is touched: an earlier report, or a check still running, is
    // kept.
    if (!url) {
        Q_EMIT message(QStringLiteral("Enter a server address first."));
        return;
    }
    // Lets finishTest() recognise a late report: if check 1 ends after check 2 was started, 1 no
    // longer equals the current 2. The report is dropped and the dialog goes on waiting for check
    // 2.
    const int generation = ++m_testGeneration;
    m_testHost = url->host();
    m_testRunning = true;
    m_testReport.clear();
    // The new host and the cleared report are announced before testStarted(), so a dialog opened
    // by that signal does not show the previous test. All of it precedes runCheck(), which begins
    // executing at once.
    Q_EMIT testChanged();
    Q_EMIT testStarted();
    // The lambda is created in a member function and may therefore call the private finishTest(),
    // which runCheck() itself cannot.
    runCheck(this, *url, &appHttp(), generation,
             [](SetupController* c, int g, QString report) { c->finishTest(g, report); });
}

void SetupController::finishTest(int generation, const QString& report)
{
    // A check started later owns the dialog now.
    if (generation != m_testGeneration)
        return;
    m_testRunning = false;
    m_testReport = report;
    Q_EMIT testChanged();
}

bool SetupController::chooseSaved(const QString& name)
{
    const auto source = savedSource(name);
    // An unknown name also returns false, so false does not tell the screen that a source was
    // activated.
    if (!source || !m_app)
        return false;
    if (m_app->sourceNeedsPassword(*source))
        return true;
    m_app->activate(*source);
    return false;
}

bool SetupController::setSourcePassword(const QString& name, const QString& password)
{
    const auto source = savedSource(name);
    // Only emptiness is tested; a password of blanks is passed on as typed, in line with
    // planConnect().
    if (!source || !m_app || password.isEmpty())
        return false;
    // The user picked this saved source to watch it.
    m_app->setSourcePassword(*source, password, true);
    return true;
}

void SetupController::removeSaved(const QString& name)
{
    if (const auto source = savedSource(name); source && m_app)
        m_app->removeSource(*source);
}

void SetupController::tryDemo()
{
    if (m_app)
        m_app->activate(Source::demo());
}

void SetupController::addReceivedSource(const QVariantMap& map)
{
    if (!m_app)
        return;
    const auto type = sourceTypeFromName(map.value(QStringLiteral("type")).toString());
    if (!type)
        return;
    // Missing entries become empty texts. The values are taken as received, without the trimming
    // and link splitting planConnect() does for typed input.
    Source s{map.value(QStringLiteral("name")).toString(), *type, map.value(QStringLiteral("url")).toString(),
             map.value(QStringLiteral("user")).toString(), map.value(QStringLiteral("pass")).toString()};
    // The name is what savedSource() looks sources up by, so an entry without one is ignored.
    if (s.name.isEmpty())
        return;
    m_app->addSource(s);
}

}  // namespace velmora
