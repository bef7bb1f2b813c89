#pragma once

#include "models/media_item.h"
#include "services/playback/play_choices.h"

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace velmora {

// One row of the play options' language table: the codes the players try, in order, and the label shown
// as it stands.
struct PlayLanguage {
    QString codes;  // "en,eng"; empty for the automatic row
    QString label;
};

// The language table; its first row ("Automatic") is not offered by the sheet.
const QList<PlayLanguage>& playLanguages();
// The speeds the sheet offers.
const QList<double>& playSpeeds();
// A speed as the sheet writes it: at least one decimal ("1.0", "1.25").
QString speedText(double speed);

// The state of the play options sheet: where to start, which copy, and the per-play language, subtitle and
// speed overrides. Every choice is kept by index so that two equal copies stay two chips. Nothing here is
// saved; the request is built only when asked.
class PlayOptions {
public:
    struct Chip {
        QString label;
        bool selected = false;

        friend bool operator==(const Chip&, const Chip&) = default;
    };

    // `settingSpeed` is the "speed" setting, named by the speed section's first chip.
    PlayOptions(MediaItem item, std::optional<std::chrono::milliseconds> resumeAt, QList<MediaItem> copies,
                double settingSpeed);

    // Sections, each a list of chips; an empty list means the section is not shown.
    QList<Chip> startChips() const;     // "Resume m:ss", "From the beginning": only with a resume point
    QList<Chip> copyChips() const;      // the given item first, then the copies: only with other copies
    QList<Chip> audioChips() const;     // "As in Settings", then the languages
    QList<Chip> subtitleChips() const;  // "As in Settings", "Off", then the languages
    QList<Chip> speedChips() const;     // "As in Settings (1.0×)", then the speeds

    // A tap on chip `index` of a section.
    void chooseStart(int index);
    void chooseCopy(int index);
    void chooseAudio(int index);
    void chooseSubtitles(int index);
    void chooseSpeed(int index);

    // The request will carry the resume point: it starts from it, on the given item.
    bool willResume() const;
    // "Resume" or "Play", translated.
    QString mainLabel() const;
    // What the main button closes the sheet with.
    PlayRequest request() const;

    const MediaItem& chosenItem() const { return m_copyIndex == 0 ? m_item : m_copies[m_copyIndex - 1]; }

private:
    MediaItem m_item;
    std::optional<std::chrono::milliseconds> m_resumeAt;
    QList<MediaItem> m_copies;
    double m_settingSpeed;

    bool m_fromResume;
    int m_copyIndex = 0;                    // 0: the given item
    std::optional<int> m_audio;             // a row of playLanguages()
    std::optional<int> m_subtitles;         // 0: off, else a row of playLanguages()
    std::optional<int> m_speed;             // an index of playSpeeds()
};

}  // namespace velmora
