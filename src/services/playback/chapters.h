#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace velmora {

// One chapter of the playing stream.
struct Chapter {
    QString title;  // never empty: untitled chapters are numbered
    std::chrono::milliseconds start{0};

    friend bool operator==(const Chapter&, const Chapter&) = default;
};

// The engine's "chapter-list" as text (a JSON list of objects with "time" in seconds and "title") to
// chapters sorted by start. Never fails: anything malformed gives the empty list, never a partial one.
QList<Chapter> parseChapters(const QString& text);

enum class SkipKind { intro, credits };

// An offer to jump over an intro or the credits: where the jump lands.
struct SkipHint {
    SkipKind kind = SkipKind::intro;
    std::chrono::milliseconds to{0};

    friend bool operator==(const SkipHint&, const SkipHint&) = default;
};

// The offer of the chapter the position is in: credits when its title names credits (tested first), intro
// when it names an intro, to the chapter's end (the next chapter's start, or the duration for the last one),
// and only while the position is more than 2 s before that end. None before the first chapter, and none in
// a last chapter while the duration is unknown (zero or less).
std::optional<SkipHint> skipHintAt(const QList<Chapter>& chapters, std::chrono::milliseconds position,
                                   std::chrono::milliseconds duration);

// Whether a chapter title names an intro ("Intro", "Opening", "Recap", ...) or the credits ("Credits",
// "Outro", "Ending", ...), as whole words in any case.
bool isIntroTitle(const QString& title);
bool isCreditsTitle(const QString& title);

}  // namespace velmora
