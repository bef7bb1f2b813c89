/*
 * Builds the texts, flags and rows of the source settings page from AppState and SettingsState
 * each time QML reads them, and passes the page's actions on to these two. Change notices of both
 * come out as one changed(), on which QML reads the properties again. The size of the saved copies
 * is the one shown value kept here, because counting it is asynchronous. Actions on a saved source
 * take its name, resolve it through sourceIndex() and do nothing when it is unknown. Counting and
 * clearing run as coroutines that may end after the model is gone.
 */
#include "ui/settings/source_page_model.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "services/provider/catalog_cache.h"
#include "services/provider/xtream_client.h"
#include "state/app_state.h"
#include "ui/settings/password_needed.h"
#include "state/settings_state.h"
#include "ui/settings/settings_kit.h"

#include <QCoroTask>
#include <QVariantMap>

namespace velmora {

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame across the
// co_await; a reference to the caller's temporary would dangle once the caller returns. The caller
// drops the returned task, and the count still runs to its end.
QCoro::Task<> countCopies(QPointer<SourcePageModel> model, std::function<void(SourcePageModel*, qint64)> done)
{
    qint64 bytes = 0;
    try {
        bytes = co_await CatalogCache::size();
    } catch (...) {
        bytes = 0;  // a failed count shows no size
    }
    // The QPointer is null if the model was destroyed during the wait. done() is then skipped, so
    // a callback may rely on a live model.
    if (model)
        done(model, bytes);
}

QCoro::Task<> clearCopies(QPointer<SourcePageModel> model)
{
    try {
        co_await CatalogCache::clear();
    } catch (...) {
    }
    if (!model)
        co_return;
    // Counting starts after the clearing has ended, so it measures what is left. countSaved() does
    // not wait for its result, so the message can appear before the new size does.
    model->countSaved();
    Q_EMIT model->message(velmora::tr(QStringLiteral("Saved library cleared")));
}

}  // namespace

SourcePageModel::SourcePageModel(QObject* parent) : QObject(parent) {}

QObject* SourcePageModel::appObject() const { return m_app; }

void SourcePageModel::setAppObject(QObject* app)
{
    // Without this the previous object would go on raising changed() here. It also keeps the
    // connection single when the same object is set again.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    // The cast turns an object of another type into null, which is the same state as having no
    // app: the getters give their fallbacks and the actions do nothing.
    m_app = qobject_cast<AppState*>(app);
    if (m_app)
        connect(m_app, &AppState::changed, this, &SourcePageModel::changed);
    // The size starts at 0, so the first real count is requested as soon as an app is set.
    countSaved();
    Q_EMIT changed();
}

QObject* SourcePageModel::settingsObject() const { return m_settings; }

void SourcePageModel::setSettingsObject(QObject* settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = qobject_cast<SettingsState*>(settings);
    if (m_settings)
        connect(m_settings, &SettingsState::changed, this, &SourcePageModel::changed);
    Q_EMIT changed();
}

bool SourcePageModel::hasCurrent() const { return m_app && m_app->current().has_value(); }

QString SourcePageModel::currentTitle() const
{
    return hasCurrent() ? m_app->current()->name : QStringLiteral("None");
}

QString SourcePageModel::currentLines() const
{
    if (!m_app)
        return QString();
    // A playlist source is described as using the API once AppState has a client for it. That case
    // is tested before the plain type name, which would otherwise cover it.
    QString kind;
    if (!hasCurrent())
        kind = QStringLiteral("-");
    else if (m_app->current()->type == SourceType::m3u && m_app->client())
        kind = velmora::tr(QStringLiteral("M3U link (using the provider's Xtream API)"));
    else
        kind = sourceTypeName(m_app->current()->type).toUpper();
    // One is taken off for the source described just before: a count of 3 adds " + 2 more", a
    // count of 1 adds nothing.
    const int count = m_app->sourceCount();
    if (count >= 2)
        kind += trf(QStringLiteral(" + {n} more"), {{QStringLiteral("n"), count - 1}});
    const Catalog& all = *m_app->catalog();
    QString size = trf(QStringLiteral("{live} channels · {movies} movies · {series} series"),
                       {{QStringLiteral("live"), int(all.live.size())},
                        {QStringLiteral("movies"), int(all.movies.size())},
                        {QStringLiteral("series"), int(all.series.size())}});
    // The filter's effect is the difference between the whole catalogue and the shown one: 500
    // items with 480 shown give 20 hidden.
    const int hidden = int(all.itemCount() - m_app->shown()->itemCount());
    if (hidden > 0)
        size += trf(QStringLiteral(" · {n} hidden by filter"), {{QStringLiteral("n"), hidden}});
    return kind + u'\n' + size;
}

bool SourcePageModel::hasAccount() const
{
    return m_app && m_app->client() && m_app->client()->account().has_value();
}

QString SourcePageModel::accountLines() const
{
    return hasAccount() ? m_app->client()->account()->describe().join(u'\n') : QString();
}

bool SourcePageModel::accountWarning() const
{
    if (!hasAccount())
        return false;
    // 7 days left warn and 8 do not. When the days left are unknown, 999 stands in, so no warning
    // appears.
    return m_app->client()->account()->daysLeft().value_or(999) <= 7;
}

QString SourcePageModel::savedLine() const
{
    if (!m_app)
        return QString();
    QString status;
    // A running refresh is tested first, so an error still held from an earlier attempt is not
    // shown while a new one is under way.
    if (m_app->refreshing()) {
        const QString age = m_app->savedAt() ? savedAgo(*m_app->savedAt(), Clock::current().nowMs())
                                             : QStringLiteral("earlier");
        status = trf(QStringLiteral("Showing the copy saved {age}; updating it now."), {{QStringLiteral("age"), age}});
    } else if (m_app->refreshError()) {
        // When the source lacks its password on this device, the text asking for it replaces the
        // refresh error, since it tells the user what to do.
        status = savedCopyFailure(currentNeedsPassword(*m_app) ? passwordNeededText() : *m_app->refreshError());
    } else {
        status = velmora::tr(QStringLiteral("The library is saved on this device so the next start is quick."));
    }
    return status + u' ' + savedSizeText(m_savedBytes) + velmora::tr(QStringLiteral("The next start loads from the provider again."));
}

bool SourcePageModel::hasGuide() const { return m_app && m_app->hasGuideSource(); }

QString SourcePageModel::checkLabel() const
{
    return m_app && m_app->checkedCount() > 0 ? QStringLiteral("Check live channels again")
                                              : QStringLiteral("Check live channels");
}

QString SourcePageModel::checkLine() const
{
    if (!m_app)
        return QString();
    if (m_app->checkedCount() > 0)
        return QStringLiteral("Last check: ") + QString::number(m_app->checkedCount()) + QStringLiteral(" channels, ")
               + QString::number(m_app->deadKeys().size()) + QStringLiteral(" offline");
    QString line = QStringLiteral("Tests every channel and flags the ones that do not answer. ")
                   + QString::number(m_app->catalog()->live.size()) + QStringLiteral(" channels");
    // A client counts as a login too, so a playlist source served through the provider's API gets
    // the same note as an Xtream one.
    const bool login = (m_app->current() && m_app->current()->type == SourceType::xtream) || m_app->client();
    if (login)
        line += QStringLiteral(", two at a time because logins limit simultaneous streams");
    return line;
}

bool SourcePageModel::hasDead() const { return m_app && !m_app->deadKeys().isEmpty(); }

QString SourcePageModel::hideDeadLine() const
{
    if (!hasDead())
        return QStringLiteral("Run a check first");
    return QStringLiteral("Removes the ") + QString::number(m_app->deadKeys().size())
           + QStringLiteral(" channels that failed the last check");
}

bool SourcePageModel::hideDead() const { return m_settings && m_settings->hideDead(); }

QVariantList SourcePageModel::sources() const
{
    QVariantList out;
    if (!m_app)
        return out;
    const QString active = m_app->currentName();
    for (const Source& s : m_app->sources()) {
        // Names identify sources here; without a current source no row is active, whatever
        // currentName() returns.
        const bool isActive = hasCurrent() && s.name == active;
        const bool extra = m_app->extraSources().contains(s.name);
        const bool needs = m_app->sourceNeedsPassword(s);
        // The order sets the priority: a missing password is reported even for the main source,
        // and the main source is not also described as an extra one.
        QString status;
        if (needs)
            status = velmora::tr(QStringLiteral("password needed on this device, tap to enter it"));
        else if (isActive)
            status = QStringLiteral("main source");
        else if (extra)
            status = QStringLiteral("also in the library");
        QString line = sourceTypeName(s.type).toUpper();
        if (!status.isEmpty())
            line += QStringLiteral(" · ") + status;
        // Load errors are looked up for extra sources only; the main source's failure is reported
        // by savedLine().
        const QString error = extra ? m_app->extraErrors().value(s.name) : QString();
        if (!error.isEmpty())
            line += QStringLiteral("\nCould not load: ") + error;
        out << QVariantMap{{QStringLiteral("name"), s.name},
                           {QStringLiteral("line"), line},
                           {QStringLiteral("active"), isActive},
                           {QStringLiteral("extra"), extra},
                           {QStringLiteral("needsPassword"), needs},
                           {QStringLiteral("showSwitch"), hasCurrent() && !isActive}};
    }
    return out;
}

// Gives the position of the first source with this name. The index holds only as long as the list
// is unchanged, so callers look it up and use it at once. A result also proves that m_app is set,
// which is why they do not test it again.
std::optional<int> SourcePageModel::sourceIndex(const QString& name) const
{
    if (!m_app)
        return std::nullopt;
    const auto& list = m_app->sources();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return i;
    return std::nullopt;
}

void SourcePageModel::reload()
{
    if (hasCurrent())
        m_app->activate(*m_app->current());
}

void SourcePageModel::reloadGuide()
{
    if (!hasGuide())
        return;
    m_app->loadGuide(true);
    Q_EMIT message(QStringLiteral("Reloading the guide…"));
}

void SourcePageModel::checkLive()
{
    if (m_app && m_app->canCheck())
        m_app->checkLive();
}

void SourcePageModel::setHideDead(bool on)
{
    // The condition is at least one offline channel, so after a check in which every channel
    // answered the switch has no effect either.
    if (hasDead() && m_settings)
        m_settings->set(QStringLiteral("hideDead"), Json(on));
}

bool SourcePageModel::choose(const QString& name)
{
    const auto i = sourceIndex(name);
    if (!i)
        return false;
    // A copy, so the source stays valid while activate() changes the application state.
    const Source source = m_app->sources()[*i];
    // Asked before the test for the current source, so choosing the main source can still bring up
    // the password prompt. False covers the other outcomes alike: unknown name, already current,
    // or activated.
    if (m_app->sourceNeedsPassword(source))
        return true;
    if (hasCurrent() && m_app->current()->name == name)
        return false;
    m_app->activate(source);
    return false;
}

void SourcePageModel::setPassword(const QString& name, const QString& password)
{
    const auto i = sourceIndex(name);
    if (i && !password.isEmpty())
        m_app->setSourcePassword(m_app->sources()[*i], password);
}

void SourcePageModel::setExtra(const QString& name, bool on)
{
    if (sourceIndex(name))
        m_app->setExtraSource(name, on);
}

void SourcePageModel::remove(const QString& name)
{
    if (const auto i = sourceIndex(name))
        m_app->removeSource(m_app->sources()[*i]);
}

void SourcePageModel::signOut()
{
    if (m_app)
        m_app->signOut();
}

void SourcePageModel::clearSaved() { clearCopies(this); }

void SourcePageModel::countSaved()
{
    // Each count takes a new number and the callback compares it with the latest. If counts 1 and
    // 2 overlap and 1 ends last, its result is dropped because 1 != 2, so an older size cannot
    // replace a newer one.
    const int generation = ++m_countGeneration;
    // The private fields are written in this lambda because it has the member function's access,
    // which the free coroutine lacks.
    countCopies(this, [generation](SourcePageModel* m, qint64 bytes) {
        if (generation != m->m_countGeneration)
            return;
        m->m_savedBytes = bytes;
        Q_EMIT m->changed();
    });
}

}  // namespace velmora
