#!/usr/bin/env python3
"""Writes a realistic XMLTV guide for benchmarks: about 70 MB and 200,000 programmes by default.

The guide starts a day before now and runs about a week, like a provider's, so that the program's window
(24 hours back, up to 04:00 the day after tomorrow ahead) keeps up to roughly half of it. Descriptions, languages, offsets and the
extra elements providers send (sub-titles, categories, episode numbers, icons, credits) are mixed in.

    tools/gen-xmltv.py guide.xml [--programmes 200000] [--channels 800] [--gzip] [--seed 1]
"""

import argparse
import gzip
import random
import time
from datetime import datetime, timedelta, timezone

WORDS = (
    "the of and a to in is you that it he was for on are as with his they at be this have from or one had by "
    "word but not what all were we when your can said there use an each which she do how their if will up other "
    "about out many then them these so some her would make like him into time has look two more write go see "
    "number no way could people my than first water been call who oil its now find long down day did get come "
    "made may part match final league cup weather news report live studio history science nature journey city "
    "kitchen garden island mystery detective family doctor school ocean planet music festival concert market"
).split()
ACCENTED = ("café", "señor", "über", "déjà", "naïve", "façade", "smörgåsbord", "crème", "Ångström", "jalapeño")
OTHER_SCRIPTS = ("новости", "погода", "فيلم", "ニュース", "ελληνικά", "spor", "dünya", "ταινία", "футбол")
CATEGORIES = ("News", "Sports", "Movie", "Series", "Kids", "Documentary", "Entertainment", "Music", "Talk",
              "Drama", "Comedy", "Nature", "Travel", "Cooking", "Weather")
COUNTRIES = ("uk", "de", "fr", "es", "it", "nl", "pl", "tr", "us", "ca", "pt", "gr", "ru", "ae", "jp")
LANGS = ("en", "de", "fr", "es", "it", "nl", "pl", "tr", "pt", "el", "ru", "ar", "ja")


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def words(rng, n):
    out = []
    for _ in range(n):
        r = rng.random()
        if r < 0.03:
            out.append(rng.choice(ACCENTED))
        elif r < 0.05:
            out.append(rng.choice(OTHER_SCRIPTS))
        else:
            out.append(rng.choice(WORDS))
    return out


def sentence(rng, lo, hi):
    w = words(rng, rng.randint(lo, hi))
    w[0] = w[0].capitalize()
    return " ".join(w)


def xmltv_time(t, offset_minutes):
    local = t + timedelta(minutes=offset_minutes)
    sign = "+" if offset_minutes >= 0 else "-"
    m = abs(offset_minutes)
    return local.strftime("%Y%m%d%H%M%S") + " %s%02d%02d" % (sign, m // 60, m % 60)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--programmes", type=int, default=200_000)
    ap.add_argument("--channels", type=int, default=800)
    ap.add_argument("--gzip", action="store_true", help="write gzip-compressed output")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()

    rng = random.Random(args.seed)
    now = datetime.fromtimestamp(time.time(), tz=timezone.utc).replace(minute=0, second=0, microsecond=0)
    begin = now - timedelta(days=1)

    channels = []
    for i in range(args.channels):
        country = rng.choice(COUNTRIES)
        base = "%s %s" % (rng.choice(WORDS).capitalize(), rng.choice(("TV", "One", "News", "Sport", "Cinema",
                                                                       "Kids", "Music", "Plus", "HD")))
        channels.append({
            "id": "%s%d.%s" % (base.replace(" ", "").lower(), i, country),
            "names": [base + " %d" % i] + (["%s %d %s" % (base, i, country.upper())] if rng.random() < 0.4 else []),
            "lang": rng.choice(LANGS),
            "offset": rng.choice((0, 0, 0, 60, 60, 120, -300, 180)),
        })

    out = gzip.open(args.out, "wt", encoding="utf-8", compresslevel=6) if args.gzip \
        else open(args.out, "w", encoding="utf-8")
    with out:
        w = out.write
        w('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE tv SYSTEM "xmltv.dtd">\n')
        w('<tv generator-info-name="gen-xmltv" source-info-name="bench">\n')
        for ch in channels:
            w('  <channel id="%s">\n' % esc(ch["id"]))
            for n in ch["names"]:
                w('    <display-name lang="%s">%s</display-name>\n' % (ch["lang"], esc(n)))
            if rng.random() < 0.7:
                w('    <icon src="http://logos.example.com/%s.png" />\n' % esc(ch["id"]))
            w('  </channel>\n')

        per_channel = args.programmes // len(channels)
        extra = args.programmes - per_channel * len(channels)
        for ci, ch in enumerate(channels):
            t = begin
            lang = ch["lang"]
            for _ in range(per_channel + (1 if ci < extra else 0)):
                length = timedelta(minutes=rng.choice((15, 20, 25, 30, 30, 30, 45, 60, 60, 90)))
                stop = t + length
                w('  <programme start="%s" stop="%s" channel="%s">\n'
                  % (xmltv_time(t, ch["offset"]), xmltv_time(stop, ch["offset"]), esc(ch["id"])))
                w('    <title lang="%s">%s</title>\n' % (lang, esc(sentence(rng, 1, 5))))
                if rng.random() < 0.25:
                    w('    <sub-title lang="%s">%s</sub-title>\n' % (lang, esc(sentence(rng, 2, 6))))
                if rng.random() < 0.85:
                    w('    <desc lang="%s">%s</desc>\n' % (lang, esc(". ".join(
                        sentence(rng, 5, 14) for _ in range(rng.randint(1, 3))) + ".")))
                if rng.random() < 0.1:
                    w('    <credits>\n      <director>%s</director>\n      <actor>%s</actor>\n    </credits>\n'
                      % (esc(sentence(rng, 2, 2)), esc(sentence(rng, 2, 2))))
                w('    <category lang="en">%s</category>\n' % rng.choice(CATEGORIES))
                if rng.random() < 0.3:
                    w('    <episode-num system="xmltv_ns">%d.%d.</episode-num>\n'
                      % (rng.randint(0, 9), rng.randint(0, 20)))
                if rng.random() < 0.15:
                    w('    <icon src="http://img.example.com/p/%d.jpg" />\n' % rng.randint(1, 10**7))
                w('  </programme>\n')
                t = stop
        w('</tv>\n')


if __name__ == "__main__":
    main()
