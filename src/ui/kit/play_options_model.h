#pragma once

#include "services/playback/play_options.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <functional>

namespace velmora {

// The play options sheet's state for its view: five sections of chips and the main button. Made by the page
// that opens the sheet; the main button hands the request to that page, dismissing the sheet hands nothing.
class PlayOptionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pages that open the sheet")
    // Each a list of {label, selected}; an empty list hides the section.
    Q_PROPERTY(QVariantList startChips READ startChips NOTIFY changed)
    Q_PROPERTY(QVariantList copyChips READ copyChips NOTIFY changed)
    Q_PROPERTY(QVariantList audioChips READ audioChips NOTIFY changed)
    Q_PROPERTY(QVariantList subtitleChips READ subtitleChips NOTIFY changed)
    Q_PROPERTY(QVariantList speedChips READ speedChips NOTIFY changed)
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)

public:
    PlayOptionsModel(PlayOptions options, std::function<void(const PlayRequest&)> onRequest, QObject* parent = nullptr);

    QVariantList startChips() const { return forView(m_options.startChips()); }
    QVariantList copyChips() const { return forView(m_options.copyChips()); }
    QVariantList audioChips() const { return forView(m_options.audioChips()); }
    QVariantList subtitleChips() const { return forView(m_options.subtitleChips()); }
    QVariantList speedChips() const { return forView(m_options.speedChips()); }
    QString mainLabel() const { return m_options.mainLabel(); }
    const PlayOptions& options() const { return m_options; }

    // A chip of a section ("start", "copy", "audio", "subtitles", "speed") was tapped.
    Q_INVOKABLE void choose(const QString& section, int index);
    // The main button: the request goes to the opener (once).
    Q_INVOKABLE void accept();

Q_SIGNALS:
    void changed();

private:
    static QVariantList forView(const QList<PlayOptions::Chip>& chips);

    PlayOptions m_options;
    std::function<void(const PlayRequest&)> m_onRequest;
};

}  // namespace velmora
