/*
 * Supplies the white-space class, the case folding and the compile step that let PCRE2 patterns
 * match as ECMAScript ones do.
 */
#include "services/library/ecma_pattern.h"

#include <QChar>

namespace velmora {

QString ecmaSpaceClass()
{
    return QStringLiteral(
        "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}"
        "\\x{FEFF}]");
}

QString ecmaCaseFold(QStringView text)
{
    // Each unit gives exactly one unit, so match positions also fit the original text.
    QString out(text.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            o[i] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
            continue;
        }
        // Surrogates stand for themselves here, as ECMAScript compares code units in this mode.
        const char32_t u = QChar::toUpper(char32_t(c));
        // "ı" (U+0131) upper-cases to the ASCII "I", so it is kept as it is and cannot match a
        // pattern's "I".
        o[i] = (u < 0x80 || u > 0xFFFF) ? c : char16_t(u);
    }
    return out;
}

QRegularExpression compilePattern(const QString& pattern)
{
    QRegularExpression re(pattern);
    re.optimize();
    Q_ASSERT_X(re.isValid(), "compilePattern", qPrintable(re.errorString()));
    return re;
}

}  // namespace velmora
