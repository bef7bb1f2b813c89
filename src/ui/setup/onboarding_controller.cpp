/*
 * Steps through the pages of the first-run guide and offers fixed option lists for a few settings.
 * A choice travels from choose() into SettingsState, whose change notice comes back as
 * choicesChanged(); QML then reads the choices again, and the chosen chip is worked out from the
 * stored value. No selection is kept here, so chips and settings cannot drift apart. The page and
 * its labels depend on the step and the rerun flag, both announced by stepChanged().
 */
#include "ui/setup/onboarding_controller.h"

#include "platform/device_info.h"
#include "platform/json.h"
#include "state/settings_state.h"

#include <QVariantMap>

namespace velmora {

namespace {

// Stores the value as a QString, the type by which chosenOption() and choose() tell texts from
// numbers.
OnboardingOption text(const char* value, const char* label)
{
    return {QVariant(QString::fromUtf8(value)), QString::fromUtf8(label)};
}

}  // namespace

// Returns a reference to a static list, built on the first call and alive until the program ends,
// so callers may keep the reference. The empty list is static for the same reason.
const QList<OnboardingOption>& onboardingOptions(QStringView key)
{
    static const QList<OnboardingOption> tvMode{
        text("auto", "Automatic"), text("on", "TV"), text("off", "Phone or computer")};
    static const QList<OnboardingOption> uiScale{{QVariant(0.85), QStringLiteral("Small")},
                                                 {QVariant(1.0), QStringLiteral("Normal")},
                                                 {QVariant(1.15), QStringLiteral("Large")},
                                                 {QVariant(1.3), QStringLiteral("Extra large")}};
    // The value's type matters: choose() writes these as whole numbers and the scales above as
    // doubles.
    static const QList<OnboardingOption> tvWidth{{QVariant(qint64(1120)), QStringLiteral("Larger")},
                                                 {QVariant(qint64(1280)), QStringLiteral("Standard")},
                                                 {QVariant(qint64(1440)), QStringLiteral("Smaller")},
                                                 {QVariant(qint64(1600)), QStringLiteral("Smallest")}};
    // A value is one text and is compared whole: a stored "en" does not select "en,eng".
    static const QList<OnboardingOption> audioLang{
        text("", "Automatic"),     text("en,eng", "English"),         text("es,spa", "Spanish"),
        text("fr,fre,fra", "French"), text("de,ger,deu", "German"), text("pt,por", "Portuguese")};
    static const QList<OnboardingOption> none;
    if (key == u"tvMode")
        return tvMode;
    if (key == u"uiScale")
        return uiScale;
    if (key == u"tvWidth")
        return tvWidth;
    if (key == u"audioLang")
        return audioLang;
    return none;
}

int chosenOption(const QList<OnboardingOption>& options, const QVariant& current)
{
    if (!current.isValid())
        return -1;
    // The option's type decides how it is compared, and a text never matches a number. A width
    // stored as 1280.0 still finds the whole number 1280 at index 1, while the text "1280" gives
    // -1.
    for (int i = 0; i < options.size(); ++i) {
        const QVariant& v = options[i].value;
        if (v.typeId() == QMetaType::QString) {
            if (current.typeId() == QMetaType::QString && current.toString() == v.toString())
                return i;
        } else if (current.typeId() != QMetaType::QString && current.canConvert<double>()
                   && current.toDouble() == v.toDouble()) {
            return i;
        }
    }
    return -1;
}

OnboardingController::OnboardingController(QObject* parent) : QObject(parent) {}

QObject* OnboardingController::settingsObject() const { return m_settings.data(); }
void OnboardingController::setSettingsObject(QObject* settings) { setSettings(qobject_cast<SettingsState*>(settings)); }

void OnboardingController::setSettings(SettingsState* settings)
{
    // Setting the same object again stops here, so QML is not made to read all choices anew.
    if (m_settings == settings)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings)
        connect(settings, &SettingsState::changed, this, &OnboardingController::choicesChanged);
    Q_EMIT choicesChanged();
}

void OnboardingController::setRerun(bool rerun)
{
    if (m_rerun == rerun)
        return;
    m_rerun = rerun;
    // The flag changes the last step's button text, and nextLabel notifies through stepChanged().
    Q_EMIT stepChanged();
}

QString OnboardingController::title() const
{
    // Indexed by the step without a check, so there must be lastStep + 1 titles, in page order. A
    // new step needs both changed.
    static const char* const titles[] = {"Welcome", "Your screen", "Pick a look", "Playback", "Connect your provider"};
    return QString::fromUtf8(titles[m_step]);
}

QString OnboardingController::nextLabel() const
{
    if (m_step < lastStep)
        return QStringLiteral("Next");
    return m_rerun ? QStringLiteral("Done") : QStringLiteral("Connect my provider");
}

bool OnboardingController::subsOn() const { return m_settings && m_settings->subsOn(); }
bool OnboardingController::showTvWidth() const { return m_settings && m_settings->isTv(); }
bool OnboardingController::deviceIsTv() const { return DeviceInfo::isTv(); }

QVariantList OnboardingController::choices(const QString& key) const
{
    const QList<OnboardingOption>& options = onboardingOptions(key);
    // Without settings, or with a stored value outside the list, this is -1 and no chip is marked
    // as chosen.
    const int chosen = m_settings ? chosenOption(options, m_settings->value(key)) : -1;
    QVariantList out;
    for (int i = 0; i < options.size(); ++i) {
        QVariantMap chip;
        chip.insert(QStringLiteral("label"), options[i].label);
        chip.insert(QStringLiteral("chosen"), i == chosen);
        out.append(chip);
    }
    return out;
}

void OnboardingController::next()
{
    // The step stays at 4 when the guide finishes, so another call emits done() again.
    if (m_step >= lastStep) {
        Q_EMIT done();
        return;
    }
    ++m_step;
    Q_EMIT stepChanged();
}

void OnboardingController::back()
{
    if (m_step == 0)
        return;
    --m_step;
    Q_EMIT stepChanged();
}

void OnboardingController::choose(const QString& key, int index)
{
    const QList<OnboardingOption>& options = onboardingOptions(key);
    // The index comes from QML and refers to the order choices() returned. An unknown key has an
    // empty list, so every index fails here and nothing is written.
    if (!m_settings || index < 0 || index >= options.size())
        return;
    const QVariant& v = options[index].value;
    Json value;
    // The JSON value takes the option's own type: 1.15 stays a double, 1280 becomes an integer
    // through the default branch.
    switch (v.typeId()) {
    case QMetaType::QString: value = toJson(v.toString()); break;
    case QMetaType::Double: value = v.toDouble(); break;
    default: value = v.toLongLong(); break;
    }
    m_settings->set(key, value);
}

void OnboardingController::setSubsOn(bool on)
{
    if (m_settings)
        m_settings->set(QStringLiteral("subsOn"), Json(on));
}

}  // namespace velmora
