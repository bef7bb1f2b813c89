#include "services/playback/player_overlay.h"

#include "l10n/l10n.h"
#include "services/playback/live_edge.h"

namespace velmora {

QString rateText(double rate)
{
    QString text = QString::number(rate, 'f', 2);
    while (text.endsWith(u'0') && !text.endsWith(QStringLiteral(".0")))
        text.chop(1);
    return text;
}

QStringList statsLines(const PlayerStats& s)
{
    const auto side = [](int v) { return v > 0 ? QString::number(v) : QStringLiteral("?"); };
    return {
        QStringLiteral("Video   ") + side(s.videoWidth) + u'x' + side(s.videoHeight),
        QStringLiteral("Buffer  ") + QString::number(s.bufferMs / 1000) + QStringLiteral("s (target ")
            + QString::number(s.bufferTargetSecs) + QStringLiteral("s)"),
        QStringLiteral("Decoder ") + s.decoder,
        QStringLiteral("Speed   ") + rateText(s.rate) + u'x',
        QStringLiteral("Pos     ") + fmtDuration(s.positionMs) + QStringLiteral(" / ") + fmtDuration(s.durationMs),
    };
}

QString nowNextText(const QList<EpgEntry>& guide, const QDateTime& now)
{
    const EpgEntry* running = nullptr;
    const EpgEntry* next = nullptr;
    for (const EpgEntry& e : guide) {
        if (!running && e.start <= now && now < e.end)
            running = &e;
        if (!next && e.start > now)
            next = &e;
    }
    if (!running)
        return {};
    if (!next)
        return trf(QStringLiteral("Now: {now}"), {{QStringLiteral("now"), running->title}});
    return trf(QStringLiteral("Now: {now}   ·   Next: {next}"),
               {{QStringLiteral("now"), running->title}, {QStringLiteral("next"), next->title}});
}

QString skipLabel(const SkipHint& hint, bool nextEpisode)
{
    if (hint.kind == SkipKind::credits && nextEpisode)
        return velmora::tr(QStringLiteral("Next episode"));
    return hint.kind == SkipKind::intro ? QStringLiteral("Skip intro") : QStringLiteral("Skip credits");
}

int seekIconSeconds(int step) { return step == 5 || step == 30 ? step : 10; }

bool controlsMayHide(bool playing, bool sheetOpen) { return playing && !sheetOpen; }

const QList<PictureShape>& pictureShapes()
{
    static const QList<PictureShape> shapes{
        {QStringLiteral("auto"), QStringLiteral("Auto"), PictureFit::contain, std::nullopt},
        {QStringLiteral("16:9"), QStringLiteral("16:9"), PictureFit::fill, 16.0 / 9.0},
        {QStringLiteral("4:3"), QStringLiteral("4:3"), PictureFit::fill, 4.0 / 3.0},
        {QStringLiteral("fill"), QStringLiteral("Fill the screen"), PictureFit::cover, std::nullopt},
        {QStringLiteral("stretch"), QStringLiteral("Stretch"), PictureFit::fill, std::nullopt},
    };
    return shapes;
}

const PictureShape& pictureShapeFor(const QString& id)
{
    for (const PictureShape& shape : pictureShapes())
        if (shape.id == id)
            return shape;
    return pictureShapes().front();
}

QString pictureShapeLabel(const PictureShape& shape)
{
    return shape.aspect ? shape.label : velmora::tr(shape.label);
}

QList<std::pair<QString, QString>> pictureShapeProperties(const PictureShape& shape)
{
    const QString aspect = shape.aspect ? QString::number(*shape.aspect, 'g', 17) : QStringLiteral("-1");
    const bool stretch = shape.fit == PictureFit::fill && !shape.aspect;
    const bool cover = shape.fit == PictureFit::cover;
    return {
        {QStringLiteral("video-aspect-override"), aspect},
        {QStringLiteral("keepaspect"), stretch ? QStringLiteral("no") : QStringLiteral("yes")},
        {QStringLiteral("panscan"), cover ? QStringLiteral("1.0") : QStringLiteral("0.0")},
    };
}

}  // namespace velmora
