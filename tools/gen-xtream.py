#!/usr/bin/env python3
"""Writes the six raw lists of a large Xtream provider into a folder, for the parse benchmark.

    tools/gen-xtream.py DIR [--live 100000] [--movies 50000] [--series 20000] [--seed 7]

The lists look like real panel answers: PHP-style escaped slashes, ids sometimes numbers and sometimes
texts, nulls, empty icons, non-ASCII names and the many fields a client does not read.
"""
import argparse
import json
import os
import random

WORDS = ["News", "Sport", "Cinema", "Kids", "Music", "Docu", "Série", "Noticias", "Família", "Canal", "Ñandú",
         "Action", "Drama", "Comedy", "Nature", "Classic", "World", "Premium", "Plus", "Max", "Über", "Zoom"]
COUNTRIES = ["US", "UK", "ES", "FR", "DE", "IT", "BR", "PT", "MX", "AR", "TR", "IN"]


def name(rng, n):
    return f"{rng.choice(COUNTRIES)}| {rng.choice(WORDS)} {rng.choice(WORDS)} {n}" + rng.choice(["", " HD", " FHD", " 4K", " ᴴᴰ"])


def num_or_text(rng, value):
    return value if rng.random() < 0.5 else str(value)


def categories(rng, count, prefix):
    return [{"category_id": str(i + 1), "category_name": f"{prefix} {rng.choice(WORDS)} {i + 1}", "parent_id": 0}
            for i in range(count)]


def live(rng, count, cats):
    out = []
    for i in range(count):
        sid = 10000 + i
        archive = 1 if rng.random() < 0.2 else 0
        cat = str(rng.randint(1, cats))
        out.append({
            "num": i + 1,
            "name": name(rng, i),
            "stream_type": "live",
            "stream_id": num_or_text(rng, sid),
            "stream_icon": "" if rng.random() < 0.15 else f"http://logos.example.test/picons/{sid}.png",
            "epg_channel_id": None if rng.random() < 0.3 else f"ch{sid}.example",
            "added": str(1600000000 + i),
            "custom_sid": "",
            "tv_archive": archive,
            "direct_source": "",
            "tv_archive_duration": num_or_text(rng, rng.choice([0, 1, 3, 7])) if archive else 0,
            "category_id": cat,
            "category_ids": [int(cat)],
            "thumbnail": "",
        })
    return out


def movies(rng, count, cats):
    out = []
    for i in range(count):
        sid = 500000 + i
        cat = str(rng.randint(1, cats))
        out.append({
            "num": i + 1,
            "name": f"{rng.choice(WORDS)} {rng.choice(WORDS)} ({rng.randint(1950, 2024)})",
            "title": f"{rng.choice(WORDS)} {i}",
            "year": str(rng.randint(1950, 2024)),
            "stream_type": "movie",
            "stream_id": num_or_text(rng, sid),
            "stream_icon": f"https://image.example.test/t/p/w600_and_h900_bestv2/{sid}.jpg",
            "rating": rng.choice(["", "5.5", "7.2", 6.8, 0, "8"]),
            "rating_5based": round(rng.random() * 5, 1),
            "added": str(1600000000 + i),
            "plot": None,
            "category_id": cat,
            "category_ids": [int(cat)],
            "container_extension": rng.choice(["mp4", "mkv", "avi", ""]),
            "custom_sid": None,
            "direct_source": "",
        })
    return out


def series(rng, count, cats):
    out = []
    for i in range(count):
        sid = 9000 + i
        cat = str(rng.randint(1, cats))
        out.append({
            "num": i + 1,
            "name": f"{rng.choice(WORDS)} {rng.choice(WORDS)} {i}",
            "title": f"{rng.choice(WORDS)} {i}",
            "year": str(rng.randint(1990, 2024)),
            "stream_type": "series",
            "series_id": num_or_text(rng, sid),
            "cover": f"https://image.example.test/t/p/w600_and_h900_bestv2/s{sid}.jpg",
            "plot": None if rng.random() < 0.2 else f"A \"quoted\" story about {rng.choice(WORDS)}.\nSecond line.",
            "cast": "Ann Example, Bob Example",
            "director": "Cy Example",
            "genre": "Drama / Comedy",
            "release_date": "2019-05-01",
            "releaseDate": "2019-05-01",
            "last_modified": str(1600000000 + i),
            "rating": rng.choice(["7", "8.1", 0, ""]),
            "rating_5based": 3.5,
            "backdrop_path": [f"https://image.example.test/backdrop/{sid}.jpg"] if rng.random() < 0.5 else [],
            "youtube_trailer": "",
            "episode_run_time": "42",
            "category_id": cat,
            "category_ids": [int(cat)],
        })
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("dir")
    ap.add_argument("--live", type=int, default=100_000)
    ap.add_argument("--movies", type=int, default=50_000)
    ap.add_argument("--series", type=int, default=20_000)
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.dir, exist_ok=True)
    lists = {
        "get_live_categories": categories(rng, 300, "Live"),
        "get_live_streams": live(rng, args.live, 300),
        "get_vod_categories": categories(rng, 120, "VOD"),
        "get_vod_streams": movies(rng, args.movies, 120),
        "get_series_categories": categories(rng, 80, "Series"),
        "get_series": series(rng, args.series, 80),
    }
    total = 0
    for action, value in lists.items():
        # PHP's json_encode escapes slashes and writes non-ASCII as \u escapes by default.
        text = json.dumps(value, separators=(",", ":"), ensure_ascii=True).replace("/", "\\/")
        path = os.path.join(args.dir, action + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        total += len(text)
    print(f"wrote {args.dir}: {total / 1048576:.1f} MB")


if __name__ == "__main__":
    main()
