#pragma once

// A programme guide for the view tests, in XMLTV as a provider serves it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velmora::test {

inline QString xmltvTime(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + " +0000"; }

// A guide for channels "Channel 1" … "Channel n": programmes of 30, 60 and 90 minutes from six hours before
// `now` to twelve hours after, each channel shifted by ten minutes more than the one before. Channel n has
// none.
// One programme of the fixture guide.
struct FixtureProgramme {
    QDateTime start;
    QDateTime stop;
    QString title;
};

// The programmes of channel c ("ch<c>") in the guide below, in order: what the guide says, written down without
// the program's parser or lookups.
inline QList<FixtureProgramme> fixtureSchedule(int c, const QDateTime& now)
{
    static const char* titles[] = {"Morning News", "Weather", "Cooking at Home", "Football Tonight", "Nature Hour",
                                   "Late Film", "Quiz Time", "Travel Diaries"};
    const QDateTime base = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 1800 * 1800);
    QList<FixtureProgramme> out;
    QDateTime t = base.addSecs(-6 * 3600 + (c % 6) * 600);
    for (int i = 0; t < base.addSecs(12 * 3600); ++i) {
        const QDateTime stop = t.addSecs(60 * (30 + 30 * ((c + i) % 3)));
        out.append({t, stop, QString::fromLatin1(titles[(c + i) % 8])});
        t = stop;
    }
    return out;
}

inline QByteArray fixtureGuide(int n, const QDateTime& now)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int c = 1; c < n; ++c)
        xml += QStringLiteral("<channel id=\"ch%1\"><display-name>Channel %1</display-name></channel>\n").arg(c).toUtf8();
    for (int c = 1; c < n; ++c) {
        int i = 0;
        for (const FixtureProgramme& p : fixtureSchedule(c, now))
            xml += QStringLiteral("<programme start=\"%1\" stop=\"%2\" channel=\"ch%3\"><title>%4</title>"
                                  "<desc>Episode %5 of the day.</desc></programme>\n")
                       .arg(xmltvTime(p.start), xmltvTime(p.stop))
                       .arg(c)
                       .arg(p.title)
                       .arg(++i)
                       .toUtf8();
    }
    return xml + "</tv>\n";
}

}  // namespace velmora::test
