/*
 * Routes chip taps to the play options by section name, reshapes their chip lists into maps for
 * QML, and hands the request to a callback. One signal serves every property, so a tap in one
 * section refreshes them all.
 */
#include "ui/kit/play_options_model.h"

#include <QVariantMap>

namespace velmora {

PlayOptionsModel::PlayOptionsModel(PlayOptions options, std::function<void(const PlayRequest&)> onRequest,
                                   QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_onRequest(std::move(onRequest))
{
}

void PlayOptionsModel::choose(const QString& section, int index)
{
    if (section == u"start")
        m_options.chooseStart(index);
    else if (section == u"copy")
        m_options.chooseCopy(index);
    else if (section == u"audio")
        m_options.chooseAudio(index);
    else if (section == u"subtitles")
        m_options.chooseSubtitles(index);
    else if (section == u"speed")
        m_options.chooseSpeed(index);
    else
        return;
    Q_EMIT changed();
}

void PlayOptionsModel::accept()
{
    // The callback is taken out before it runs, so a second press, even from inside it, finds null
    // and does nothing.
    if (auto onRequest = std::exchange(m_onRequest, nullptr))
        onRequest(m_options.request());
}

QVariantList PlayOptionsModel::forView(const QList<PlayOptions::Chip>& chips)
{
    QVariantList out;
    for (const PlayOptions::Chip& c : chips)
        out.append(QVariantMap{{QStringLiteral("label"), c.label}, {QStringLiteral("selected"), c.selected}});
    return out;
}

}  // namespace velmora
