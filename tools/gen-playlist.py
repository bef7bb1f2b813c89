#!/usr/bin/env python3
"""Writes a realistic M3U playlist for the playlist benchmark (velmora-bench m3u FILE).

The mix follows what providers serve: live channels with guide ids, logos, groups and catch-up attributes,
some with #EXTVLCOPT headers; films under /movie/ and series episodes under /series/ with poster addresses;
a few non-ASCII names; CR LF line ends in some playlists.

    tools/gen-playlist.py --entries 140000 --out /tmp/big.m3u
"""
import argparse
import random

COUNTRIES = ["UK", "US", "DE", "FR", "ES", "IT", "PT", "NL", "PL", "TR", "AR", "IN", "BR", "CA"]
GENRES = ["Entertainment", "News", "Sports", "Movies", "Kids", "Documentary", "Music", "Lifestyle", "Religious"]
VOD_GENRES = ["Action", "Comedy", "Drama", "Horror", "Thriller", "Animation", "Family", "Sci-Fi", "Romance"]
WORDS = ["Star", "Prime", "Nova", "City", "One", "Max", "Cinema", "World", "Gold", "Plus", "Sport", "Arena",
         "Zeit", "Télé", "Música", "Noticias", "Ümit", "Café", "Kanal", "Rete", "Ciné", "Jour", "Night"]
TITLE_WORDS = ["The", "Last", "Night", "Return", "Dark", "River", "Code", "Empire", "Secret", "Silent", "Storm",
               "Lost", "Kingdom", "Winter", "Road", "Fire", "Blue", "Journey", "Garden", "Shadow", "Été"]
HOST = "http://tv.example.net"
USER, PASSWORD = "u1234", "p5678"
AGENTS = ["Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "VLC/3.0.18 LibVLC/3.0.18", "okhttp/4.9.0"]


def live_entry(rng, i, group):
    country = group.split(" | ")[0]
    name = f"{country}: {rng.choice(WORDS)} {rng.choice(WORDS)} {rng.choice(['HD', 'FHD', 'SD', '4K', ''])}".strip()
    attrs = [f'tvg-id="{name.split(": ")[1].lower().replace(" ", "")}.{country.lower()}"',
             f'tvg-name="{name}"',
             f'tvg-logo="http://logo.example.net/p/{i}.png"',
             f'group-title="{group}"']
    if rng.random() < 0.3:
        attrs.append(f'catchup="xc" catchup-days="{rng.choice([1, 3, 5, 7, 14])}"')
    lines = [f"#EXTINF:-1 {' '.join(attrs)},{name}"]
    if rng.random() < 0.08:
        lines.append(f"#EXTVLCOPT:http-user-agent={rng.choice(AGENTS)}")
        if rng.random() < 0.5:
            lines.append("#EXTVLCOPT:http-referrer=http://www.provider-example.net/")
    lines.append(f"{HOST}/live/{USER}/{PASSWORD}/{100000 + i}.ts")
    return lines


def film_entry(rng, i, group):
    title = " ".join(rng.choice(TITLE_WORDS) for _ in range(rng.randint(1, 4))) + f" ({rng.randint(1960, 2024)})"
    attrs = [f'tvg-id=""', f'tvg-name="{title}"',
             f'tvg-logo="https://img.example.org/t/p/w500/{rng.getrandbits(64):016x}.jpg"',
             f'group-title="{group}"']
    return [f"#EXTINF:-1 {' '.join(attrs)},{title}",
            f"{HOST}/movie/{USER}/{PASSWORD}/{200000 + i}.{rng.choice(['mkv', 'mp4', 'avi'])}"]


def episode_entry(rng, i, group):
    show = " ".join(rng.choice(TITLE_WORDS) for _ in range(rng.randint(1, 3)))
    name = f"{show} S{rng.randint(1, 9):02d} E{rng.randint(1, 24):02d}"
    attrs = [f'tvg-id=""', f'tvg-name="{name}"',
             f'tvg-logo="https://img.example.org/t/p/w500/{rng.getrandbits(64):016x}.jpg"',
             f'group-title="{group}"']
    return [f"#EXTINF:-1 {' '.join(attrs)},{name}",
            f"{HOST}/series/{USER}/{PASSWORD}/{300000 + i}.mkv"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--entries", type=int, default=140000)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--crlf", action="store_true", help="end lines with CR LF")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    eol = "\r\n" if args.crlf else "\n"
    lines = ['#EXTM3U url-tvg="http://epg.provider-example.net/xmltv.php?username=user12345&password=pa55w0rd" '
             'x-tvg-url="http://epg.provider-example.net/guide.xml.gz"']
    # Providers list their entries category by category: runs of one group, about 40% live channels,
    # 45% films and 15% series episodes.
    i = 0
    while i < args.entries:
        r = rng.random()
        if r < 0.40:
            make, group = live_entry, f"{rng.choice(COUNTRIES)} | {rng.choice(GENRES)}"
        elif r < 0.85:
            make, group = film_entry, f"VOD | {rng.choice(VOD_GENRES)} {rng.choice(COUNTRIES)}"
        else:
            make, group = episode_entry, f"SERIES | {rng.choice(VOD_GENRES)} {rng.choice(COUNTRIES)}"
        for _ in range(min(rng.randint(20, 600), args.entries - i)):
            lines += make(rng, i, group)
            i += 1
    with open(args.out, "w", encoding="utf-8", newline="") as f:
        f.write(eol.join(lines) + eol)


if __name__ == "__main__":
    main()
