/*
 * Ties the application state to the settings and the profile, and ends a session or the whole
 * state. The two bind methods copy the values that matter and pass a change on only when a copy
 * differs. signOut first supersedes running loads through the generation counter, then clears the
 * catalogue and notifies; retire cuts the connections for good.
 */
#include "state/app_state.h"

#include "platform/heap_trim.h"
#include "platform/prefs.h"
#include "services/sync/sync_policy.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"

namespace velmora {

// The catalogue starts empty rather than null, since the count getters dereference it unchecked.
// m_prefs stays null here, so nothing is written yet.
AppState::AppState(Prefs& prefs, SecretStore& secrets, QObject* parent)
    : QObject(parent)
    , m_store(prefs)
    , m_secrets(secrets)
    , m_catalog(emptyCatalog())
{
}

// Defined here because the header only forward-declares HeapTrim, and destroying its unique_ptr
// needs the complete type.
AppState::~AppState() = default;

void AppState::bindSettings(SettingsState& settings)
{
    m_settings = &settings;
    m_hideAdult = settings.hideAdult();
    m_sortAz = settings.sortAz();
    m_hideDead = settings.hideDead();
    m_mergeDuplicates = settings.mergeDuplicates();
    connect(&settings, &SettingsState::changed, this, [this] {
        if (m_retired || !m_settings)
            return;
        const bool hideAdult = m_settings->hideAdult(), sortAz = m_settings->sortAz();
        const bool hideDead = m_settings->hideDead(), merge = m_settings->mergeDuplicates();
        if (hideAdult == m_hideAdult && sortAz == m_sortAz && hideDead == m_hideDead && merge == m_mergeDuplicates)
            return;
        m_hideAdult = hideAdult;
        m_sortAz = sortAz;
        m_hideDead = hideDead;
        m_mergeDuplicates = merge;
        Q_EMIT changed();
    });
}

void AppState::bindProfiles(ProfilesState& profiles)
{
    m_profiles = &profiles;
    m_profileId = profiles.current().id;
    m_kids = profiles.current().kids;
    connect(&profiles, &ProfilesState::changed, this, [this] {
        if (m_retired || !m_profiles)
            return;
        const Profile& p = m_profiles->current();
        const bool idChanged = p.id != m_profileId;
        if (idChanged) {
            // The id is set first: loadPersonal reads the entries of the current profile.
            m_profileId = p.id;
            loadPersonal();
        }
        if (idChanged || p.kids != m_kids) {
            m_kids = p.kids;
            // The revision is part of ViewInputs, so raising it makes the views kept for the
            // previous profile count as outdated.
            ++m_revision;
            Q_EMIT changed();
        }
    });
}

void AppState::retire()
{
    m_retired = true;
    m_prefs = nullptr;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    if (m_profiles)
        disconnect(m_profiles, nullptr, this, nullptr);
    m_settings = nullptr;
    m_profiles = nullptr;
}

bool AppState::sourceNeedsPassword(const Source& source) const
{
    switch (source.type) {
    case SourceType::xtream: return source.pass.isEmpty();
    case SourceType::m3u: return SyncPolicy::urlPasswordBlank(source.url);
    case SourceType::demo: return false;
    }
    return false;
}

// Counts the current source plus each added name that is still saved. With A current, A, B and C
// added and C no longer saved, the result is 2.
int AppState::sourceCount() const
{
    if (!m_current)
        return 0;
    int n = 1;
    for (const QString& name : m_extraSources) {
        if (name == m_current->name)
            continue;
        for (const Source& s : m_sources) {
            if (s.name == name) {
                ++n;
                break;
            }
        }
    }
    return n;
}

void AppState::signOut()
{
    // A refresh (or load) still running would bring the catalogue back: it is dropped.
    supersedeActivations();
    m_current.reset();
    m_error.reset();
    m_catalog = emptyCatalog();
    catalogReplaced();
    if (m_prefs)
        m_prefs->remove(QStringLiteral("active"));
    m_activeSeen.reset();
    // Emitted last, so listeners find everything already cleared. The saved sources themselves
    // stay.
    Q_EMIT changed();
}

void AppState::supersedeActivations()
{
    ++m_generation;
    m_loading = false;
    m_refreshing = false;
}

void AppState::openDemo()
{
    // The returned task is not awaited; activate reports its outcome through the state's loading
    // and error values.
    activate(Source::demo());
}

}  // namespace velmora
