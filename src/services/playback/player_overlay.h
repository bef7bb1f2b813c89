#pragma once

#include "models/media_item.h"
#include "services/playback/chapters.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// What the full-screen player's overlay and status views show, decided without a window.

// What the statistics read.
struct PlayerStats {
    int videoWidth = 0;   // 0 or less: unknown
    int videoHeight = 0;
    qint64 bufferMs = 0;  // how far the stream is read ahead
    qint64 bufferTargetSecs = 0;
    QString decoder;
    double rate = 1.0;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
};

// The five lines of the statistics (not translated): video size ("?" for an unknown side), buffer ahead
// and its target, decoder setting, speed, and position / duration.
QStringList statsLines(const PlayerStats& stats);

// A playback rate as the player writes it: at least one decimal ("1.0", "1.25", "0.5").
QString rateText(double rate);

// The now-and-next line of the overlay: "Now: {now}" with the programme running at `now`, and
// "   ·   Next: {next}" with the first one starting after it; empty when nothing runs now, whatever follows.
QString nowNextText(const QList<EpgEntry>& guide, const QDateTime& now);

// The label of a skip offer: "Next episode" (translated) for credits when a next episode exists, otherwise
// "Skip intro" or "Skip credits" (these two are not translated).
QString skipLabel(const SkipHint& hint, bool nextEpisode);

// The number the seek buttons' icons show for a seek step: 5 and 30 have icons of their own, any other
// step shows 10.
int seekIconSeconds(int step);

// The controls hide by themselves only over a playing picture with no sheet or dialog over the page.
bool controlsMayHide(bool playing, bool sheetOpen);

// How the picture fills the view.
enum class PictureFit {
    contain,  // the whole picture, bars where the shapes differ
    cover,    // the whole view, the picture's edges cut
    fill,     // the picture given the view's shape
};

// One picture shape: id (the "aspect" setting), label (translated where marked), fit, and a forced aspect
// ratio (none: the stream's own).
struct PictureShape {
    QString id;
    QString label;
    PictureFit fit = PictureFit::contain;
    std::optional<double> aspect;
};

// The five shapes in their order: auto, 16:9, 4:3, fill, stretch.
const QList<PictureShape>& pictureShapes();
// The shape of an "aspect" setting; "auto" for an id that is none of them.
const PictureShape& pictureShapeFor(const QString& id);
// The shape's label as shown: "Auto", "Fill the screen" and "Stretch" translated, the ratios as they are.
QString pictureShapeLabel(const PictureShape& shape);

// The engine properties that draw the picture in a shape, in the order to set them. The forced ratios keep
// the picture whole at that ratio inside the view, so a 4:3 picture stays 4:3 on a wide screen.
QList<std::pair<QString, QString>> pictureShapeProperties(const PictureShape& shape);

}  // namespace velmora
