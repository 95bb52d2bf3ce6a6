#!/usr/bin/env python3
"""Sizes of 2-D symbols against zint's, on a corpus made here from a fixed seed.

    bench/matrix_sizes.py --tool build/bench/matrix_sizes [--backend quorvel|libraries]
                          [--count N] [--corpus FILE] [--show-larger] [--category NAME]

The corpus holds N inputs of each kind (digits, upper-case alphanumerics, mixed text,
Latin-1 text, UTF-8 text, GS1 element strings, URLs of 20-300 characters, Japanese text
with ASCII). For every input and every kind of symbol (QR at levels L, M, Q and H; Data
Matrix square only, and any shape), zint (`--dump`, the same level, the same data: in QR
text beyond Latin-1 as zint chooses it, Shift JIS in Kanji mode where Shift JIS holds it,
else UTF-8 with ECI 26; in Data Matrix UTF-8 with ECI 26; GS1 with --gs1) and the tool
give the symbol's size as an index in the symbology's list of sizes (QR: the version; Data
Matrix: sizes by data capacity). The script prints, per kind of symbol, the share of inputs
where ours is smaller, equal and larger, and the largest gap; --category keeps to the
inputs of one kind (e.g. utf8, japanese).

The tool's backend "quorvel" is the engine; "libraries" is libqrencode and libdmtx, which
were measured against the same bar before the engine's encoders were written.
"""
import argparse
import collections
import concurrent.futures
import os
import random
import subprocess
import sys

# Data Matrix ECC 200 sizes, rows x columns, in the order of their data capacity.
DM_SIZES = [(10, 10), (12, 12), (8, 18), (14, 14), (8, 32), (16, 16), (12, 26), (18, 18),
            (20, 20), (12, 36), (22, 22), (16, 36), (24, 24), (26, 26), (16, 48), (32, 32),
            (36, 36), (40, 40), (44, 44), (48, 48), (52, 52), (64, 64), (72, 72), (80, 80),
            (88, 88), (96, 96), (104, 104), (120, 120), (132, 132), (144, 144)]

KINDS = ["qr-L", "qr-M", "qr-Q", "qr-H", "dm-square", "dm-any"]

LATIN1_WORDS = ["café", "naïve", "Müller", "Straße", "señor", "façade", "Ærø", "Øresund",
                "crème", "brûlée", "über", "élan", "déjà", "vu", "piñata", "£12", "±3°", "½"]
UTF8_WORDS = ["Привет", "мир", "Ελλάδα", "東京", "日本語", "中文", "한국어", "€5", "😀",
              "Ωmega", "čeština", "Łódź", "ā", "—", "™", "≤", "שלום", "مرحبا"]
JAPANESE_WORDS = ["東京", "日本語", "ありがとう", "カタカナ", "漢字", "価格", "円", "株式会社", "注文番号",
                  "数量", "千代田区", "丸の内", "です", "ます", "。", "、", "ＡＢＣ", "１２３", "ｶﾀｶﾅ", "ﾃｽﾄ",
                  "〒100-0005", "電話", "お問い合わせ", "商品コード"]
ASCII_WORDS = ["the", "Quick", "brown", "FOX", "jumps", "over", "lazy", "dog", "Order", "No.",
               "#42", "invoice", "2024-05-17", "tel:", "+49", "(0)30", "mail@example.org",
               "ABC-123", "x=y;", "Total:", "EUR", "12,50", "ok!", "Path/To/File.txt"]


def gtin(rng):
    body = [rng.randrange(10) for _ in range(13)]
    total = sum(d * (3 if i % 2 == 0 else 1) for i, d in enumerate(reversed(body)))
    return "".join(map(str, body)) + str((10 - total % 10) % 10)


def gs1_element_string(rng):
    alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"
    parts = [f"[01]{gtin(rng)}"]
    extras = [
        lambda: f"[17]{rng.randrange(20, 40):02}{rng.randrange(1, 13):02}{rng.randrange(1, 29):02}",
        lambda: f"[11]{rng.randrange(20, 30):02}{rng.randrange(1, 13):02}{rng.randrange(1, 29):02}",
        lambda: f"[3103]{rng.randrange(10**6):06}",
        lambda: f"[10]{''.join(rng.choice(alnum) for _ in range(rng.randrange(1, 21)))}",
        lambda: f"[21]{''.join(rng.choice(alnum + 'abcxyz') for _ in range(rng.randrange(1, 21)))}",
        lambda: f"[400]{''.join(rng.choice(alnum) for _ in range(rng.randrange(1, 31)))}",
        lambda: f"[91]{''.join(rng.choice(alnum + 'abc') for _ in range(rng.randrange(1, 91)))}",
    ]
    for extra in rng.sample(extras, rng.randrange(0, len(extras) + 1)):
        parts.append(extra())
    return "".join(parts)


def url(rng):
    length = rng.randrange(20, 301)
    host = rng.choice(["https://example.com", "http://www.example.org", "https://id.gs1.org",
                       "HTTPS://EXAMPLE.COM", "https://shop.example.net"])
    text = host
    pieces = "abcdefghijklmnopqrstuvwxyz0123456789"
    while len(text) < length:
        step = rng.random()
        if step < 0.5:
            text += "/" + "".join(rng.choice(pieces) for _ in range(rng.randrange(1, 12)))
        elif step < 0.7:
            text += "/01/" + gtin(rng)
        elif step < 0.85:
            text += rng.choice("?&") + rng.choice(["id", "q", "utm_source", "ref", "17"]) + "=" + \
                "".join(rng.choice(pieces + "-_.%") for _ in range(rng.randrange(1, 15)))
        else:
            text += "/" + "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") for _ in range(rng.randrange(4, 16)))
    return text[:length]


def words(rng, pool, count):
    return " ".join(rng.choice(pool) for _ in range(count))


def corpus(count, seed=2024):
    rng = random.Random(seed)
    items = []
    for _ in range(count):
        items.append(("digits", "".join(rng.choice("0123456789") for _ in range(int(1.6 ** rng.uniform(0, 16))))))
        items.append(("upper", "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:")
                                       for _ in range(int(1.55 ** rng.uniform(0, 16))))))
        items.append(("mixed", words(rng, ASCII_WORDS, rng.randrange(1, 60))))
        items.append(("latin1", words(rng, ASCII_WORDS + LATIN1_WORDS, rng.randrange(1, 50))))
        items.append(("utf8", words(rng, ASCII_WORDS + UTF8_WORDS + LATIN1_WORDS, rng.randrange(1, 40))))
        items.append(("gs1", gs1_element_string(rng)))
        items.append(("url", url(rng)))
    # Japanese text from a generator of its own, so that the other kinds stay as they were.
    japanese = random.Random(seed + 1)
    for _ in range(count):
        items.append(("japanese", words(japanese, ASCII_WORDS + 3 * JAPANESE_WORDS, japanese.randrange(1, 40))))
    return items


def zint_size(kind, category, data):
    """The size index of zint's symbol, or None when zint refuses the data."""
    args = ["zint", "--dump", "-d", data]
    if kind.startswith("qr"):
        args += ["-b", "58", f"--secure={'LMQH'.index(kind[-1]) + 1}"]
    else:
        args += ["-b", "71"] + (["--square"] if kind == "dm-square" else [])
    if category == "gs1":
        args.append("--gs1")
    elif category == "utf8" and any(ord(c) > 255 for c in data) and not kind.startswith("qr"):
        args.append("--eci=26")  # QR: zint's own choice, Shift JIS where it holds the text
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode not in (0, 2) or not run.stdout.strip():  # 2 is a warning
        return None
    lines = run.stdout.strip().split("\n")
    if kind.startswith("qr"):
        return (len(lines) - 17) // 4
    rows = len(lines)
    hex_digits = len(lines[0].replace(" ", ""))
    candidates = [i for i, (r, c) in enumerate(DM_SIZES) if r == rows and (c + 3) // 4 == hex_digits]
    return candidates[0] if candidates else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--backend", default="quorvel", choices=["quorvel", "libraries"])
    parser.add_argument("--count", type=int, default=150, help="inputs of each kind")
    parser.add_argument("--corpus", help="also write the corpus here, one 'kind<TAB>hex' a line")
    parser.add_argument("--show-larger", action="store_true", help="list the inputs where ours is larger")
    parser.add_argument("--category", help="compare the inputs of this kind only (digits, utf8, japanese...)")
    args = parser.parse_args()

    items = corpus(args.count)
    lines = "".join(f"{category}\t{data.encode().hex()}\n" for category, data in items)
    if args.corpus:
        with open(args.corpus, "w") as out:
            out.write(lines)
    run = subprocess.run([args.tool, args.backend], input=lines, capture_output=True, text=True, check=True)
    ours = [line.split("\t") for line in run.stdout.strip().split("\n")]
    assert len(ours) == len(items), "the tool answers every input"

    jobs = [(k, category, data) for category, data in items for k in KINDS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        theirs = list(pool.map(lambda job: zint_size(*job), jobs))

    print(f"{len(items)} inputs ({args.count} of each of {len(set(c for c, _ in items))} kinds), "
          f"backend {args.backend}" + (f", {args.category} only" if args.category else ""))
    print(f"{'symbol':10} {'compared':>8} {'smaller':>8} {'equal':>8} {'larger':>8} "
          f"{'max gap':>8} {'ours only':>9} {'zint only':>9}")
    for k_index, kind in enumerate(KINDS):
        tally = collections.Counter()
        gaps = []
        largest = 0
        for i, (category, data) in enumerate(items):
            if args.category and category != args.category:
                continue
            zint = theirs[i * len(KINDS) + k_index]
            mine = ours[i][k_index]
            mine = None if mine == "-" else int(mine)
            if mine is None and zint is None:
                continue
            if mine is None:
                tally["zint only"] += 1
                continue
            if zint is None:
                tally["ours only"] += 1
                continue
            tally["compared"] += 1
            if mine < zint:
                tally["smaller"] += 1
            elif mine == zint:
                tally["equal"] += 1
            else:
                tally["larger"] += 1
                gaps.append((mine - zint, category, data))
            largest = max(largest, mine - zint)
        n = tally["compared"] or 1
        print(f"{kind:10} {tally['compared']:8} {100 * tally['smaller'] / n:7.1f}% {100 * tally['equal'] / n:7.1f}% "
              f"{100 * tally['larger'] / n:7.1f}% {largest:8} {tally['ours only']:9} {tally['zint only']:9}")
        if args.show_larger:
            for gap, category, data in sorted(gaps, reverse=True)[:20]:
                print(f"    +{gap} {category}: {data!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
