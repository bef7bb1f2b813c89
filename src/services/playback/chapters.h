#pragma once

#include <QList>
#include <QString>
#include <chrono>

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

}  // namespace velmora
