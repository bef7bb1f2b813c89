#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// ECMAScript's white-space and line-terminator class (\s): the parsers of outside text follow those rules.
bool isEcmaSpace(char16_t c) noexcept;

// Trims ECMAScript white space at both ends; that class includes U+FEFF, which QString::trimmed keeps.
QString trimText(QStringView s);
QStringView trimView(QStringView s) noexcept;

// Orders by UTF-16 code unit, as the stored orders and sorts of the program do.
inline bool utf16Less(QStringView a, QStringView b) noexcept { return a.compare(b, Qt::CaseSensitive) < 0; }

}  // namespace velmora
