#pragma once

#include "services/playback/play_choices.h"
#include "ui/detail/title_page_model.h"
#include "ui/kit/play_options_model.h"

#include <QPointer>
#include <chrono>

namespace velmora {


// The film page's state and actions; qml/detail/DetailScreen.qml lays it out. It plays through item routing
// (player or watch page) and leaves itself in place under the page it opens.
class DetailScreenModel : public velmora::TitlePageModel {  // qualified: QML finds the base by this name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by item routing")
    // The main button and, with a resume point, the outlined one after it.
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(QString mainIcon READ mainIcon NOTIFY changed)
    Q_PROPERTY(QString secondLabel READ secondLabel NOTIFY changed)
    Q_PROPERTY(QString secondIcon READ secondIcon NOTIFY changed)
    Q_PROPERTY(bool watched READ watched NOTIFY changed)
    // "59 min left", "1h 5m left" or empty.
    Q_PROPERTY(QString remaining READ remaining NOTIFY changed)
    // 0 to 1, or -1 without a saved position and duration.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The second table of the Details tab (the file's video, audio, bit rate and container); empty without
    // technical information.
    Q_PROPERTY(QVariantList fileFacts READ fileFacts NOTIFY changed)
    // Other copies of the film, best first: {title, subtitle}.
    Q_PROPERTY(QVariantList copies READ copies NOTIFY changed)

public:
    DetailScreenModel(MediaItem item, RouteContext route, QObject* parent = nullptr);

    QStringList chips() const override;
    bool loading() const override { return !m_infoDone; }
    QVariantList facts() const override;

    QString mainLabel() const;
    QString mainIcon() const;
    QString secondLabel() const;
    QString secondIcon() const;
    bool watched() const;
    QString remaining() const;
    double progress() const;
    QVariantList fileFacts() const;
    QVariantList copies() const;

    Q_INVOKABLE void playMain();
    Q_INVOKABLE void playSecond();
    // The state of the play options sheet for this film; its main button plays what it returns.
    Q_INVOKABLE velmora::PlayOptionsModel* playOptions();
    Q_INVOKABLE void toggleWatched();
    Q_INVOKABLE void openCopy(int index);

protected:
    void begin() override;

private:
    enum class Start { beginning, resume, over };
    // What the main and the second button do, by the resume point and the "autoResume" setting.
    Start mainAction() const;
    std::optional<Start> secondAction() const;
    void run(Start start);
    void play(const MediaItem& item, const std::optional<PlayChoices>& choices,
              std::optional<std::chrono::milliseconds> at);
    void onRequest(const PlayRequest& request);
    // The other copies of the film, best first; kept until the shown catalogue changes.
    const QList<MediaItem>& versions() const;

    QPointer<PlayOptionsModel> m_sheet;
    mutable CatalogPtr m_versionsFrom;
    mutable QList<MediaItem> m_versions;
};

}  // namespace velmora
