/*
 * Turns a catalog into a compact list of normalised names and ranks its items against a query.
 * SearchIndex::of does the preparation once: it lower-cases names, folds accents and stores them
 * back to back, with a letter mask, key hash, category and rating for each entry. search then only
 * reads that data; it normalises the query the same way, since the two are compared unit by unit.
 * Each query token has to match the name or the category, and token scores plus bonuses for the
 * whole query, favourites and recents give the rank.
 */
#include "services/library/search_index.h"

#include "platform/text.h"
#include "services/library/catalog_pass.h"

#include <QChar>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

// Accented lower-case Latin letters and the ASCII letter each folds to. All of them lie in U+00C0..U+017F,
// so the fold is one table look-up.
constexpr char16_t kFoldFirst = 0xC0;
// One past the last letter, so the table has 0x180 - 0xC0 = 192 places.
constexpr char16_t kFoldEnd = 0x180;

// A place left at 0 means that the letter has no fold, as with "ß" or "æ". The table is built at
// compile time, where a letter outside the range would be an index error that stops the build.
struct FoldTable {
    char16_t to[kFoldEnd - kFoldFirst]{};
    constexpr FoldTable()
    {
        constexpr std::pair<std::u16string_view, char16_t> groups[] = {
            {u"àáâãäåāăą", u'a'}, {u"çćčĉċ", u'c'},     {u"ďđ", u'd'},        {u"èéêëēĕėęě", u'e'},
            {u"ĝğġģ", u'g'},      {u"ìíîïĩīĭįı", u'i'}, {u"ķ", u'k'},         {u"ĺļľłŀ", u'l'},
            {u"ñńņňŉ", u'n'},     {u"òóôõöøōŏő", u'o'}, {u"ŕŗř", u'r'},       {u"śŝşš", u's'},
            {u"ţťŧ", u't'},       {u"ùúûüũūŭůűų", u'u'}, {u"ŵ", u'w'},        {u"ýÿŷ", u'y'},
            {u"źżž", u'z'},
        };
        for (const auto& [letters, target] : groups)
            for (char16_t c : letters)
                to[c - kFoldFirst] = target;
    }
};
constexpr FoldTable kFold;

// Returns 0 for no fold, so callers can use the result as a condition. Only lower-case letters are
// in the table, so the caller has to lower-case first.
inline char16_t foldOf(char32_t c)
{
    return c >= kFoldFirst && c < kFoldEnd ? kFold.to[c - kFoldFirst] : 0;
}

inline bool isAsciiAlnum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Reads the code point at i (a surrogate pair is one code point; a lone surrogate stands for itself).
inline char32_t codePointAt(const char16_t* s, qsizetype n, qsizetype i, int& units)
{
    const char16_t c = s[i];
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
        units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    units = 1;
    return c;
}

// The mirror of codePointAt for walking backwards: it reads the code point that ends just before
// i, so i must be at least 1.
inline char32_t codePointBefore(const char16_t* s, qsizetype i, int& units)
{
    const char16_t c = s[i - 1];
    if (QChar::isLowSurrogate(c) && i >= 2 && QChar::isHighSurrogate(s[i - 2])) {
        units = 2;
        return QChar::surrogateToUcs4(s[i - 2], c);
    }
    units = 1;
    return c;
}

bool isCased(char32_t c)
{
    return QChar::isLower(c) || QChar::isUpper(c) || QChar::isTitleCase(c);
}

// An apostrophe has the same general category as an exclamation mark, which is not ignorable, so
// such characters are named one by one before whole categories are asked.
bool isCaseIgnorable(char32_t c)
{
    switch (c) {
    case u'\'': case u'.': case u':': case 0x00AD: case 0x00B7: case 0x0387: case 0x05F4: case 0x2018:
    case 0x2019: case 0x2024: case 0x2027: case 0xFE13: case 0xFE52: case 0xFE55: case 0xFF07: case 0xFF0E:
    case 0xFF1A:
        return true;
    default:
        break;
    }
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing: case QChar::Mark_Enclosing: case QChar::Other_Format:
    case QChar::Letter_Modifier: case QChar::Symbol_Modifier:
        return true;
    default:
        return false;
    }
}

// A capital sigma lower-cases to the final form when a cased letter precedes it and none follows it (case
// ignorable characters such as apostrophes and accents skipped on both sides).
bool isFinalSigma(const char16_t* s, qsizetype n, qsizetype at, int width)
{
    bool before = false;
    // Only the nearest character that is not ignorable counts. In "ΟΔΟΣ" that is a cased letter
    // with nothing following, so the sigma is final; a sigma standing alone has no letter before
    // it and takes the ordinary form.
    for (qsizetype i = at; i > 0;) {
        int units = 1;
        const char32_t c = codePointBefore(s, i, units);
        i -= units;
        if (isCaseIgnorable(c))
            continue;
        before = isCased(c);
        break;
    }
    if (!before)
        return false;
    for (qsizetype i = at + width; i < n;) {
        int units = 1;
        const char32_t c = codePointAt(s, n, i, units);
        i += units;
        if (isCaseIgnorable(c))
            continue;
        return !isCased(c);
    }
    return true;
}

// Writes the full lower case of the non-ASCII code point c (at `at`, `width` units wide) to `out` and returns
// the number of units written (1 to 3).
inline int lowerNonAscii(const char16_t* s, qsizetype n, qsizetype at, int width, char32_t c, char16_t* out)
{
    // QChar::toLower gives one code point for one, so this two-unit result has to be written by
    // hand.
    if (c == 0x0130) {  // capital I with dot: "i" and a combining dot above
        out[0] = u'i';
        out[1] = 0x0307;
        return 2;
    }
    if (c == 0x03A3) {
        out[0] = isFinalSigma(s, n, at, width) ? 0x03C2 : 0x03C3;
        return 1;
    }
    const char32_t l = QChar::toLower(c);
    if (QChar::requiresSurrogates(l)) {
        out[0] = QChar::highSurrogate(l);
        out[1] = QChar::lowSurrogate(l);
        return 2;
    }
    out[0] = char16_t(l);
    return 1;
}

// Makes sure `out` can take `extra` more units after its current size without a reallocation per call.
inline char16_t* growFor(QString& out, qsizetype extra)
{
    // At least doubling the capacity keeps repeated appends to one long buffer, such as the names
    // of the index, linear in total. The returned pointer holds only until `out` is changed again.
    const qsizetype size = out.size();
    const qsizetype need = size + extra;
    if (out.capacity() < need)
        out.reserve(std::max(need, out.capacity() * 2));
    out.resize(need);
    return reinterpret_cast<char16_t*>(out.data()) + size;
}

// The normalisation, appended to `out`. Each input unit gives at most two output units plus the one space
// that may stand before a kept character.
void normalizeAppend(QStringView text, QString& out)
{
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    char16_t* const base = growFor(out, 3 * n);
    char16_t* o = base;
    // A separator is only remembered and is written before the next kept character. That merges
    // runs, and since nothing is written while o is still at base, the appended part does not
    // begin with a space even when `out` already held text.
    bool pending = false;
    auto keep = [&](char16_t c) {
        if (pending && o != base)
            *o++ = u' ';
        pending = false;
        *o++ = c;
    };
    for (qsizetype i = 0; i < n;) {
        const char16_t c = s[i];
        if (c < 0x80) {
            ++i;
            if (c >= u'A' && c <= u'Z')
                keep(c + 32);
            else if (isAsciiAlnum(c))
                keep(c);
            else
                pending = true;
            continue;
        }
        int width = 1;
        const char32_t cp = codePointAt(s, n, i, width);
        char16_t lower[3];
        const int count = lowerNonAscii(s, n, i, width, cp, lower);
        i += width;
        for (int k = 0; k < count; ++k) {
            // Lower-casing comes before folding, so "É" becomes "é" and then "e". Characters
            // without a fold, such as Greek or Cyrillic letters and surrogate halves, are kept as
            // they are.
            const char16_t l = lower[k];
            if (l < 0x80) {
                if (isAsciiAlnum(l))
                    keep(l);
                else
                    pending = true;
            } else if (const char16_t folded = foldOf(l)) {
                keep(folded);
            } else {
                keep(l);
            }
        }
    }
    // A trailing run of white space goes, also white space above U+007F that was kept as a character.
    while (o != base && isEcmaSpace(o[-1]))
        --o;
    // growFor made room for the worst case; this cuts `out` back to what was written and keeps the
    // capacity for the next call.
    out.resize(start + (o - base));
}

void lowerAppend(QStringView text, QString& out)
{
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    char16_t* const base = growFor(out, 2 * n);
    char16_t* o = base;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = s[i];
        if (c < 0x80) {
            *o++ = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
            ++i;
            continue;
        }
        int width = 1;
        const char32_t cp = codePointAt(s, n, i, width);
        o += lowerNonAscii(s, n, i, width, cp, o);
        i += width;
    }
    out.resize(start + (o - base));
}

// One buffer per thread, emptied without giving up its memory. The next call on the same thread
// clears it, so callers copy the result out before they return.
QString& scratch()
{
    thread_local QString buffer;
    buffer.resize(0);
    return buffer;
}

inline bool sameUnits(QStringView a, QStringView b)
{
    // The test for empty keeps memcmp from being called with a null pointer, which an empty view
    // may hold.
    return a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0);
}

// Edit distance at most 1 in linear time, as the optimal string alignment distance defines it.
bool withinOneDistance(QStringView a, QStringView b)
{
    qsizetype la = a.size(), lb = b.size();
    // From here a is the longer one, so a missing and an extra unit are the same case.
    if (la < lb) {
        std::swap(a, b);
        std::swap(la, lb);
    }
    if (la - lb > 1)
        return false;
    // After the common start, one edit has to explain the first difference and the rest must be
    // equal. For "abcd" and "abdc" i stops at 2; a substitution fails on "d" against "c", but the
    // swapped pair fits.
    qsizetype i = 0;
    while (i < lb && a[i] == b[i])
        ++i;
    if (i == lb)
        return true;  // equal, or one extra unit at the end of a
    if (la == lb) {
        if (sameUnits(a.sliced(i + 1), b.sliced(i + 1)))
            return true;  // one substitution
        return i + 1 < la && a[i] == b[i + 1] && a[i + 1] == b[i] && sameUnits(a.sliced(i + 2), b.sliced(i + 2));
    }
    return sameUnits(a.sliced(i + 1), b.sliced(i));  // one unit more in a
}

// The best score of one token against the words of a normalised name (words are separated by single spaces).
double tokenScore(QStringView name, QStringView token)
{
    const qsizetype n = name.size(), m = token.size();
    const QChar* s = name.data();
    const QChar* t = token.data();
    double best = 0;
    if (m > 0 && m <= n) {
        const QChar first = t[0];
        // A whole word gives 10 and ends the search; the start of a word gives 8, and a hit inside
        // a word 5. The scan goes on after an 8 because a whole word may follow: "star" in
        // "starlight star" scores 8 at first and then 10.
        for (qsizetype p = 0; p + m <= n; ++p) {
            if (s[p] != first)
                continue;
            qsizetype k = 1;
            while (k < m && s[p + k] == t[k])
                ++k;
            if (k < m)
                continue;
            const bool atStart = p == 0 || s[p - 1] == u' ';
            const bool atEnd = p + m == n || s[p + m] == u' ';
            if (atStart && atEnd)
                return 10;
            if (atStart)
                best = 8;
            else if (m >= 3 && best < 5)
                best = 5;
        }
    }
    // Typing errors are tried only when no exact hit was found and the token has four units or
    // more; in shorter tokens one edit would match too many words.
    if (best > 0 || m < 4)
        return best;
    for (qsizetype w = 0; w < n;) {
        qsizetype e = w;
        while (e < n && s[e] != u' ')
            ++e;
        if (e - w >= 4 && withinOneEdit(name.sliced(w, e - w), token))
            return 3;
        w = e + 1;
    }
    return 0;
}

// Which units a text holds, folded into 64 bits (unit & 63; spaces left out). A unit whose bit is missing
// from a name's mask is certainly not in the name, which rules most names out of a token before any scan.
quint64 unitMask(QStringView s)
{
    quint64 m = 0;
    for (QChar c : s)
        if (c != u' ')
            m |= quint64(1) << (c.unicode() & 63);
    return m;
}

// The bonuses add up: an equal name gets 50 + 30 + 10 = 90, a name that begins with the query 40,
// and one that only contains it 10.
double queryBonus(QStringView name, QStringView query)
{
    double bonus = 0;
    if (name == query)
        bonus += 50;
    if (name.startsWith(query))
        bonus += 30;
    if (name.contains(query))
        bonus += 10;
    return bonus;
}

// The tokens are views into the query, so its text has to outlive them.
QList<QStringView> splitTokens(QStringView query)
{
    QList<QStringView> tokens;
    for (QStringView part : query.tokenize(u' '))
        if (!part.isEmpty())
            tokens.append(part);
    return tokens;
}

// Arrays indexed this way are filled in the order live, movies, series, so the values of MediaKind
// have to be 0, 1 and 2 in that order.
int kindIndex(MediaKind kind)
{
    return static_cast<int>(kind);
}

}  // namespace

QString normalizeSearch(QStringView text)
{
    QString& buffer = scratch();
    normalizeAppend(text, buffer);
    // A copy of the exact length is returned. Returning the buffer itself would share its memory,
    // and the next use would have to detach from it.
    return QString(buffer.constData(), buffer.size());
}

void appendNormalizedSearch(QStringView text, QString& out)
{
    normalizeAppend(text, out);
}

QString lowerText(QStringView text)
{
    QString& buffer = scratch();
    lowerAppend(text, buffer);
    return QString(buffer.constData(), buffer.size());
}

void appendLowerText(QStringView text, QString& out)
{
    lowerAppend(text, out);
}

// Accepts a sign, digits with an optional point, and an optional exponent, and nothing after them.
// Checking the form here first shuts out the words for infinity and NaN that from_chars would
// take, so a result is a finite number.
std::optional<double> parseDecimal(QStringView text)
{
    const QStringView t = trimView(text);
    const qsizetype n = t.size();
    if (n == 0 || n > 400)
        return std::nullopt;
    char buf[402];
    qsizetype i = 0, o = 0;
    if (t[i] == u'+' || t[i] == u'-') {
        // A leading plus is left out of the copy because from_chars does not accept one.
        if (t[i] == u'-')
            buf[o++] = '-';
        ++i;
    }
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    qsizetype intDigits = 0, fracDigits = 0, leadingZeros = 0, fracZeros = 0;
    bool nonZeroSeen = false;
    while (digit(i)) {
        if (t[i] != u'0')
            nonZeroSeen = true;
        else if (!nonZeroSeen)
            ++leadingZeros;
        buf[o++] = char(t[i++].unicode());
        ++intDigits;
    }
    if (i < n && t[i] == u'.') {
        buf[o++] = '.';
        ++i;
        while (digit(i)) {
            if (t[i] != u'0')
                nonZeroSeen = true;
            else if (!nonZeroSeen)
                ++fracZeros;
            buf[o++] = char(t[i++].unicode());
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        buf[o++] = 'e';
        ++i;
        bool negative = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            negative = t[i] == u'-';
            buf[o++] = char(t[i].unicode());
            ++i;
        }
        if (!digit(i))
            return std::nullopt;
        while (digit(i)) {
            // The cap avoids overflow on a long exponent. The text has at most 400 units, so its
            // digits cannot move the magnitude far enough for the cap to change the sign tested
            // below.
            exponent = std::min(exponent * 10 + (t[i].unicode() - u'0'), 100000LL);
            buf[o++] = char(t[i++].unicode());
        }
        if (negative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(buf, buf + o, value);
    if (end != buf + o)
        return std::nullopt;
    // from_chars reports too large and too small alike and leaves the value unset, so the two are
    // told apart by the power of ten of the first non-zero digit. "1e-400" gives 0 - 400, below
    // zero, and becomes 0; "0.001e400" gives -3 + 400 = 397 and has no result.
    if (ec == std::errc::result_out_of_range) {
        if (!nonZeroSeen)
            return 0.0;
        // Decimal magnitude of the value: below zero it underflowed to 0, otherwise it overflowed.
        const long long magnitude = (intDigits - leadingZeros > 0) ? (intDigits - leadingZeros - 1) + exponent
                                                                   : -(fracZeros + 1) + exponent;
        if (magnitude < 0)
            return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Counts insertions, deletions, substitutions and swaps of neighbours, each as 1. Three rows are
// enough, since a swap looks back two rows and the other edits one.
int editDistance(QStringView a, QStringView b)
{
    const qsizetype la = a.size(), lb = b.size();
    if (la == 0)
        return int(lb);
    if (lb == 0)
        return int(la);
    std::vector<int> prev2(lb + 1), prev(lb + 1), cur(lb + 1);
    for (qsizetype j = 0; j <= lb; ++j)
        prev[j] = int(j);
    for (qsizetype i = 1; i <= la; ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= lb; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            // For "ab" and "ba" the last cell is 2 by the other edits; the swap takes prev2[0] + 1
            // = 1 instead.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, prev2[j - 2] + 1);
            cur[j] = v;
        }
        // The rows move up by one, and the oldest becomes `cur`, to be overwritten. After the loop
        // the last finished row is therefore in `prev`.
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return prev[lb];
}

// Besides the whole word, its beginning may match, so that a word still being typed is found.
// "strt" finds "starting": the first four units, "star", are too far off, but the first five,
// "start", differ by one missing letter.
bool withinOneEdit(QStringView word, QStringView token)
{
    if (sameUnits(word, token))
        return true;
    const qsizetype lw = word.size(), lt = token.size();
    if (std::abs(lw - lt) <= 1 && withinOneDistance(word, token))
        return true;
    if (lw > lt) {
        if (withinOneDistance(token, word.first(lt)))
            return true;
        // With only one unit more, first(lt + 1) would be the whole word, which was already tried
        // above; hence the two.
        if (lw >= lt + 2 && withinOneDistance(token, word.first(lt + 1)))
            return true;
    }
    return false;
}

// All three texts have to be normalised already. One token without a match makes the whole score
// 0. For "star wars" with the same query the tokens give 10 + 10 and the bonus 90, so 110.
double searchScore(QStringView name, QStringView category, QStringView query)
{
    double total = 0;
    for (QStringView token : splitTokens(query)) {
        double s = tokenScore(name, token);
        // A category hit is worth less than the weakest name hit, which is 3, and is tried only
        // when the name gave nothing.
        if (s == 0 && !category.isEmpty() && category.contains(token))
            s = 1.5;
        if (s == 0)
            return 0;
        total += s;
    }
    return total + queryBonus(name, query);
}

// ------------------------------------------------------------------------------------------------ index

namespace {

// The name is kept as an offset and length, not as a view, because the names buffer may move while
// the index is being built.
struct Entry {
    quint32 nameStart = 0;
    quint32 nameLength = 0;
    qint32 category = 0;  // index into Data::categories; 0 is the empty text
    MediaKind kind = MediaKind::live;
    double rating = 0;
    quint64 units = 0;    // unitMask of the name
    size_t keyHash = 0;   // textHash of the item's key, for the favourite and recent look-ups
};

}  // namespace

struct SearchIndex::Data {
    QString names;  // every normalised name, back to back
    // entries and items run in parallel: position i in both is the same catalog item, and search
    // relies on that.
    std::vector<Entry> entries;
    QList<MediaItem> items;
    QStringList categories{QString()};  // distinct normalised category names; [0] is ""
    // The names as the catalog has them, per kind and in catalog order, not normalised and with
    // repeats kept.
    QStringList categoryNames[3];

    QStringView nameOf(const Entry& e) const { return QStringView(names).sliced(e.nameStart, e.nameLength); }
};

// An empty index also points to a Data, so the methods need no test for null.
SearchIndex::SearchIndex() : d(std::make_shared<const Data>()) {}

SearchIndex SearchIndex::of(const Catalog& catalog)
{
    auto data = std::make_shared<Data>();
    const QList<Category>* categoryLists[3] = {&catalog.liveCategories, &catalog.movieCategories,
                                               &catalog.seriesCategories};
    const QList<MediaItem>* itemLists[3] = {&catalog.live, &catalog.movies, &catalog.series};

    qsizetype total = 0;
    for (const auto* list : itemLists)
        total += list->size();
    data->entries.reserve(size_t(total));
    data->items.reserve(total);
    data->names.reserve(total * 24);  // a guess at the average normalised name; the buffer grows as needed

    QHash<QString, qint32> categoryIndex;  // normalised name -> index, so equal names share one entry
    // Index 0 is taken by the empty text beforehand; items without a known category and categories
    // whose name normalises to nothing both land there.
    categoryIndex.insert(QString(), 0);
    QString norm;
    for (int k = 0; k < 3; ++k) {
        // The table is made anew for each kind, so an id used in two kinds does not mix up their
        // categories.
        TextTable<qint32> byId;
        for (const Category& c : *categoryLists[k]) {
            data->categoryNames[k].append(c.name);
            norm.resize(0);
            normalizeAppend(c.name, norm);
            auto it = categoryIndex.constFind(norm);
            if (it == categoryIndex.constEnd()) {
                it = categoryIndex.insert(norm, qint32(data->categories.size()));
                data->categories.append(norm);
            }
            byId.insert(c.id, *it);  // a repeated id takes its last name
        }
        // Neighbouring items usually share their category id text: the last answer is kept.
        const QChar* lastCat = nullptr;
        // No text has size -1, so the first item of each kind does a real look-up. Starting afresh
        // matters because the remembered answer comes from the table of one kind.
        qsizetype lastCatSize = -1;
        qint32 lastCategory = 0;
        const QList<MediaItem>& items = *itemLists[k];
        const qsizetype count = items.size();
        for (qsizetype i = 0; i < count; ++i) {
            prefetchAhead(items, i);
            const MediaItem& item = items[i];
            Entry e;
            e.kind = item.kind();
            e.nameStart = quint32(data->names.size());
            normalizeAppend(item.name(), data->names);
            e.nameLength = quint32(data->names.size() - e.nameStart);
            e.units = unitMask(QStringView(data->names).sliced(e.nameStart, e.nameLength));
            e.keyHash = textHash(item.key());
            const QString& cat = item.cat();
            if (cat.constData() != lastCat || cat.size() != lastCatSize) {
                lastCat = cat.constData();
                lastCatSize = cat.size();
                const qint32* found = byId.find(cat);
                lastCategory = found ? *found : 0;
            }
            e.category = lastCategory;
            if (const auto& r = item.rating())
                e.rating = parseDecimal(*r).value_or(0.0);
            data->entries.push_back(e);
            data->items.append(item);
        }
    }
    // Gives back the spare room left by the reservation and by growth; nothing is appended after
    // this.
    data->names.squeeze();
    SearchIndex index;
    index.d = std::move(data);
    return index;
}

qsizetype SearchIndex::length() const
{
    return qsizetype(d->entries.size());
}

const MediaItem& SearchIndex::item(qsizetype entry) const
{
    // The entry has to be from 0 to below length().
    return d->items.at(entry);
}

// The view points into the shared names, so it holds only while an index with this data exists.
QStringView SearchIndex::name(qsizetype entry) const
{
    return d->nameOf(d->entries.at(size_t(entry)));
}

QStringList SearchIndex::words(qsizetype entry) const
{
    const QStringView n = name(entry);
    // Splitting an empty text would give one empty word, so this case is answered first.
    if (n.isEmpty())
        return {};
    QStringList out;
    for (QStringView w : n.tokenize(u' '))
        out.append(w.toString());
    return out;
}

QStringView SearchIndex::category(qsizetype entry) const
{
    return d->categories.at(d->entries.at(size_t(entry)).category);
}

double SearchIndex::rating(qsizetype entry) const
{
    return d->entries.at(size_t(entry)).rating;
}

QStringList SearchIndex::categoryNames(MediaKind kind) const
{
    return d->categoryNames[kindIndex(kind)];
}

// Filters come first, then the token scores with a cheap mask test before each scan, then the
// bonuses; only the best maxResults hits are put in order. Token and query scores follow the same
// rules as searchScore.
QList<MediaItem> SearchIndex::search(QStringView query, const QSet<QString>& favorites,
                                     const SearchFilters& filters, const QSet<QString>& recents) const
{
    const QString q = normalizeSearch(query);
    // Measured after normalising, so "a!" counts as one character and finds nothing. From here on
    // there is at least one token.
    if (q.size() < 2)
        return {};
    const QList<QStringView> tokens = splitTokens(q);
    const qsizetype tokenCount = tokens.size();

    bool kindAllowed[3] = {true, true, true};
    if (!filters.kinds.isEmpty()) {
        kindAllowed[0] = kindAllowed[1] = kindAllowed[2] = false;
        for (MediaKind k : filters.kinds)
            kindAllowed[kindIndex(k)] = true;
    }

    // Per distinct category: whether it passes the category filter, and which tokens it contains.
    const qsizetype categoryCount = d->categories.size();
    std::vector<char> categoryAllowed(size_t(categoryCount), 1);
    if (filters.category) {
        // The filter is normalised like the stored names, so case and accents do not matter. A
        // filter that normalises to nothing passes only the entries at index 0.
        const QString wanted = normalizeSearch(*filters.category);
        for (qsizetype c = 0; c < categoryCount; ++c)
            categoryAllowed[size_t(c)] = d->categories[c] == wanted;
    }
    // One flat table with a row per category: with 3 tokens, category 2 and token 1 are at 2 * 3 +
    // 1 = 7. Each category is scanned once here instead of once per item. Row 0 stays empty, as
    // the empty text contains no token.
    std::vector<char> categoryHas(size_t(categoryCount * tokenCount), 0);
    for (qsizetype c = 1; c < categoryCount; ++c)
        for (qsizetype t = 0; t < tokenCount; ++t)
            categoryHas[size_t(c * tokenCount + t)] = d->categories[c].contains(tokens[t]);

    // A name can only match a token by a scan when it holds all the token's units; by one typing error (tokens
    // of four or more) when it lacks at most one of them.
    std::vector<quint64> tokenUnits(static_cast<size_t>(tokenCount));
    std::vector<int> allowedMissing(static_cast<size_t>(tokenCount));
    for (qsizetype t = 0; t < tokenCount; ++t) {
        tokenUnits[size_t(t)] = unitMask(tokens[t]);
        allowedMissing[size_t(t)] = tokens[t].size() >= 4 ? 1 : 0;
    }
    auto keyTable = [](const QSet<QString>& keys) {
        TextSet table;
        for (const QString& k : keys)
            table.insert(k);
        return table;
    };
    const TextSet favoriteKeys = keyTable(favorites);
    const TextSet recentKeys = keyTable(recents);

    struct Hit {
        double score;
        quint32 entry;
    };
    std::vector<Hit> hits;
    const std::vector<Entry>& entries = d->entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!kindAllowed[kindIndex(e.kind)] || !categoryAllowed[size_t(e.category)])
            continue;
        // Unrated items hold 0, so any minimum above 0 leaves them out.
        if (filters.minRating && e.rating < *filters.minRating)
            continue;
        const QStringView name = d->nameOf(e);
        double score = 0;
        for (qsizetype t = 0; t < tokenCount; ++t) {
            double s = 0;
            // The bits that the token needs and the name lacks. missing & (missing - 1) clears the
            // lowest set bit, so 0 means that at most one was missing.
            const quint64 missing = tokenUnits[size_t(t)] & ~e.units;
            if (missing == 0 || (allowedMissing[size_t(t)] && (missing & (missing - 1)) == 0))
                s = tokenScore(name, tokens[t]);
            // The mask covers the name only, so the category is asked even when the scan was
            // skipped.
            if (s == 0 && categoryHas[size_t(e.category * tokenCount + t)])
                s = 1.5;
            if (s == 0) {
                score = 0;
                break;
            }
            score += s;
        }
        if (score == 0)
            continue;
        score += queryBonus(name, q);
        // The key is fetched only when one of the sets can match, and the hash stored in the entry
        // saves hashing it again for each query.
        if (!favoriteKeys.isEmpty() || !recentKeys.isEmpty()) {
            const QString& key = d->items[qsizetype(i)].key();
            if (favoriteKeys.contains(key, e.keyHash))
                score += 5;
            if (recentKeys.contains(key, e.keyHash))
                score += 3;
        }
        hits.push_back({score, quint32(i)});
    }

    auto nameOf = [&](const Hit& h) { return d->nameOf(entries[h.entry]); };
    auto ratingOf = [&](const Hit& h) { return entries[h.entry].rating; };
    // Equal hits have to compare as false both ways, or the sort is undefined. Ratings from
    // parseDecimal are finite, so no NaN can upset this.
    auto order = [&](const Hit& a, const Hit& b) {
        switch (filters.sort) {
        case SearchSort::best: {
            if (a.score != b.score)
                return a.score > b.score;
            const QStringView x = nameOf(a), y = nameOf(b);
            // At equal score the shorter name comes first, since the query makes up more of it.
            if (x.size() != y.size())
                return x.size() < y.size();
            return utf16Less(x, y);
        }
        case SearchSort::az:
            return utf16Less(nameOf(a), nameOf(b));
        case SearchSort::rating:
            if (ratingOf(a) != ratingOf(b))
                return ratingOf(a) > ratingOf(b);
            return a.score > b.score;
        }
        return false;
    };
    // Only the first `keep` hits are sorted, which is cheaper than a full sort when a short query
    // matches much of the catalog. Hits that compare equal come in no fixed order.
    const size_t keep = std::min(hits.size(), size_t(maxResults));
    std::partial_sort(hits.begin(), hits.begin() + qsizetype(keep), hits.end(), order);

    QList<MediaItem> out;
    out.reserve(qsizetype(keep));
    for (size_t i = 0; i < keep; ++i)
        out.append(d->items[hits[i].entry]);
    return out;
}

}  // namespace velmora
