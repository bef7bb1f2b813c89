#pragma once

#include <QString>
#include <optional>

namespace velmora {

// Zapping and typed channel numbers, shared by both player pages.

// Quick relative presses land on one channel: the tune waits this long after the last of them.
inline constexpr int kZapSettleMs = 450;
// An absolute choice (a typed number, the last channel, the picker) tunes after this short grace.
inline constexpr int kZapChooseMs = 150;
// Typed digits are committed after this long without another digit.
inline constexpr int kTypedCommitMs = 1800;
// Typed channel numbers have at most this many digits.
inline constexpr int kTypedMaxDigits = 4;

// The pending target of a zap. Several presses move on from the pending target, not from the channel
// that plays, so three quick presses land three channels on.
class Zap {
public:
    // From the pending target (or `current` when none is pending) by `delta`, wrapped into 0 .. count - 1;
    // the result becomes the pending target. `count` is never 0 (callers check).
    int step(int current, int delta, int count);
    // Sets an absolute pending target.
    void set(int target) { m_pending = target; }
    // The pending target, cleared.
    std::optional<int> take();
    std::optional<int> pending() const { return m_pending; }

private:
    std::optional<int> m_pending;
};

// The queue index of a typed channel number: the digits as a decimal number n with 1 <= n <= count gives
// n - 1; anything else (0, too large, not a number) gives none. Channel numbers are 1-based queue positions.
std::optional<int> channelIndexForDigits(const QString& digits, int count);

// The typed digits after one more digit: appended, or the digit alone once more than four would be typed.
QString typedDigitsWith(const QString& typed, QChar digit);

// The digit a key's label stands for: the label when it is exactly one of "0" to "9"; none otherwise.
std::optional<QChar> digitOfLabel(const QString& label);

// The position after `index` by `delta` in a list of `count`, wrapping at both ends.
int wrapIndex(int index, int delta, int count);

}  // namespace velmora
