/*
 * Turns one key press into one player action through an ordered chain of tests, where the first
 * match wins. It keeps no state: what it depends on comes in through the context, and the page
 * carries out the result. Back, the transport keys, digits and letter shortcuts are tested before
 * the controls' visibility, so they work with the overlay up; seeking with the arrows and toggling
 * with Space come after it.
 */
#include "ui/player/player_keys.h"

#include "services/playback/zapping.h"
#include "ui/kit/remote_keys.h"

#include <Qt>

namespace velmora {

PlayerKeyAction playerKeyAction(int qtKey, const QString& label, bool autoRepeat, const PlayerKeyContext& c)
{
    using A = PlayerKeyAction;
    const RemoteKeys::Logical key = RemoteKeys::logical(qtKey);
    const bool trackKey = key == RemoteKeys::NextTrack || key == RemoteKeys::PreviousTrack;
    // Without this a held F would flip the favourite again with each repeat.
    if (autoRepeat && !RemoteKeys::isArrow(qtKey) && !trackKey)
        return A::swallowed;
    const bool queue = c.queueCount > 0;

    if (key == RemoteKeys::Back)
        return A::back;
    if (key == RemoteKeys::PlayPause || key == RemoteKeys::Play || key == RemoteKeys::Pause)
        return A::togglePlay;
    if (key == RemoteKeys::NextTrack)
        return c.live ? A::zapNext : A::seekForwardTrack;
    if (key == RemoteKeys::PreviousTrack)
        return c.live ? A::zapPrevious : A::seekBackTrack;
    if (queue && digitOfLabel(label))
        return A::typeDigit;
    const bool select = key == RemoteKeys::Select;  // select, Enter and numpad Enter
    if (select && c.typedPending)
        return A::commitTyped;
    if (qtKey == Qt::Key_L && queue)
        return A::goLast;
    if (qtKey == Qt::Key_F || key == RemoteKeys::Yellow)
        return A::toggleFavorite;
    if ((key == RemoteKeys::ContextMenu || key == RemoteKeys::Info || key == RemoteKeys::Blue || qtKey == Qt::Key_O)
        && c.live)
        return A::channelMenu;
    if (qtKey == Qt::Key_P || qtKey == Qt::Key_M)
        return A::minimize;
    if (qtKey == Qt::Key_C && c.queueCount > 1)
        return A::pickChannel;
    if (qtKey == Qt::Key_S && c.skipOffered)
        return A::skip;
    // With the controls up, Right or Select belongs to the focused button; the cases below are for
    // the bare picture.
    if (c.controlsVisible)
        return A::restartHide;

    if (select || qtKey == Qt::Key_Space)
        return c.skipOffered ? A::skip : A::playPauseAndShow;
    switch (key) {
    case RemoteKeys::Right:
        return A::forward;
    case RemoteKeys::Left:
        return A::rewind;
    case RemoteKeys::Up:
        return queue ? A::zapNext : A::showControls;
    case RemoteKeys::Down:
        return queue ? A::zapPrevious : A::showControls;
    default:
        return A::ignored;
    }
}

}  // namespace velmora
