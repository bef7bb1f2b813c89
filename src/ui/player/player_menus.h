#pragma once

#include "player/engine.h"
#include "services/playback/subtitle_search.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class PlayerScreenModel;
class Timer;

// The label of an audio or subtitle track: "Auto" and "Off" for the pseudo tracks, otherwise the title and
// the upper-cased language joined by " · ", or "Track " and the id when the track has neither.
QString trackLabel(const Track& track);
// The speeds the player offers, and how a speed is written in its menu ("1.0x", "1.25x").
const QList<double>& playerSpeeds();
// The sleep durations offered, in minutes.
const QList<int>& sleepMinutes();
// The line under a subtitle hit: language in upper case, the hearing-impaired mark and the download count,
// the parts that exist joined by "  ·  ".
QString subtitleHitLine(const SubtitleHit& hit);
// A hit's title: its name, or "Subtitle " and its file id when it has none.
QString subtitleHitTitle(const SubtitleHit& hit);
// The "subLang" setting as a search language: two or three characters, otherwise none.
QString searchLanguage(const QString& subLang);

// The full-screen player's menus: one sheet at a time (sleep timer, speed, audio, subtitles with the online
// search and its hits, chapters, shaders), the channel menu and the immediate actions (picture shape,
// favourite). The view shows the sheet the menus describe (title, kind and rows) on sheetRequested and
// tells them when a row is chosen and when the sheet closed.
class PlayerMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the player page")
    // The open sheet: its title, its kind ("list", "chapters", "shaders", "hits") and its rows
    // ({label, sub, current, on, number, trailing, icon, id}).
    Q_PROPERTY(QString title READ title NOTIFY sheetChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY sheetChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY sheetChanged)
    // The overlay's buttons: what they show and when they are highlighted.
    Q_PROPERTY(bool sleepSet READ sleepSet NOTIFY changed)
    Q_PROPERTY(QString sleepText READ sleepText NOTIFY sleepTick)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    Q_PROPERTY(QString shapeLabel READ shapeLabel NOTIFY changed)
    Q_PROPERTY(bool shapeOn READ shapeOn NOTIFY changed)
    Q_PROPERTY(bool speedOn READ speedOn NOTIFY changed)
    Q_PROPERTY(bool shadersOn READ shadersOn NOTIFY changed)
    Q_PROPERTY(bool chaptersShown READ chaptersShown NOTIFY changed)

public:
    using SearchFactory = std::function<SubtitleSearch(const QString& key, const QString& user, const QString& pass)>;

    explicit PlayerMenus(PlayerScreenModel* page);
    ~PlayerMenus() override;

    Q_INVOKABLE void pickSleep();
    Q_INVOKABLE void pickSpeed();
    Q_INVOKABLE void pickAudio();
    Q_INVOKABLE void pickSubtitle();
    Q_INVOKABLE void pickChapter();
    Q_INVOKABLE void pickShaders();
    // The channel sheet of the current live channel: true when the view should open it.
    Q_INVOKABLE bool channelMenu();
    // The current channel as the channel sheet takes it.
    Q_INVOKABLE QVariant channelRef() const;
    Q_INVOKABLE void cycleShape();
    Q_INVOKABLE void toggleFav();
    // A row of the open sheet was chosen; the view has closed the sheet already.
    Q_INVOKABLE void choose(int row);
    // A switch of the shader sheet was turned.
    Q_INVOKABLE void setShaderOn(int row, bool on);
    // The sheet (or the channel sheet) closed, in any way.
    Q_INVOKABLE void sheetClosed();
    // Looks up subtitles for the current item online.
    void findSubtitles();
    // Applies the enabled shaders to the engine; a failure is only logged.
    void applyShaders();

    // The page is closing: the sleep timer ends with it.
    void pageClosed();

    // Tests build the subtitle client themselves.
    void setSearchFactory(SearchFactory factory) { m_searchFactory = std::move(factory); }

    const QString& title() const { return m_title; }
    const QString& kind() const { return m_kind; }
    QVariantList rows() const;
    bool sleepSet() const { return m_sleepDeadline.has_value(); }
    std::optional<qint64> sleepDeadline() const { return m_sleepDeadline; }
    QString sleepText() const;
    bool favorite() const;
    QString shapeLabel() const;
    bool shapeOn() const;
    bool speedOn() const;
    bool shadersOn() const;
    bool chaptersShown() const;

Q_SIGNALS:
    void changed();
    void sheetChanged();
    void sleepTick();
    // The view opens the menu sheet the menus now describe.
    void sheetRequested();
    // The view opens the channel sheet of channelRef().
    void channelMenuRequested();
    // Every sheet over the page closes (the sleep timer ended).
    void closeSheetsRequested();

private:
    enum class Sheet { none, sleep, speed, audio, subtitle, chapter, shaders, hits };
    struct Row {
        QString label;
        QString sub;
        bool current = false;
        bool on = false;
        int number = 0;
        QString trailing;
        QString icon;
        std::function<void()> action;
        QString id;  // the shader a switch row stands for
    };

    using TrackSetter = QCoro::Task<> (Engine::*)(QString);

    bool open(Sheet sheet, const QString& title);
    // One row per track, the selected one current; choosing selects it on the engine.
    void appendTracks(const QList<Track>& tracks, const QString& selected, TrackSetter select);
    void rebuildShaders();
    void setSleep(std::optional<int> minutes);
    void onSleepTimer();
    void onSleepClock();
    Engine* engine() const;
    QCoro::Task<> runSearch();
    QCoro::Task<> runDownload(SubtitleHit hit);
    SubtitleSearch makeSearch() const;

    PlayerScreenModel* m_page;
    Sheet m_sheet = Sheet::none;
    QString m_title;
    QString m_kind;
    QList<Row> m_rows;
    std::optional<qint64> m_sleepDeadline;
    std::unique_ptr<Timer> m_sleepTimer;
    std::unique_ptr<Timer> m_sleepClock;
    QList<SubtitleHit> m_hits;
    SearchFactory m_searchFactory;
    QMetaObject::Connection m_settingsWatch;
    bool m_closed = false;
};

}  // namespace velmora
