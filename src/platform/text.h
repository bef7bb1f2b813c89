#pragma once

#include <QString>
#include <QStringView>

// ECMAScript's \s as the body of a regular-expression character class: PCRE's \s without Unicode properties
// is ASCII only, so patterns over outside text spell the class out.
#define VELMORA_ES_SPACE R"(\t\n\x{0B}\f\r \x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF})"

namespace velmora {

// ECMAScript's white-space and line-terminator class (\s): the parsers of outside text follow those rules.
bool isEcmaSpace(char16_t c) noexcept;

// Trims ECMAScript white space at both ends; that class includes U+FEFF, which QString::trimmed keeps.
QString trimText(QStringView s);
QStringView trimView(QStringView s) noexcept;

// Orders by UTF-16 code unit, as the stored orders and sorts of the program do.
inline bool utf16Less(QStringView a, QStringView b) noexcept { return a.compare(b, Qt::CaseSensitive) < 0; }

}  // namespace velmora
