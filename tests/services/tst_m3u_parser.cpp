/*
 * Checks the playlist parser by turning catalogues into lines of text and comparing them. Expected
 * lines come from hand-written rows, from referenceParse, a slow and simple second implementation,
 * or from another way of reading the same bytes: through parseAway, from handed-over bytes, tagged
 * with an owner, or in pieces. dump() leaves out the owner and shows positions in place of a
 * playlist's own ids, so tests that care about those compare them separately. The last tests cover
 * mergeCatalogs, which joins several catalogues into one.
 */
#include "services/provider/combine_sources.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/parse_away.h"

#include "support/test_support.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

using namespace velmora;

namespace {

// The quotes keep an empty text, shown as "", apart from a missing one, shown as none.
QString opt(const std::optional<QString>& v)
{
    return v ? u'"' + *v + u'"' : QStringLiteral("none");
}

// One line per item: kind:id|name|url|poster|cat|epg|headers, then the category lists and the guide address.
// A playlist's entries show their position in the list for their id (their ids are checked on their own).
QStringList dump(const Catalog& c)
{
    QStringList out;
    // playlistFilms has one bit per entry in playlist order, set for films. Splitting the bit
    // numbers recovers each item's place in the file although channels and films sit in separate
    // lists: bits 1, 1, 0 give films 0 and 1 and channel 2.
    QStringList livePositions, filmPositions;
    for (qsizetype p = 0; p < c.playlistFilms.size(); ++p)
        (c.playlistFilms.testBit(p) ? filmPositions : livePositions) << QString::number(p);
    auto items = [&](const QList<MediaItem>& list) {
        // The positions are chosen by the address of the list, so the lambda has to be given
        // c.live and c.movies themselves; a copy of the films would get the channels' positions.
        const QStringList& positions = &list == &c.movies ? filmPositions : livePositions;
        for (qsizetype n = 0; n < list.size(); ++n) {
            const MediaItem& i = list[n];
            // Catalogues without playlistFilms show the real id. referenceParse leaves the bits
            // empty and uses the running count as id, so its lines still match the parser's.
            const QString id = n < positions.size() ? positions[n] : i.id();
            QString hdr = QStringLiteral("none");
            if (i.hdr()) {
                QStringList h;
                // Headers are printed in stored order, so a change in their order fails a
                // comparison too.
                for (const auto& [k, v] : *i.hdr())
                    h << k + u'=' + v;
                hdr = h.join(u';');
            }
            out << mediaKindName(i.kind()) + u':' + id + u'|' + i.name() + u'|' + opt(i.url()) + u'|'
                    + opt(i.poster()) + u'|' + i.cat() + u'|' + opt(i.epg()) + u'|' + hdr;
        }
    };
    items(c.live);
    items(c.movies);
    auto cats = [](const QList<Category>& list) {
        QStringList ids;
        // An id equal to its name is printed once; otherwise both are shown, so a wrong name
        // cannot hide behind the right id.
        for (const Category& cat : list)
            ids << (cat.id == cat.name ? cat.id : cat.id + u'/' + cat.name);
        return ids.join(u',');
    };
    out << QStringLiteral("live cats: ") + cats(c.liveCategories);
    out << QStringLiteral("film cats: ") + cats(c.movieCategories);
    out << QStringLiteral("epg: ") + opt(c.epgUrl);
    return out;
}

// An empty category list leaves just the prefix, so these constants stand for "no categories" in
// the expected rows.
const QString kNoCats = QStringLiteral("live cats: ");
const QString kNoFilmCats = QStringLiteral("film cats: ");
const QString kNoEpg = QStringLiteral("epg: none");

// A plain reading of the playlist rules on decoded text with the attribute pattern itself, to check the byte
// scanner against.
bool isUnicodeSpace(char16_t c)
{
    // U+FEFF is in the set although QChar::isSpace() does not count it, so a byte-order mark in
    // front of a directive is trimmed like a blank. QString::trimmed() would leave it there.
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

QString trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isUnicodeSpace(s[b].unicode()))
        ++b;
    // The end stops at b, so a text made only of white space gives length 0 and never a negative
    // one.
    while (e > b && isUnicodeSpace(s[e - 1].unicode()))
        --e;
    return s.sliced(b, e - b).toString();
}

QHash<QString, QString> attributes(const QString& line)
{
    // Only quoted values match, without escapes, and names are case-sensitive. The whole line is
    // searched, title included, and insert() lets a later attribute of the same name replace the
    // earlier one.
    static const QRegularExpression pattern(QStringLiteral("([A-Za-z0-9_-]+)=\"([^\"]*)\""));
    QHash<QString, QString> out;
    for (const auto& m : pattern.globalMatch(line))
        out.insert(m.captured(1), m.captured(2));
    return out;
}

Catalog referenceParse(const QString& text)
{
    // attrs, title and headers describe the entry being built. Directive lines fill them and an
    // address line uses them up, so an entry may spread over several lines with comments between
    // them.
    Catalog c;
    QHash<QString, QString> attrs;
    QString title;
    Headers headers;
    int count = 0;
    QStringList groups;
    QSet<QString> liveGroups, filmGroups;
    // Only LF ends a line. A CR in the middle of a line stays part of it.
    const QStringList pieces = text.split(u'\n');
    for (QString line : pieces) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimmed(line);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u"#EXTM3U")) {
            const auto a = attributes(line);
            // Presence decides, not content: an empty url-tvg still hides x-tvg-url.
            const QString v = a.contains(u"url-tvg"_qs) ? a.value(u"url-tvg"_qs) : a.value(u"x-tvg-url"_qs);
            const QString first = trimmed(v.section(u',', 0, 0));
            // A later header replaces the guide address only if it brings one, so a blank value
            // does not erase what an earlier header gave.
            if (!first.isEmpty())
                c.epgUrl = first;
        } else if (line.startsWith(u"#EXTINF")) {
            // A second #EXTINF replaces the attributes and title of an entry that never got its
            // address. headers stays as it is, so options written before the #EXTINF line still
            // count.
            attrs = attributes(line);
            qsizetype comma = -1;
            bool quoted = false;
            // The title starts after the first comma outside quotes. In tvg-name="Sky, Sports",Sky
            // Sports 1 the first comma is skipped; after an unclosed quote no comma is found at
            // all.
            for (qsizetype i = 0; i < line.size() && comma < 0; ++i) {
                if (line[i] == u'"')
                    quoted = !quoted;
                else if (line[i] == u',' && !quoted)
                    comma = i;
            }
            title = comma < 0 ? QString() : trimmed(QStringView(line).sliced(comma + 1));
            // An empty title falls back to tvg-name as written, even if that is empty, and only
            // without the attribute to a number. The number counts all entries so far, named or
            // not: a third entry without a name becomes "Channel 3".
            if (title.isEmpty())
                title = attrs.contains(u"tvg-name"_qs) ? attrs.value(u"tvg-name"_qs)
                                                        : QStringLiteral("Channel %1").arg(count + 1);
        } else if (line.startsWith(u"#EXTVLCOPT:")) {
            const QString rest = line.mid(11);
            const qsizetype eq = rest.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString name = trimmed(rest.left(eq)).toLower();
            const QString value = trimmed(rest.mid(eq + 1));
            // Both spellings of the referrer option lead to the same header, so whichever comes
            // later wins.
            static const QMap<QString, QString> map{{u"http-referrer"_qs, u"Referer"_qs},
                                                    {u"http-referer"_qs, u"Referer"_qs},
                                                    {u"http-user-agent"_qs, u"User-Agent"_qs},
                                                    {u"http-origin"_qs, u"Origin"_qs}};
            // An unknown option or an empty value is passed over, which leaves a value set earlier
            // in place.
            if (!map.contains(name) || value.isEmpty())
                continue;
            bool replaced = false;
            for (auto& [k, v] : headers) {
                // A repeated header is changed where it stands, so the order is that of first
                // appearance: User-Agent stays ahead of Referer even when its value came from a
                // later line.
                if (k == map.value(name)) {
                    v = value;
                    replaced = true;
                }
            }
            if (!replaced)
                headers.append({map.value(name), value});
        } else if (line.startsWith(u'#')) {
            // Other directives and comments do not touch the pending entry, so they may stand
            // between #EXTINF and the address.
            continue;
        } else {
            MediaItem::Fields f;
            f.id = QString::number(count);
            f.name = title;
            // A line that does not start with # is taken as an address without further checks. The
            // path decides the kind, in lower case only, so "/Movie/" gives a channel.
            f.kind = line.contains(u"/movie/") || line.contains(u"/series/") ? MediaKind::movie : MediaKind::live;
            f.url = line;
            if (attrs.contains(u"tvg-logo"_qs))
                f.poster = attrs.value(u"tvg-logo"_qs);
            // Only the group is trimmed; logo and guide id keep their spaces. A missing and a
            // blank group both become "Other".
            f.cat = trimmed(attrs.value(u"group-title"_qs));
            if (f.cat.isEmpty())
                f.cat = QStringLiteral("Other");
            if (attrs.contains(u"tvg-id"_qs))
                f.epg = attrs.value(u"tvg-id"_qs);
            if (!headers.isEmpty())
                f.hdr = headers;
            // One list keeps the groups in order of first appearance over channels and films
            // together. Both category lists are drawn from it below, so a group first met on a
            // film keeps that place among the channel groups too.
            if (!groups.contains(f.cat))
                groups << f.cat;
            (f.kind == MediaKind::live ? liveGroups : filmGroups).insert(f.cat);
            (f.kind == MediaKind::live ? c.live : c.movies).append(MediaItem(f));
            // Without this reset the next address would inherit the entry's data. A bare address
            // following another gets an empty title and the group "Other", not "Channel 2", since
            // that name is made on an #EXTINF line.
            attrs.clear();
            title.clear();
            headers.clear();
            // One count runs over channels and films, which is what makes it the position in the
            // file.
            ++count;
        }
    }
    for (const QString& g : groups) {
        if (liveGroups.contains(g))
            c.liveCategories.append({g, g});
        if (filmGroups.contains(g))
            c.movieCategories.append({g, g});
    }
    return c;
}

// A playlist of at least `bytes` bytes, made of varied entries.
QByteArray bigPlaylist(qsizetype bytes)
{
    // The text depends only on the size, so two calls with the same size agree. One entry in three
    // is a film and one in five carries a header. With seven groups, each group gets both channels
    // and films once the list is long enough. The last entry is finished, so the result may run
    // past the size asked for.
    QByteArray out = "#EXTM3U url-tvg=\"http://guide.example/epg.xml\"\n";
    for (int i = 0; out.size() < bytes; ++i) {
        out += "#EXTINF:-1 tvg-id=\"ch" + QByteArray::number(i) + "\" tvg-logo=\"http://img/" + QByteArray::number(i)
            + ".png\" group-title=\"Group " + QByteArray::number(i % 7) + "\",Channel name " + QByteArray::number(i)
            + "\n";
        if (i % 5 == 0)
            out += "#EXTVLCOPT:http-user-agent=Agent/" + QByteArray::number(i) + "\n";
        out += (i % 3 == 0 ? "http://host/movie/u/p/" : "http://host/u/p/") + QByteArray::number(i) + ".ts\n";
    }
    return out;
}

Catalog catalogOf(QList<MediaItem> live, QList<MediaItem> movies, QList<Category> liveCats,
                  QList<Category> movieCats, std::optional<QString> epg = std::nullopt)
{
    Catalog c;
    c.live = std::move(live);
    c.movies = std::move(movies);
    c.liveCategories = std::move(liveCats);
    c.movieCategories = std::move(movieCats);
    c.epgUrl = std::move(epg);
    return c;
}

MediaItem item(const QString& id, MediaKind kind, std::optional<QString> url, const QString& cat)
{
    // arch and src are set so that a merge that forgets to drop them is noticed, and the name is
    // built from the id so that a merged item can be traced to where it came from.
    MediaItem::Fields f;
    f.id = id;
    f.name = u"n"_qs + id;
    f.kind = kind;
    f.url = std::move(url);
    f.cat = cat;
    f.arch = 3;
    f.src = u"Other source"_qs;
    return MediaItem(std::move(f));
}

}  // namespace

class TestM3uParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty") << QByteArray() << QStringList{kNoCats, kNoFilmCats, kNoEpg};
        QTest::newRow("comments only") << QByteArray("#EXTM3U\n# just a note\n#EXTGRP:News\n\n   \n")
                                       << QStringList{kNoCats, kNoFilmCats, kNoEpg};
        QTest::newRow("full entry")
            << QByteArray("#EXTM3U\n#EXTINF:-1 tvg-id=\"cnn.us\" tvg-name=\"CNN HD\" tvg-logo=\"http://l/cnn.png\" "
                          "group-title=\"News\",CNN International\nhttp://s/live/1.ts\n")
            << QStringList{u"live:0|CNN International|\"http://s/live/1.ts\"|\"http://l/cnn.png\"|News|\"cnn.us\"|none"_qs,
                           u"live cats: News"_qs, kNoFilmCats, kNoEpg};
        QTest::newRow("no header line, no attributes")
            << QByteArray("#EXTINF:0,One\nhttp://a/1\n#EXTINF:0,Two\nhttp://a/2")
            << QStringList{u"live:0|One|\"http://a/1\"|none|Other|none|none"_qs,
                           u"live:1|Two|\"http://a/2\"|none|Other|none|none"_qs, u"live cats: Other"_qs, kNoFilmCats,
                           kNoEpg};
        QTest::newRow("x-tvg-url with two addresses")
            << QByteArray("#EXTM3U x-tvg-url=\" http://g/1.xml , http://g/2.xml\"\n")
            << QStringList{kNoCats, kNoFilmCats, u"epg: \"http://g/1.xml\""_qs};
        QTest::newRow("empty url-tvg hides x-tvg-url")
            << QByteArray("#EXTM3U url-tvg=\"\" x-tvg-url=\"http://g/1.xml\"\n")
            << QStringList{kNoCats, kNoFilmCats, kNoEpg};
        QTest::newRow("later header with an address replaces, one without keeps")
            << QByteArray("#EXTM3U url-tvg=\"http://g/1\"\n#EXTM3U url-tvg=\"http://g/2\"\n#EXTM3U x-tvg-url=\" \"\n")
            << QStringList{kNoCats, kNoFilmCats, u"epg: \"http://g/2\""_qs};
        // The mark is EF BB BF in UTF-8. If it were not trimmed, the line would not begin with
        // #EXTM3U and the guide address would be lost.
        QTest::newRow("byte-order mark before the header")
            << QByteArray("\xEF\xBB\xBF#EXTM3U url-tvg=\"http://g/1\"\r\n")
            << QStringList{kNoCats, kNoFilmCats, u"epg: \"http://g/1\""_qs};
        QTest::newRow("quoted comma in tvg-name")
            << QByteArray("#EXTINF:-1 tvg-name=\"Sky, Sports\",Sky Sports 1\nhttp://a/1\n")
            << QStringList{u"live:0|Sky Sports 1|\"http://a/1\"|none|Other|none|none"_qs, u"live cats: Other"_qs,
                           kNoFilmCats, kNoEpg};
        QTest::newRow("title with commas")
            << QByteArray("#EXTINF:-1,News, Weather, Sport \nhttp://a/1\n")
            << QStringList{u"live:0|News, Weather, Sport|\"http://a/1\"|none|Other|none|none"_qs,
                           u"live cats: Other"_qs, kNoFilmCats, kNoEpg};
        // The third entry has no name and takes number 3, though it is the first without one. The
        // fourth has an empty tvg-name, which is used as it is. The fifth has no comma outside the
        // quotes, so its whole tvg-name becomes the title.
        QTest::newRow("numbered and tvg-name titles")
            << QByteArray("#EXTINF:-1,A\nhttp://a/1\n#EXTINF:-1,B\nhttp://a/2\n#EXTINF:-1,\nhttp://a/3\n"
                          "#EXTINF:-1 tvg-name=\"\",\nhttp://a/4\n#EXTINF:-1 tvg-name=\"Named, too\"\nhttp://a/5\n")
            << QStringList{u"live:0|A|\"http://a/1\"|none|Other|none|none"_qs,
                           u"live:1|B|\"http://a/2\"|none|Other|none|none"_qs,
                           u"live:2|Channel 3|\"http://a/3\"|none|Other|none|none"_qs,
                           u"live:3||\"http://a/4\"|none|Other|none|none"_qs,
                           u"live:4|Named, too|\"http://a/5\"|none|Other|none|none"_qs, u"live cats: Other"_qs,
                           kNoFilmCats, kNoEpg};
        // The open quote also keeps tvg-name from matching as an attribute, so neither title nor
        // name is found and the number is used.
        QTest::newRow("unclosed quote hides the comma")
            << QByteArray("#EXTINF:-1 tvg-name=\"x,Title\nhttp://a/1\n")
            << QStringList{u"live:0|Channel 1|\"http://a/1\"|none|Other|none|none"_qs, u"live cats: Other"_qs,
                           kNoFilmCats, kNoEpg};
        QTest::newRow("address after address")
            << QByteArray("#EXTINF:-1 group-title=\"News\",A\nhttp://a/1\nhttp://a/2\n")
            << QStringList{u"live:0|A|\"http://a/1\"|none|News|none|none"_qs,
                           u"live:1||\"http://a/2\"|none|Other|none|none"_qs, u"live cats: News,Other"_qs,
                           kNoFilmCats, kNoEpg};
        // dump() prints channels before films, so position 2 comes ahead of 0 and 1. Group X
        // appears in both category lists, "Other" only among the films.
        QTest::newRow("films by path, case-sensitive")
            << QByteArray("#EXTINF:-1 group-title=\"X\",S\nhttp://a/series/u/p/1.mkv\n#EXTINF:-1,M\n"
                          "http://a/movie/u/p/2.mp4\n#EXTINF:-1 group-title=\"X\",L\nhttp://a/Movie/3\n")
            << QStringList{u"live:2|L|\"http://a/Movie/3\"|none|X|none|none"_qs,
                           u"movie:0|S|\"http://a/series/u/p/1.mkv\"|none|X|none|none"_qs,
                           u"movie:1|M|\"http://a/movie/u/p/2.mp4\"|none|Other|none|none"_qs, u"live cats: X"_qs,
                           u"film cats: X,Other"_qs, kNoEpg};
        // "First" comes before the #EXTINF line and still belongs to the entry until "Second"
        // replaces it. Option names match in any case and with blanks around them. The empty
        // origin, the one without "=" and the caching option add nothing, and the second entry
        // starts without headers.
        QTest::newRow("player options")
            << QByteArray("#EXTVLCOPT:http-user-agent=First\n#EXTINF:-1,A\n#EXTVLCOPT: HTTP-User-Agent = Second \n"
                          "#EXTVLCOPT:http-referrer=http://r/1\n#EXTVLCOPT:http-origin=\n#EXTVLCOPT:network-caching=1000\n"
                          "#EXTVLCOPT:http-referer=http://r/2\n#EXTVLCOPT:http-origin\nhttp://a/1\n#EXTINF:-1,B\nhttp://a/2\n")
            << QStringList{u"live:0|A|\"http://a/1\"|none|Other|none|User-Agent=Second;Referer=http://r/2"_qs,
                           u"live:1|B|\"http://a/2\"|none|Other|none|none"_qs, u"live cats: Other"_qs, kNoFilmCats,
                           kNoEpg};
        QTest::newRow("blank group title")
            << QByteArray("#EXTINF:-1 group-title=\"   \",A\nhttp://a/1\n#EXTINF:-1 group-title=\" News \",B\nhttp://a/2\n")
            << QStringList{u"live:0|A|\"http://a/1\"|none|Other|none|none"_qs,
                           u"live:1|B|\"http://a/2\"|none|News|none|none"_qs, u"live cats: Other,News"_qs,
                           kNoFilmCats, kNoEpg};
        // The later tvg-id wins, the upper-case name and the unquoted value are not attributes,
        // the logo keeps its blanks, and a "=" inside a value does not end it.
        QTest::newRow("attribute rules")
            << QByteArray("#EXTINF:-1 tvg-id=\"a\" TVG-LOGO=\"x\" tvg-logo=\" p \" tvg-id=\"b\" tvg-name=unquoted "
                          "group-title=\"a=b\",T\nhttp://a/1\n")
            << QStringList{u"live:0|T|\"http://a/1\"|\" p \"|a=b|\"b\"|none"_qs, u"live cats: a=b"_qs, kNoFilmCats,
                           kNoEpg};
        QTest::newRow("second entry line replaces the first")
            << QByteArray("#EXTINF:-1 tvg-logo=\"L\" tvg-id=\"I\",First\n#EXTINF:-1 group-title=\"G\",Second\n"
                          "http://a/1\n")
            << QStringList{u"live:0|Second|\"http://a/1\"|none|G|none|none"_qs, u"live cats: G"_qs, kNoFilmCats,
                           kNoEpg};
        QTest::newRow("group shared by channels and films")
            << QByteArray("#EXTINF:-1 group-title=\"B\",1\nhttp://a/1\n#EXTINF:-1 group-title=\"A\",2\nhttp://a/movie/2\n"
                          "#EXTINF:-1 group-title=\"A\",3\nhttp://a/3\n")
            << QStringList{u"live:0|1|\"http://a/1\"|none|B|none|none"_qs,
                           u"live:2|3|\"http://a/3\"|none|A|none|none"_qs,
                           u"movie:1|2|\"http://a/movie/2\"|none|A|none|none"_qs, u"live cats: B,A"_qs,
                           u"film cats: A"_qs, kNoEpg};
        // The text is a single #EXTINF line whose title contains the CR and the address. No
        // address line follows, so there is no entry.
        QTest::newRow("carriage return alone does not split")
            << QByteArray("#EXTINF:-1,A\rhttp://a/1\n")
            << QStringList{kNoCats, kNoFilmCats, kNoEpg};
        // The escapes are UTF-8 for U+00A0, U+3000, U+0085, U+2003 and U+2028. None of them splits
        // a line; they are only trimmed at the ends of lines and titles.
        QTest::newRow("white space of all kinds around lines and titles")
            << QByteArray("  \t#EXTINF:-1,\xC2\xA0 Title \xE3\x80\x80\xC2\x85\r\n\xE2\x80\x83http://a/1\xE2\x80\xA8\n")
            << QStringList{u"live:0|Title|\"http://a/1\"|none|Other|none|none"_qs, u"live cats: Other"_qs,
                           kNoFilmCats, kNoEpg};
        // The prefix #EXTINF is enough to open an entry, and #EXTGRP does not set the group.
        QTest::newRow("entry directive without colon, other directives ignored")
            << QByteArray("#EXTINF-1,Name\n#EXTGRP:Ignored\n#KODIPROP:inputstream=x\nhttp://a/1\n")
            << QStringList{u"live:0|Name|\"http://a/1\"|none|Other|none|none"_qs, u"live cats: Other"_qs,
                           kNoFilmCats, kNoEpg};
        // FF never occurs in valid UTF-8, and each one becomes a single U+FFFD, in the group name
        // as well as in the title.
        QTest::newRow("malformed UTF-8 becomes replacement characters")
            << QByteArray("#EXTINF:-1 group-title=\"G\xFF\",Caf\xC3\xA9 \xFF\nhttp://a/1\n")
            << QStringList{u"live:0|Caf\u00E9 \uFFFD|\"http://a/1\"|none|G\uFFFD|none|none"_qs,
                           u"live cats: G\uFFFD"_qs, kNoFilmCats, kNoEpg};
    }

    void parse()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QStringList, expected);
        const QStringList got = dump(parseM3u(playlist));
        QCOMPARE(got, expected);
        // The plain reading of the rules agrees.
        QCOMPARE(dump(referenceParse(QString::fromUtf8(playlist))), expected);
        // Line ends written as CR LF read the same.
        QByteArray crlf = playlist;
        // Folding CR LF to LF first keeps rows that already use CR LF from ending up with CR CR
        // LF. A lone CR is left alone by both replacements.
        crlf.replace("\r\n", "\n").replace("\n", "\r\n");
        QCOMPARE(dump(parseM3u(crlf)), expected);
    }

    void parseSharesCategoryText()
    {
        const Catalog c = parseM3u("#EXTINF:-1 group-title=\"News\",A\nhttp://a/1\n#EXTINF:-1 group-title=\"News\",B\nhttp://a/2\n");
        QCOMPARE(c.live.size(), 2);
        // Equal content would not be enough here: both items must point at the same string data,
        // so a group's name is held once however many entries it has.
        QVERIFY(c.live[0].cat().isSharedWith(c.live[1].cat()));
        QCOMPARE(c.live[0].key(), u"live:"_qs + c.live[0].id());
        QVERIFY(c.series.isEmpty() && c.seriesCategories.isEmpty());
        // A playlist entry carries no archive days, rating, plot or source, so these have to be at
        // their defaults.
        QCOMPARE(c.live[1].arch(), 0);
        QVERIFY(!c.live[1].rating() && !c.live[1].plot() && !c.live[1].src());
    }

    // The byte scanner against the plain reading of the rules, on random playlists built from the pieces
    // that matter: quotes, commas, "=", directives, white space of every kind and line ends.
    void matchesPlainReadingOnRandomInput()
    {
        // U+2020 is not white space but shares its first two UTF-8 bytes with U+2009 and U+2028,
        // so a scanner that looked at too few bytes would trim it. The line feed is listed three
        // times to make lines end more often.
        const QStringList pieces{
            u"#EXTM3U"_qs, u"#EXTINF:-1"_qs, u"#EXTVLCOPT:"_qs, u"#"_qs, u" "_qs, u"\t"_qs, u"\""_qs, u","_qs,
            u"="_qs, u"=\""_qs, u"tvg-id"_qs, u"tvg-name"_qs, u"tvg-logo"_qs, u"group-title"_qs, u"url-tvg"_qs,
            u"x-tvg-url"_qs, u"http-user-agent"_qs, u"HTTP-Referrer"_qs, u"http-origin"_qs, u"a"_qs, u"Z9_"_qs,
            u"\u00E9"_qs, u"\u00A0"_qs, u"\uFEFF"_qs, u"\u0085"_qs, u"\u2028"_qs, u"\u3000"_qs, u"\u1680"_qs,
            u"\u2009"_qs, u"\u205F"_qs, u"\u2020"_qs, u"/movie/"_qs, u"/series/"_qs, u"http://h/"_qs, u"\r"_qs,
            u"\n"_qs, u"\r\n"_qs, u"\n"_qs, u"\n"_qs};
        // The fixed seed gives the same playlists in each run, so a failing one can be reproduced.
        QRandomGenerator rng(20240611);
        for (int round = 0; round < 3000; ++round) {
            QString text;
            // The upper bound is exclusive, so a playlist has 1 to 59 pieces.
            const int n = int(rng.bounded(1, 60));
            for (int i = 0; i < n; ++i)
                text += pieces[rng.bounded(pieces.size())];
            const QStringList got = dump(parseM3u(text.toUtf8()));
            const QStringList want = dump(referenceParse(text));
            // QCOMPARE leaves the function when it fails, so the playlist has to be printed before
            // it.
            if (got != want) {
                qWarning() << "playlist:" << text;
                QCOMPARE(got, want);
            }
        }
    }

    void workerPathGivesTheSameCatalogue_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        // The exact limit is a row of its own because a size comparison goes wrong most easily
        // there.
        QTest::newRow("at the worker limit") << qsizetype(kParseAwayBytes);
        QTest::newRow("well above it") << qsizetype(3 * kParseAwayBytes);
    }

    void workerPathGivesTheSameCatalogue()
    {
        QFETCH(qsizetype, bytes);
        QByteArray playlist = bigPlaylist(bytes);
        playlist.truncate(bytes);  // exactly that many bytes; a cut last line is just one more address
        QCOMPARE(playlist.size(), bytes);
        const Catalog direct = parseM3u(playlist);
        const Catalog viaWorker = test::await(parseAway(playlist.size(), m3uParseJob(playlist)));
        // Two empty catalogues would also be equal, so the test first makes sure that there are
        // channels and films to compare.
        QVERIFY(direct.live.size() > 100);
        QVERIFY(!direct.movies.isEmpty());
        QCOMPARE(dump(viaWorker), dump(direct));
    }

    void handedOverBytesReadTheSame()
    {
        // Bytes handed over are given back to the system as the reader passes them; nothing read changes:
        // groups met megabytes earlier, and an entry whose address comes megabytes after its #EXTINF line.
        QByteArray playlist = bigPlaylist(3 << 20);
        playlist += "#EXTINF:-1 tvg-id=\"far\" tvg-logo=\"http://img/far.png\" group-title=\"Group 3\",Far entry\n";
        // About 3 MiB of comments separate the #EXTINF line from its address, so the pending title
        // and attributes must survive the release of the bytes they were read from. "Group 3"
        // repeats a group from the very start of the text.
        while (playlist.size() < (6 << 20))
            playlist += "# a comment line, which the reader passes over without keeping anything\n";
        playlist += "http://host/far.ts\n";
        playlist += bigPlaylist(1 << 20);
        const QStringList expected = dump(parseM3u(playlist));
        const QStringList far = expected.filter(u"|Far entry|"_qs);
        QCOMPARE(far.size(), 1);
        QVERIFY(far[0].endsWith(u"|Far entry|\"http://host/far.ts\"|\"http://img/far.png\"|Group 3|\"far\"|none"_qs));

        // Shared bytes are only read: the caller's copy is left as it was.
        const QByteArray pristine(playlist.constData(), playlist.size());
        QCOMPARE(dump(parseOwnedM3u(playlist)), expected);
        QCOMPARE(playlist, pristine);

        // The temporary is the only holder of its bytes, unlike the call above, where the caller
        // still holds them. Both have to give the same items.
        QCOMPARE(dump(parseOwnedM3u(QByteArray(pristine.constData(), pristine.size()))), expected);
        QByteArray copy(pristine.constData(), pristine.size());
        // The order in which arguments are evaluated is unspecified, so the size is read before
        // the call that moves copy away.
        const qsizetype size = copy.size();
        QCOMPARE(dump(test::await(parseAway(size, m3uParseJob(std::move(copy))))), expected);
    }

    void ownedReadingTagsAsOwnedBy_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QString>("owner");
        // The third entry has no name and becomes "Channel 3", so numbering across channels and
        // films is covered as well.
        QByteArray small = "#EXTM3U\n#EXTINF:-1 tvg-id=\"a\" group-title=\"News\",One\nhttp://h/1.ts\n"
                           "#EXTVLCOPT:http-user-agent=Box\n#EXTINF:-1,Film\nhttp://h/movie/2.mkv\n"
                           "#EXTINF:-1,\nhttp://h/3.ts\n";
        QTest::newRow("small, plain name") << small << u"Home"_qs;
        QTest::newRow("small, name beyond ASCII") << small << u"Fern\u00e9 \u65e5\u672c"_qs;
        // An empty name is still a source: src() must then hold an empty text and not be missing.
        QTest::newRow("small, empty name") << small << QString();
        // Large enough for records and texts in 2 MiB pages, with films among the channels.
        QTest::newRow("large") << bigPlaylist(5 << 20) << u"Provider \u00fc"_qs;
    }

    void ownedReadingTagsAsOwnedBy()
    {
        // Tagged while read, the items are the ones the tagging pass gives: same fields, same source, same
        // keys (personal data is kept by key).
        QFETCH(QByteArray, playlist);
        QFETCH(QString, owner);
        // The expected items are built in two steps, parsing and then tagging; the call below has
        // to reach the same result in one.
        const Catalog want = ownedBy(parseM3u(playlist), owner);
        const QByteArray copy(playlist.constData(), playlist.size());
        const Catalog got = test::await(parseAway(copy.size(), m3uParseJob(copy, owner)));
        QCOMPARE(dump(got), dump(want));
        // dump() prints neither the source nor the real ids and keys, so each item is compared
        // directly. The pairs hold pointers, which avoids copying the lists.
        for (const auto& [gotList, wantList] : {std::pair{&got.live, &want.live}, std::pair{&got.movies, &want.movies}}) {
            QCOMPARE(gotList->size(), wantList->size());
            for (qsizetype i = 0; i < gotList->size(); ++i) {
                const MediaItem& g = (*gotList)[i];
                const MediaItem& w = (*wantList)[i];
                QCOMPARE(g.key(), w.key());
                QCOMPARE(g.src(), std::optional<QString>(owner));
                QCOMPARE(g.id(), w.id());
                QVERIFY(g == w);
            }
        }
        QVERIFY(!got.live.isEmpty());
        QVERIFY(!got.movies.isEmpty());
    }

    void largePlaylistReadsAsTheReference()
    {
        // A playlist of several megabytes is laid out in large pages; it reads the same: every text whole,
        // a title too long for those pages among them, non-ASCII titles, and the entries after both.
        QByteArray playlist = bigPlaylist(3 << 20);
        // The title is 600 KiB long, and the entry after it shows that reading goes on correctly
        // behind such a text.
        playlist += "#EXTINF:-1 group-title=\"Long\"," + QByteArray(600 << 10, 'x') + "\nhttp://host/long.ts\n";
        playlist += "#EXTINF:-1 group-title=\"Welt\",\xC4\x8Ce\xC5\xA1tina \xC3\xBCn\xC3\xAF \xE6\x97\xA5\xE6\x9C\xAC\n"
                    "http://host/\xC3\xBC.ts\n";
        const QByteArray more = bigPlaylist(2 << 20);
        // The header line is cut off, so the text goes on with #EXTINF lines. Their groups were
        // first met megabytes earlier and must not be listed again.
        playlist += more.mid(more.indexOf('\n') + 1);
        QVERIFY(playlist.size() > (5 << 20));
        // The expected lines come from the slow reading, so a fault shared by parseM3u and
        // parseOwnedM3u would still show.
        const QStringList expected = dump(referenceParse(QString::fromUtf8(playlist)));
        QCOMPARE(dump(parseM3u(playlist)), expected);
        QCOMPARE(dump(parseOwnedM3u(QByteArray(playlist.constData(), playlist.size()))), expected);
    }

    void piecesReadAsTheWhole_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<int>("linesPerPiece");
        // Entries cut between their #EXTINF line and their address (and their options), an address without
        // an entry, two entries in a row, CRLF lines, a last line without its end.
        const QByteArray small = "#EXTM3U url-tvg=\"http://g/1\"\r\n"
                                 "#EXTINF:-1 tvg-id=\"a\" tvg-logo=\"http://i/a.png\" group-title=\"News\",One\r\n"
                                 "#EXTVLCOPT:http-user-agent=Box\r\nhttp://h/1.ts\r\n"
                                 "#EXTINF:-1 tvg-name=\"Named\" group-title=\"Films\",\nhttp://h/movie/2.mkv\n"
                                 "http://h/bare.ts\n#EXTINF:-1,Lost\n#EXTINF:-1 group-title=\"News\",\n"
                                 "# a comment\nhttp://h/3.ts\n#EXTINF:-1,Last\nhttp://h/4.ts";
        // With one line a piece, each address arrives in a later piece than its #EXTINF line.
        // 1,000 lines take the small playlist in at once.
        QTest::newRow("a line a piece") << small << 1;
        QTest::newRow("two lines a piece") << small << 2;
        QTest::newRow("three lines a piece") << small << 3;
        QTest::newRow("whole") << small << 1000;
        // Large enough for records and texts in 2 MiB pages.
        QTest::newRow("large, in pieces of 1,000 lines") << bigPlaylist(5 << 20) << 1000;
    }

    void piecesReadAsTheWhole()
    {
        // A playlist read in pieces (each overwritten once it was read) gives what it gives read whole.
        QFETCH(QByteArray, playlist);
        QFETCH(int, linesPerPiece);
        const QString owner = u"Home"_qs;
        const Catalog want = parseM3u(playlist, owner);
        M3uPieces reader(playlist.size(), owner);
        qsizetype at = 0;
        while (at < playlist.size()) {
            qsizetype end = at;
            // Pieces are cut just after a line feed, so no line is split between two of them. The
            // last piece ends with the text, with or without a line feed.
            for (int n = 0; n < linesPerPiece && end < playlist.size(); ++n) {
                const qsizetype nl = playlist.indexOf('\n', end);
                end = nl < 0 ? playlist.size() : nl + 1;
            }
            QByteArray piece = playlist.mid(at, end - at);
            reader.feed(piece);
            // If the reader kept pointers into a cut piece instead of its text, these characters
            // would show up in the dump.
            piece.fill('#');
            at = end;
        }
        // The catalogue is asked for once, after the last piece has been fed.
        const Catalog got = reader.finish();
        QCOMPARE(dump(got), dump(want));
        QVERIFY(!got.live.isEmpty());
        // The dump shows positions in place of a playlist's ids, so one real key is compared as
        // well.
        QCOMPARE(got.live.first().key(), want.live.first().key());
    }

    void merge()
    {
        const Catalog first = parseM3u("#EXTM3U\n#EXTINF:-1 group-title=\"News\",A\nhttp://a/1\n"
                                       "#EXTINF:-1 group-title=\"Films\",F\nhttp://a/movie/2\n");
        const Catalog second = parseM3u("#EXTM3U x-tvg-url=\"http://g/2\"\n"
                                        "#EXTINF:-1 group-title=\"Dup\",A again\nhttp://a/1\n"
                                        "#EXTINF:-1 group-title=\"News\",B\nhttp://b/1\n"
                                        "#EXTINF:-1 group-title=\"News\",Film named like a channel\nhttp://b/movie/1\n"
                                        "#EXTINF:-1 group-title=\"Films\",F2\nhttp://b/movie/2\n");
        // Merged ids are the catalogue's index, a dash and the old id. "A again" has the address
        // of A from the first catalogue and is dropped, so B, the second channel there, follows A.
        // The guide address comes from the second catalogue because the first has none.
        const Catalog merged = mergeCatalogs({first, second});
        QCOMPARE(dump(merged), (QStringList{
            u"live:0-"_qs + first.live[0].id() + u"|A|\"http://a/1\"|none|News|none|none"_qs,
            u"live:1-"_qs + second.live[1].id() + u"|B|\"http://b/1\"|none|News|none|none"_qs,
            u"movie:0-"_qs + first.movies[0].id() + u"|F|\"http://a/movie/2\"|none|Films|none|none"_qs,
            u"movie:1-"_qs + second.movies[0].id() + u"|Film named like a channel|\"http://b/movie/1\"|none|News|none|none"_qs,
            u"movie:1-"_qs + second.movies[1].id() + u"|F2|\"http://b/movie/2\"|none|Films|none|none"_qs,
            u"live cats: News"_qs,  // "Dup" lost its only item
            u"film cats: Films,News"_qs,
            u"epg: \"http://g/2\""_qs}));
        QVERIFY(merged.series.isEmpty() && merged.seriesCategories.isEmpty());
    }

    void mergeKeysAndFields()
    {
        // Items without an address are told apart by position and id; a film sharing a channel's address is
        // dropped; the kept copies lose arch and src.
        const Catalog a = catalogOf({item(u"1"_qs, MediaKind::live, std::nullopt, u"G"_qs),
                                     item(u"2"_qs, MediaKind::live, u"http://x/1"_qs, u"G"_qs)},
                                    {item(u"3"_qs, MediaKind::movie, u"http://x/1"_qs, u"H"_qs)},
                                    {{u"G"_qs, u"G"_qs}}, {{u"H"_qs, u"H"_qs}}, u"http://g/a"_qs);
        // This item has the same id as the first one above and no address either, yet both stay,
        // as 0-1 and 1-1. Category G is known already, so the name from the first catalogue
        // stands, and so does the first guide address.
        const Catalog b = catalogOf({item(u"1"_qs, MediaKind::live, std::nullopt, u"G"_qs)}, {},
                                    {{u"G"_qs, u"Other name"_qs}}, {}, u"http://g/b"_qs);
        const Catalog merged = mergeCatalogs({a, b});
        QCOMPARE(merged.live.size(), 3);
        QCOMPARE(merged.live[0].id(), u"0-1"_qs);
        QCOMPARE(merged.live[1].id(), u"0-2"_qs);
        QCOMPARE(merged.live[2].id(), u"1-1"_qs);
        QCOMPARE(merged.live[2].key(), u"live:1-1"_qs);
        QVERIFY(merged.movies.isEmpty());
        QVERIFY(merged.movieCategories.isEmpty());
        QCOMPARE(merged.liveCategories, (QList<Category>{{u"G"_qs, u"G"_qs}}));
        QCOMPARE(merged.epgUrl, std::optional<QString>(u"http://g/a"_qs));
        for (const MediaItem& i : merged.live) {
            QCOMPARE(i.arch(), 0);
            QVERIFY(!i.src());
            // section(u'-', 1) gives what follows the first dash, so "0-2" leads back to id 2 and
            // the name "n2".
            QCOMPARE(i.name(), u"n"_qs + i.id().section(u'-', 1));
        }
    }
};

// The test runs on QCoreApplication, without a GUI. The .moc file is included below because a
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestM3uParser)
#include "tst_m3u_parser.moc"
