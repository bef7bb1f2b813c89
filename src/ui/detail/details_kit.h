#pragma once

#include "models/media_item.h"
#include "models/tmdb_info.h"
#include "ui/frame/qml_singletons.h"

#include <QCoroTask>
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <optional>

namespace velmora {

class AppState;

// The metadata of a film or series: TMDB's answer and the provider's, asked at the same time and merged
// field by field with TMDB first. Never fails: a lookup that fails counts as no answer, and none comes back
// only when neither answered. TMDB is asked with the "tmdbKey" setting the application state holds.
QCoro::Task<std::optional<TmdbInfo>> loadDetails(AppState& app, MediaItem item);

// The trailer's watch page on the fixed video host, only for a key of the form the host uses
// (1 to 32 letters, digits, "_" or "-"); none for anything else, so a provider's text cannot steer the
// browser elsewhere.
std::optional<QUrl> trailerAddress(const std::optional<QString>& key);

// A facts row: a label and a value that may be missing.
struct FactRow {
    QString label;
    std::optional<QString> value;
};
// The rows a facts table shows: those whose value is there and not blank, untrimmed, in order.
QList<FactRow> shownFacts(const QList<FactRow>& rows);
// The same as the views take them: maps of "label" and "value".
QVariantList factsForView(const QList<FactRow>& rows);

// Looks and small rules of the views of the film and series pages (QML singleton DetailsKit).
class DetailsKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DetailsKit* instance();
    static DetailsKit* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // At most two capitals: the first letters of the first and the last word; "?" for a blank name.
    Q_INVOKABLE static QString initials(const QString& name);
    // The hero is wide in TV mode or from 700 logical pixels on.
    Q_INVOKABLE static bool heroWide(bool tv, qreal width) { return tv || width >= 700; }
    Q_INVOKABLE static qreal heroHeight(bool tv, qreal width) { return heroWide(tv, width) ? 340 : 240; }
    Q_INVOKABLE static qreal heroTitleSize(bool tv, qreal width) { return heroWide(tv, width) ? 38 : 26; }
    // The widest tile of a title shelf: 150 times the poster size setting.
    Q_INVOKABLE static qreal shelfTileWidth(double posterSize) { return 150 * posterSize; }

    // The colour at the given opacity (0 to 1).
    Q_INVOKABLE static QColor fade(QColor color, double alpha)
    {
        color.setAlphaF(float(alpha));
        return color;
    }

    // Opens an address in the system browser; tests replace the opener.
    static void openExternal(const QUrl& url);
    static void setExternalOpener(std::function<void(const QUrl&)> opener);

private:
    DetailsKit() = default;
};

}  // namespace velmora
