/*
 * Turns relative presses and typed digits into 0-based list positions; a zap's target builds up
 * over calls to step until take hands it over and clears it.
 */
#include "services/playback/zapping.h"

namespace velmora {

int wrapIndex(int index, int delta, int count)
{
    const int r = (index + delta) % count;
    // The remainder keeps the dividend's sign: index 0, delta -1, count 5 gives -1, which becomes
    // 4.
    return r < 0 ? r + count : r;
}

int Zap::step(int current, int delta, int count)
{
    const int target = wrapIndex(m_pending.value_or(current), delta, count);
    m_pending = target;
    return target;
}

std::optional<int> Zap::take()
{
    std::optional<int> out = m_pending;
    m_pending.reset();
    return out;
}

std::optional<int> channelIndexForDigits(const QString& digits, int count)
{
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    // Bounding n by count first means the narrowing to int below cannot overflow.
    if (!ok || n < 1 || n > count)
        return std::nullopt;
    return int(n - 1);
}

QString typedDigitsWith(const QString& typed, QChar digit)
{
    if (typed.size() + 1 > kTypedMaxDigits)
        return QString(digit);
    return typed + digit;
}

std::optional<QChar> digitOfLabel(const QString& label)
{
    if (label.size() == 1 && label.at(0) >= u'0' && label.at(0) <= u'9')
        return label.at(0);
    return std::nullopt;
}

}  // namespace velmora
