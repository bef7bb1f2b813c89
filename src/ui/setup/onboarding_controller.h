#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velmora {

class SettingsState;

// One chip of an onboarding choice: the value stored and its label (an English key).
struct OnboardingOption {
    QVariant value;
    QString label;
};

// The options of the settings the guide offers ("tvMode", "uiScale", "tvWidth", "audioLang") in their
// display order; empty for any other key.
const QList<OnboardingOption>& onboardingOptions(QStringView key);

// The option whose value equals `current` (numbers compare as numbers, texts as texts); -1 when none does.
int chosenOption(const QList<OnboardingOption>& options, const QVariant& current);

// The first-run guide's state: the step (0 to 4, never saved), the labels that depend on it, and the
// choices, each written to the settings the moment it is made. Made by the screen, which sets `settings`.
class OnboardingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY choicesChanged)
    Q_PROPERTY(bool rerun READ rerun WRITE setRerun NOTIFY stepChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    // English keys.
    Q_PROPERTY(QString title READ title NOTIFY stepChanged)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY stepChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stepChanged)
    // Filled part of the progress bar, 0.2 on the first step to 1 on the last.
    Q_PROPERTY(double progress READ progress NOTIFY stepChanged)
    // Each: [{ label, chosen }], in display order.
    Q_PROPERTY(QVariantList tvModeChoices READ tvModeChoices NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList uiScaleChoices READ uiScaleChoices NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList tvWidthChoices READ tvWidthChoices NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList audioLangChoices READ audioLangChoices NOTIFY choicesChanged)
    Q_PROPERTY(bool subsOn READ subsOn NOTIFY choicesChanged)
    // The TV width choice is offered only while TV mode is in effect.
    Q_PROPERTY(bool showTvWidth READ showTvWidth NOTIFY choicesChanged)
    // What the start-up device check found.
    Q_PROPERTY(bool deviceIsTv READ deviceIsTv CONSTANT)

public:
    static constexpr int lastStep = 4;

    explicit OnboardingController(QObject* parent = nullptr);

    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    void setSettings(SettingsState* settings);

    bool rerun() const { return m_rerun; }
    void setRerun(bool rerun);
    int step() const { return m_step; }
    int stepCount() const { return lastStep + 1; }
    QString title() const;
    QString nextLabel() const;
    bool canGoBack() const { return m_step > 0; }
    double progress() const { return double(m_step + 1) / stepCount(); }

    QVariantList tvModeChoices() const { return choices(QStringLiteral("tvMode")); }
    QVariantList uiScaleChoices() const { return choices(QStringLiteral("uiScale")); }
    QVariantList tvWidthChoices() const { return choices(QStringLiteral("tvWidth")); }
    QVariantList audioLangChoices() const { return choices(QStringLiteral("audioLang")); }
    bool subsOn() const;
    bool showTvWidth() const;
    bool deviceIsTv() const;

    // On the last step finishes the guide (done()); otherwise moves to the next step. Writes nothing.
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    // Writes the option at `index` of the key's choices.
    Q_INVOKABLE void choose(const QString& key, int index);
    Q_INVOKABLE void setSubsOn(bool on);

Q_SIGNALS:
    void stepChanged();
    void choicesChanged();
    void done();

private:
    QVariantList choices(const QString& key) const;

    QPointer<SettingsState> m_settings;
    bool m_rerun = false;
    int m_step = 0;
};

}  // namespace velmora
