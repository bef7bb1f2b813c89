#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace velmora {

// Helpers that make QRegularExpression (PCRE2) follow ECMAScript rules for the patterns of the catalogue
// services. Without Unicode properties PCRE2's \b, \w and \d are ASCII already, as in ECMAScript; two things
// differ and are handled here:
//  - \s: ECMAScript's white space includes U+00A0, U+FEFF and the Unicode spaces. Patterns write
//    ecmaSpaceClass() where they mean \s.
//  - case-insensitive matching: ECMAScript (without the u flag) compares characters upper-cased one by one
//    and never lets a character above U+007F match an ASCII letter (the Kelvin sign is no "k"), where PCRE2
//    folds by Unicode. Such patterns are written in upper case, compiled case-sensitively and matched against
//    ecmaCaseFold() of the text.

// The character class of ECMAScript white space, for use inside a pattern.
QString ecmaSpaceClass();

// Upper-cases each character as ECMAScript's case-insensitive matching compares it.
QString ecmaCaseFold(QStringView text);

// Compiles a pattern once (call it to initialise a function-local static).
QRegularExpression compilePattern(const QString& pattern);

}  // namespace velmora
