/*
 * Classifies single UTF-16 code units as white space and uses that test to trim both ends of a
 * string, either as a view or as an owned copy.
 */
#include "platform/text.h"

namespace velmora {

bool isEcmaSpace(char16_t c) noexcept
{
    switch (c) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020: case 0x00A0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// The result points into the caller's text, which must outlive it.
QStringView trimView(QStringView s) noexcept
{
    qsizetype b = 0, e = s.size();
    while (b < e && isEcmaSpace(s[b].unicode()))
        ++b;
    while (e > b && isEcmaSpace(s[e - 1].unicode()))
        --e;
    return s.sliced(b, e - b);
}

QString trimText(QStringView s)
{
    return trimView(s).toString();
}

}  // namespace velmora
