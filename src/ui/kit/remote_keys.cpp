/*
 * Translates Qt key codes through one table and answers questions about the result. The digit,
 * long-press, activation and arrow checks all go through logical(), so a new table row reaches
 * them too.
 */
#include "ui/kit/remote_keys.h"

#include <Qt>

namespace velmora {

namespace {

struct Entry {
    int key;
    RemoteKeys::Logical logical;
};

// Keyboard keys sit beside the remote keys they stand for: Escape is Back, Enter is select, the keyboard's
// context-menu key is the remote's menu key. Digits of the numeric keypad arrive as the same Qt keys.
constexpr Entry kTable[] = {
    {Qt::Key_Up, RemoteKeys::Up},
    {Qt::Key_Down, RemoteKeys::Down},
    {Qt::Key_Left, RemoteKeys::Left},
    {Qt::Key_Right, RemoteKeys::Right},
    {Qt::Key_Select, RemoteKeys::Select},
    {Qt::Key_Return, RemoteKeys::Select},
    {Qt::Key_Enter, RemoteKeys::Select},
    {Qt::Key_Back, RemoteKeys::Back},
    {Qt::Key_Escape, RemoteKeys::Back},
    {Qt::Key_Menu, RemoteKeys::ContextMenu},
    {Qt::Key_Info, RemoteKeys::Info},
    {Qt::Key_Red, RemoteKeys::Red},
    {Qt::Key_Green, RemoteKeys::Green},
    {Qt::Key_Yellow, RemoteKeys::Yellow},
    {Qt::Key_Blue, RemoteKeys::Blue},
    {Qt::Key_0, RemoteKeys::Digit0},
    {Qt::Key_1, RemoteKeys::Digit1},
    {Qt::Key_2, RemoteKeys::Digit2},
    {Qt::Key_3, RemoteKeys::Digit3},
    {Qt::Key_4, RemoteKeys::Digit4},
    {Qt::Key_5, RemoteKeys::Digit5},
    {Qt::Key_6, RemoteKeys::Digit6},
    {Qt::Key_7, RemoteKeys::Digit7},
    {Qt::Key_8, RemoteKeys::Digit8},
    {Qt::Key_9, RemoteKeys::Digit9},
    {Qt::Key_MediaTogglePlayPause, RemoteKeys::PlayPause},
    {Qt::Key_MediaPlay, RemoteKeys::Play},
    {Qt::Key_MediaPause, RemoteKeys::Pause},
    {Qt::Key_MediaStop, RemoteKeys::Stop},
    {Qt::Key_MediaNext, RemoteKeys::NextTrack},
    {Qt::Key_MediaPrevious, RemoteKeys::PreviousTrack},
    {Qt::Key_AudioForward, RemoteKeys::FastForward},
    {Qt::Key_AudioRewind, RemoteKeys::Rewind},
    {Qt::Key_ChannelUp, RemoteKeys::ChannelUp},
    {Qt::Key_ChannelDown, RemoteKeys::ChannelDown},
};

}  // namespace

RemoteKeys* RemoteKeys::instance()
{
    // Built on the first call and never deleted; create() gives QML this same object.
    static RemoteKeys* keys = new RemoteKeys;
    return keys;
}

RemoteKeys::Logical RemoteKeys::logical(int qtKey)
{
    // The first matching row wins, so a second row for the same Qt key would have no effect.
    for (const Entry& e : kTable)
        if (e.key == qtKey)
            return e.logical;
    return None;
}

int RemoteKeys::digit(int qtKey)
{
    const Logical l = logical(qtKey);
    // Needs Digit0 to Digit9 to stay consecutive and ascending in the enum. Key_7 maps to Digit7,
    // seven places after Digit0, and gives 7; None lies below Digit0 and gives -1.
    return l >= Digit0 && l <= Digit9 ? int(l) - int(Digit0) : -1;
}

bool RemoteKeys::isLongPress(int qtKey)
{
    const Logical l = logical(qtKey);
    // These keys keep their own logical values, so a view that also acts on Info or Yellow must
    // choose which check comes first.
    return l == ContextMenu || l == Info || l == Yellow;
}

bool RemoteKeys::isActivation(int qtKey)
{
    // Space has no table row and logical() returns None for it, hence the test on the raw key
    // code.
    return logical(qtKey) == Select || qtKey == Qt::Key_Space;
}

bool RemoteKeys::isArrow(int qtKey)
{
    const Logical l = logical(qtKey);
    return l == Up || l == Down || l == Left || l == Right;
}

}  // namespace velmora
