#pragma once

#include "platform/text.h"

#include <QList>
#include <QStringView>
#include <optional>

namespace velmora::name_patterns {

// Hand-written scanners for the country and language patterns of provider names. Each follows one ECMAScript
// regular expression exactly (ASCII letters, ECMAScript white space); they run for every channel of a
// catalogue, where a regex engine per name would cost far more.

inline bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

inline bool isSpace(QChar c)
{
    return isEcmaSpace(c.unicode());
}

inline bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u'|': case u':': case u'/': case u'-': case u'[': case u']': case u'(': case u')':
        return true;
    default:
        return false;
    }
}

struct CodeMatch {
    QStringView code;  // the captured letters
    qsizetype end = 0;  // where the whole match ends
};

// ^\s*[\[\(]([A-Za-z]{2,3})[\]\)]
inline std::optional<CodeMatch> matchBracketCode(QStringView t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && isSpace(t[i]))
        ++i;
    if (i >= n || (t[i] != u'[' && t[i] != u'('))
        return std::nullopt;
    const qsizetype start = ++i;
    while (i < n && isAsciiLetter(t[i]))
        ++i;
    const qsizetype len = i - start;
    if (len < 2 || len > 3 || i >= n || (t[i] != u']' && t[i] != u')'))
        return std::nullopt;
    return CodeMatch{t.sliced(start, len), i + 1};
}

// ^[\s\[\(\|]*([A-Za-z]{2,3})\s*[\]\)\|:/\-], followed by \s* when `trailingSpace` (the match then ends after
// that white space).
inline std::optional<CodeMatch> matchPrefixCode(QStringView t, bool trailingSpace)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && (isSpace(t[i]) || t[i] == u'[' || t[i] == u'(' || t[i] == u'|'))
        ++i;
    const qsizetype start = i;
    while (i < n && isAsciiLetter(t[i]))
        ++i;
    const qsizetype len = i - start;
    if (len < 2 || len > 3)
        return std::nullopt;
    while (i < n && isSpace(t[i]))
        ++i;
    if (i >= n)
        return std::nullopt;
    switch (t[i].unicode()) {
    case u']': case u')': case u'|': case u':': case u'/': case u'-':
        break;
    default:
        return std::nullopt;
    }
    ++i;
    if (trailingSpace)
        while (i < n && isSpace(t[i]))
            ++i;
    return CodeMatch{t.sliced(start, len), i};
}

// The parts of t split at \s*[\|:/\-\[\]\(\)]\s* (empty parts included, as a regex split gives them).
inline QList<QStringView> separatorParts(QStringView t)
{
    QList<QStringView> parts;
    const qsizetype n = t.size();
    qsizetype pos = 0;
    for (qsizetype i = 0; i < n;) {
        if (!isSeparator(t[i])) {
            ++i;
            continue;
        }
        qsizetype k = i;
        while (k > pos && isSpace(t[k - 1]))
            --k;
        parts.append(t.sliced(pos, k - pos));
        qsizetype j = i + 1;
        while (j < n && isSpace(t[j]))
            ++j;
        pos = i = j;
    }
    parts.append(t.sliced(pos));
    return parts;
}

// The first part of t split at separators that is not empty; an empty view when there is none.
inline QStringView firstSeparatorPart(QStringView t)
{
    const qsizetype n = t.size();
    qsizetype pos = 0;
    for (qsizetype i = 0; i < n;) {
        if (!isSeparator(t[i])) {
            ++i;
            continue;
        }
        qsizetype k = i;
        while (k > pos && isSpace(t[k - 1]))
            --k;
        if (k > pos)
            return t.sliced(pos, k - pos);
        qsizetype j = i + 1;
        while (j < n && isSpace(t[j]))
            ++j;
        pos = i = j;
    }
    return t.sliced(pos);
}

// Every match of [\[\(]\s*([A-Za-z]{2,10})\s*[\]\)], left to right; fn(word) returns true to stop.
template <typename Fn>
void forEachBracketWord(QStringView t, Fn&& fn)
{
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        if (t[i] != u'[' && t[i] != u'(') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && isSpace(t[j]))
            ++j;
        const qsizetype start = j;
        while (j < n && isAsciiLetter(t[j]))
            ++j;
        const qsizetype len = j - start;
        qsizetype k = j;
        while (k < n && isSpace(t[k]))
            ++k;
        if (len >= 2 && len <= 10 && k < n && (t[k] == u']' || t[k] == u')')) {
            if (fn(t.sliced(start, len)))
                return;
            i = k + 1;
        } else {
            ++i;
        }
    }
}

}  // namespace velmora::name_patterns
