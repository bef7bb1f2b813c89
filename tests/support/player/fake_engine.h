#pragma once

#include "player/engine.h"

#include <QHash>
#include <QStringList>

namespace velmora {

// A scripted engine for tests of the player views: it records what reaches it, answers at once, and lets
// the test drive the observed state. Opening and the address and header checks behave as in the real
// engine, and a disposed fake fails every operation.
class FakeEngine final : public Engine {
    Q_OBJECT
public:
    explicit FakeEngine(QObject* parent = nullptr);

    // What reached the engine, in order: "open <url>", "set <name>=<value>", "command <args…>",
    // "attach hardware" / "attach software", "subtitle <title> <language>", "dispose". Values are written
    // as text: flags "yes"/"no", lists "[a, b]".
    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Every media opened, in order.
    const QList<Media>& opened() const { return m_opened; }
    // The last value set for a property, invalid when never set.
    QVariant lastSet(const QString& name) const { return m_properties.value(name); }
    // The subtitle texts added, in order.
    const QStringList& subtitles() const { return m_subtitles; }

    // Scripting: the next sets of this property fail with the text; an empty text lifts the failure.
    void failProperty(const QString& name, const QString& error);
    // Opens fail with the text (empty: they succeed again).
    void failOpen(const QString& error) { m_openError = error; }
    // What propertyText answers for the name (none when not scripted).
    void setPropertyText(const QString& name, std::optional<QString> text) { m_texts.insert(name, std::move(text)); }

    // The observed state, driven by the test.
    using Engine::reportError;
    using Engine::reportLog;
    using Engine::setBuffer;
    using Engine::setBuffering;
    using Engine::setChapterList;
    using Engine::setCompleted;
    using Engine::setDuration;
    using Engine::setIdle;
    using Engine::setObserved;
    using Engine::setPlaying;
    using Engine::setPosition;
    using Engine::setRateValue;
    using Engine::setSubTexts;
    using Engine::setTrackList;
    using Engine::setVideoSize;
    using Engine::setVolumeValue;

    static QString valueText(const QVariant& value);

protected:
    QCoro::Task<> doOpen(Media media) override;
    QCoro::Task<> doCommand(QStringList args) override;
    QCoro::Task<> doSetProperty(QString name, QVariant value) override;
    QCoro::Task<std::optional<QString>> doPropertyText(QString name) override;
    QCoro::Task<> doAttachVideoOutput(bool hardwareDecoding) override;
    QCoro::Task<> doAddSubtitle(QString text, std::optional<QString> title, std::optional<QString> language) override;
    void doDispose() override;

private:
    QStringList m_calls;
    QList<Media> m_opened;
    QVariantMap m_properties;
    QStringList m_subtitles;
    QHash<QString, QString> m_failures;
    QString m_openError;
    QHash<QString, std::optional<QString>> m_texts;
};

}  // namespace velmora
