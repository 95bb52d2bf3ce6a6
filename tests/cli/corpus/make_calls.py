#!/usr/bin/env python3
"""Writes calls.txt, the quorvel-cli calls that corpus.py records and checks, and the
batch files in in/ that they read. The lists below are the corpus: every type in every
output, every drawing and paper option, the batch mode, and the refusals and usage
errors with their messages in English and Chinese. Standard library only.

    make_calls.py        rewrite calls.txt and in/ (then: corpus.py record --cli PATH)
"""
import pathlib
import shlex

HERE = pathlib.Path(__file__).resolve().parent

HEADER = """\
# quorvel-cli calls whose results expected.jsonl holds (written by make_calls.py; recorded
# and checked by corpus.py). One call a line, split into words as a POSIX shell splits
# them (blanks separate, '...' and "..." quote, \\ escapes); lines starting with # and
# empty lines are skipped. A line may start with NAME=VALUE assignments for the call's
# environment and may end in `< FILE` for its standard input. Each call runs in a fresh
# folder holding in/ (the batch files beside this file) and an empty out/.
"""

# Every type: a name people use for it and data it takes as given.
TYPES = [
    ("bcCode_2_5_interleaved", "12345678"),
    ("industrial2of5", "123456"),
    ("matrix2of5", "123456"),
    ("code39", "HELLO-123"),
    ("code39ext", "Hello world!"),
    ("code128a", "ABC123"),
    ("code128b", "Hello 128"),
    ("code128c", "12345678"),
    ("code93", "CODE 93"),
    ("code93ext", "code93 ext!"),
    ("msi", "1234567"),
    ("postnet", "12345"),
    ("codabar", "A12345B"),
    ("ean8", "9638507"),
    ("ean13", "400638133393"),
    ("upca", "03600029145"),
    ("upce", "0425261"),
    ("upce1", "1425261"),
    ("ean2", "12"),
    ("ean5", "51995"),
    ("ean128a", "ABC123"),
    ("ean128b", "Hello-128"),
    ("ean128c", "1234"),
    ("code128", "ABC-123"),
    ("gs1-128", "(01)09501101530003(17)250101(10)AB-12"),
    ("itf14", "1234567890123"),
]
RETAIL = {"ean8", "ean13", "upca", "upce", "upce1", "ean2", "ean5"}

FORMATS = ["png", "bmp", "svg", "pdf"]
ANGLES = ["0", "90", "180", "270", "30", "-45"]
TEXT_SHOWS = ["none", "data", "type", "both"]
POSITIONS = ["top-left", "top-center", "top-right", "bottom-left", "bottom-center", "bottom-right"]


def line(*arguments, env=(), stdin=None):
    words = [f"{name}={shlex.quote(value)}" for name, value in env]
    words += ["quorvel-cli"] + [shlex.quote(a) for a in arguments]
    if stdin:
        words += ["<", shlex.quote(stdin)]
    return " ".join(words)


def every_type_every_output():
    yield "# Every type: --dump, then a picture in every format"
    for name, data in TYPES:
        yield line("--dump", "-t", name, "-d", data)
        for ext in FORMATS:
            yield line("-t", name, "-d", data, "-o", f"out/{name}.{ext}")


def every_type_dressed():
    # Each type once more with the drawing options turned together, a different mix per
    # type: every angle, text, position and format comes round several times.
    yield "# Every type dressed: angle, text, position, format and sizes in turn"
    for i, (name, data) in enumerate(TYPES):
        arguments = ["-t", name, "-d", data, "--angle", ANGLES[i % 6], "--modul", str(1 + i % 3),
                     "--height", str(30 + 10 * (i % 4)), "--margin", str(i % 5 * 4)]
        if name in RETAIL:
            arguments += ["--text-layout", "plain"]
        arguments += ["--text", TEXT_SHOWS[i % 4], "--text-position", POSITIONS[i % 6]]
        yield line(*arguments, "-o", f"out/dressed.{FORMATS[i % 4]}")


def angles():
    yield "# Angles"
    for angle in ANGLES:
        yield line("-t", "code128", "-d", "ABC-123", "--angle", angle, "-o", "out/a.png")
        yield line("-t", "ean13", "-d", "400638133393", "--angle", angle, "-o", "out/a.png")
        yield line("-t", "ean13", "-d", "9780201379624+51995", "--angle", angle, "-o", "out/a.bmp")
        yield line("-t", "itf14", "-d", "1234567890123", "--angle", angle, "-o", "out/a.svg")
        yield line("-t", "postnet", "-d", "12345", "--angle", angle, "--text", "both", "-o", "out/a.pdf")
    for angle in ["45", "135", "360", "-90", "12.5", "720"]:
        yield line("-t", "code39", "-d", "TURN", "--angle", angle, "-o", "out/a.png")


def modules_and_ratios():
    yield "# --modul and --ratio (clamped per symbology)"
    for name, data in [("i25", "1234"), ("matrix2of5", "98765"), ("code39", "AB"), ("codabar", "A1B")]:
        for ratio in ["1.5", "2", "2.25", "2.5", "3", "3.5"]:
            yield line("--dump", "-t", name, "-d", data, "--ratio", ratio)
    for modul in ["1", "2", "3", "5"]:
        yield line("-t", "code128", "-d", "ABC", "--modul", modul, "-o", "out/m.png")
    yield line("-t", "i25", "-d", "1234", "--modul", "2", "--ratio", "2.5", "-o", "out/m.svg")
    yield line("--dump", "-t", "code93", "-d", "X", "--modul", "4", "--ratio", "3")


def heights():
    yield "# --height in pixels, mm, inches and modules"
    for height in ["1", "80", "60x"]:
        yield line("-t", "code128", "-d", "HEIGHT", "--height", height, "-o", "out/h.png")
    yield line("-t", "code128", "-d", "HEIGHT", "--height", "22.85mm", "--dpi", "300", "-o", "out/h.png")
    yield line("-t", "code128", "-d", "HEIGHT", "--height", "0.9in", "--dpi", "600", "-o", "out/h.svg")
    yield line("-t", "code128", "-d", "HEIGHT", "--height=10mm", "--dpi=203", "-o", "out/h.pdf")
    yield line("--dump", "-t", "ean13", "-d", "400638133393", "--height", "60x", "--dpi", "300")
    yield line("-t", "ean8", "-d", "9638507", "--height", "0.5in", "--dpi", "300", "-o", "out/h.bmp")


def texts():
    yield "# --text and --text-position"
    for show in TEXT_SHOWS:
        for position in POSITIONS:
            yield line("-t", "code39", "-d", "TEXT", "--text", show, "--text-position", position, "-o", "out/t.svg")
    for position in ["tpTopLeft", "tpTopCenter", "TopRight", "bottom-left", "bottom", "top"]:
        yield line("-t", "ean13", "-d", "400638133393", "--text-layout", "plain", "--text", "tsBoth",
                   "--text-position", position, "-o", "out/t.png")
    for show in ["tsNone", "tsBarCode", "tsBarType", "BOTH", "Data"]:
        yield line("--dump", "-t", "code128", "-d", "X", "--text", show)


def fonts_and_colours():
    yield "# Fonts and colours"
    yield line("-d", "FONT", "--font", "Liberation Sans", "-o", "out/f.png")
    yield line("-d", "FONT", "--font", "Liberation Serif", "--font-size", "20", "-o", "out/f.png")
    yield line("-d", "FONT", "--font", "Liberation Mono", "--font-size", "8", "-o", "out/f.svg")
    yield line("-d", "FONT", "--font-size", "8pt", "--dpi", "300", "-o", "out/f.png")
    yield line("-d", "FONT", "--font-size", "30", "--angle", "30", "-o", "out/f.png")
    yield line("-t", "ean13", "-d", "400638133393", "--font-size", "14", "-o", "out/f.png")
    yield line("-t", "ean13", "-d", "400638133393", "--font", "Liberation Sans", "-o", "out/f.pdf")
    yield line("-d", "COLOURS", "--bar-color", "1F3A93", "--space-color", "FFFFE0", "--text-color", "E0FFE0",
               "--background", "#C0C0C0", "--font-color", "800000", "-o", "out/c.png")
    yield line("-d", "COLOURS", "--bar-color", "1f3a93", "--space-color", "ffffe0", "--text-color", "e0ffe0",
               "--background", "c0c0c0", "--font-color", "800000", "-o", "out/c.bmp")
    yield line("-d", "COLOURS", "--bar-color", "1F3A93", "--background", "C0C0C0", "-o", "out/c.svg")
    yield line("-d", "COLOURS", "--bar-color", "1F3A93", "--font-color", "00A000", "-o", "out/c.pdf")
    yield line("-t", "itf14", "-d", "1234567890123", "--bar-color", "004000", "--space-color", "F0F0FF", "-o", "out/c.png")
    yield line("-t", "ean13", "-d", "400638133393", "--font-color", "0000FF", "--text-color", "FFFF00",
               "--text-layout", "plain", "-o", "out/c.png")
    yield line("-d", "SAME", "--bar-color", "FFFFFF", "--space-color", "FFFFFF", "-o", "out/c.png")


def margins_and_resolution():
    yield "# --margin and --dpi"
    for margin in ["0", "1", "25"]:
        yield line("-t", "code128", "-d", "MARGIN", "--margin", margin, "-o", "out/m.png")
    for ext in FORMATS:
        yield line("-t", "code128", "-d", "DPI", "--dpi", "300", "-o", f"out/d.{ext}")
    yield line("-t", "code128", "-d", "DPI", "--dpi", "72", "-o", "out/d.pdf")
    yield line("-t", "code128", "-d", "DPI", "--dpi", "1", "-o", "out/d.png")
    yield line("--dump", "-t", "code128", "-d", "DPI", "--dpi", "203")


def paper():
    yield "# Labels on paper: --xdim, quiet zones, retail text, marks, bearers, bar reduction"
    for xdim, dpi in [("0.33mm", "300"), ("0.33mm", "600"), ("13mil", "203"), ("0.25mm", "203"),
                      ("10mil", "300"), ("0.01mm", "300"), ("0.5mm", "96")]:
        yield line("-t", "ean13", "-d", "400638133393", "--xdim", xdim, "--dpi", dpi, "-o", "out/x.png")
    yield line("--dump", "-t", "ean13", "-d", "400638133393", "--xdim", "0.33mm", "--dpi", "300")
    yield line("--dump", "-t", "code128", "-d", "ABC", "--xdim", "13mil", "--dpi", "203")
    yield line("-t", "code128", "-d", "ABC", "--xdim", "0.25mm", "--dpi", "600", "-o", "out/x.svg")
    yield line("-t", "code128", "-d", "ABC", "--xdim", "0.25mm", "--dpi", "600", "--height", "30", "-o", "out/x.pdf")
    yield line("-t", "ean8", "-d", "9638507", "--xdim", "0.33mm", "--dpi", "300", "-o", "out/x.bmp")
    for qz in ["standard", "none", "0", "3", "20", "NONE"]:
        yield line("-t", "code128", "-d", "QZ", "--quiet-zones", qz, "-o", "out/q.png")
        yield line("--dump", "-t", "msi", "-d", "1234", "--quiet-zones", qz)
    for name, data in [("ean13", "400638133393"), ("ean8", "9638507"), ("upca", "03600029145"),
                       ("upce", "0425261"), ("ean2", "12"), ("ean5", "51995"), ("postnet", "12345")]:
        yield line("-t", name, "-d", data, "--quiet-zones", "standard", "-o", "out/q.svg")
    yield line("-t", "ean13", "-d", "400638133393", "--quiet-zones", "none", "--text-layout", "plain", "-o", "out/q.png")
    for name, data in [("ean13", "400638133393"), ("ean8", "9638507"), ("upca", "03600029145"), ("upce1", "1425261"),
                       ("ean5", "51995"), ("ean2", "12")]:
        yield line("-t", name, "-d", data, "--text-layout", "retail", "--quiet-zone-marks", "-o", "out/r.png")
        yield line("-t", name, "-d", data, "--text-layout", "plain", "-o", "out/r.png")
    yield line("-t", "ean13", "-d", "9780201379624+51995", "--quiet-zone-marks", "--xdim", "0.33mm", "--dpi", "300", "-o", "out/r.svg")
    yield "# Add-ons and --addon-gap"
    for data in ["9780201379624+51995", "978020137962+51995", "9780201379624+12", "400638133393+00"]:
        yield line("-t", "ean13", "-d", data, "-o", "out/addon.png")
        yield line("--dump", "-t", "ean13", "-d", data)
    yield line("-t", "upca", "-d", "03600029145+07", "-o", "out/addon.svg")
    yield line("-t", "upca", "-d", "036000291452+12345", "-o", "out/addon.pdf")
    yield line("-t", "upce", "-d", "0425261+12", "-o", "out/addon.bmp")
    yield line("-t", "upce1", "-d", "1425261+54321", "--dump")
    for gap in ["7", "10", "12"]:
        yield line("-t", "ean13", "-d", "9780201379624+51995", "--addon-gap", gap, "-o", "out/gap.png")
    yield line("-t", "ean13", "-d", "9780201379624+51995", "--text-layout", "plain", "-o", "out/addon.png")
    yield line("-t", "code128", "-d", "A+B", "-o", "out/plus.png")
    yield line("--dump", "-t", "code39", "-d", "A+B")
    yield "# Bearers and bar width reduction"
    for bearer in ["frame", "bars", "none"]:
        yield line("-t", "itf14", "-d", "1234567890123", "--bearer", bearer, "-o", "out/b.png")
        yield line("-t", "code128", "-d", "BEARER", "--bearer", bearer, "-o", "out/b.svg")
        yield line("-t", "ean13", "-d", "400638133393", "--text-layout", "plain", "--bearer", bearer, "-o", "out/b.png")
    for thickness in ["2", "5", "8"]:
        yield line("-t", "itf14", "-d", "1234567890123", "--bearer-thickness", thickness, "-o", "out/b.png")
        yield line("-t", "code128", "-d", "X", "--bearer", "bars", "--bearer-thickness", thickness, "--dump")
    yield line("-t", "itf14", "-d", "1234567890123", "--bearer", "frame", "--angle", "90", "--xdim", "0.5mm",
               "--dpi", "600", "-o", "out/b.pdf")
    for reduce, dpi in [("0.02mm", "600"), ("0.04mm", "600"), ("0.001mm", "600"), ("0.03mm", "300")]:
        yield line("-t", "code128", "-d", "ABC-123", "--xdim", "0.25mm", "--dpi", dpi, "--bar-reduce", reduce,
                   "-o", "out/br.png")
    for reduce in ["1d", "2d", "0d"]:
        yield line("-t", "code128", "-d", "ABC-123", "--modul", "3", "--bar-reduce", reduce, "-o", "out/br.svg")
    yield line("--dump", "-t", "ean13", "-d", "400638133393", "--modul", "4", "--bar-reduce", "1d")
    yield line("-t", "ean13", "-d", "400638133393", "--xdim", "0.33mm", "--dpi", "300", "--bar-reduce", "0.02mm",
               "-o", "out/br.bmp")
    yield line("-t", "code128", "-d", "ABC-123", "--xdim", "0.25mm", "--dpi", "600", "--bar-reduce", "1d",
               "--height", "10mm", "-o", "out/thermal.png")


def checksums():
    yield "# --checksum"
    for name, data in [("code39", "HELLO"), ("ean128a", "ABC"), ("ean128b", "abc"), ("ean128c", "1234"),
                       ("i25", "1234"), ("matrix2of5", "1234"), ("industrial2of5", "1234"), ("msi", "1234"),
                       ("code93", "ABC"), ("codabar", "A12B"), ("code128b", "abc")]:
        for check in ["auto", "csNone", "csModulo10"]:
            yield line("--dump", "-t", name, "-d", data, "--checksum", check)
    for name, message, whole in [("ean13", "400638133393", "4006381333931"), ("ean8", "9638507", "96385074"),
                                 ("upca", "03600029145", "036000291452"), ("upce", "0425261", "04252614")]:
        for check in ["auto", "none", "mod10", "modulo10"]:
            yield line("--dump", "-t", name, "-d", message, "--checksum", check)
            yield line("--dump", "-t", name, "-d", whole, "--checksum", check)
    yield line("-t", "code39", "-d", "HELLO-123", "--checksum", "csModulo10", "--modul", "3", "-o", "out/cs.png")


def literal():
    yield "# --literal: the engine's own behaviour, findings in --dump"
    for name, data in [("code39", "abc"), ("code39", "A*B"), ("code93", "a\u00e9"), ("code128a", "abc"),
                       ("code128b", "\u00e9t\u00e9"), ("code128c", "123"), ("ean128c", "12a"), ("i25", "12a"),
                       ("msi", "12x"), ("postnet", "12x"), ("codabar", "xyz"), ("ean13", "4006381333932"),
                       ("ean13", "12345"), ("ean8", "123456789"), ("upca", "12"), ("upce", "123"),
                       ("ean2", "1"), ("ean5", "123456"), ("ean13", "400638133393+12"), ("itf14", "123"),
                       ("gs1-128", "(01)123"), ("code128", "caf\u00e9")]:
        yield line("--dump", "--literal", "-t", name, "-d", data)
    for name, data in [("code39", "abc"), ("code128c", "123"), ("ean13", "12345"), ("upce", "123")]:
        yield line("--literal", "-t", name, "-d", data, "-o", "out/l.png")
    yield line("--literal", "--checksum", "csModulo10", "-t", "code39", "-d", "abc", "--dump")
    yield line("--literal", "--checksum", "csModulo10", "-t", "ean13", "-d", "400638133393", "--dump")
    yield line("--literal", "-t", "ean13", "-d", "400638133393", "--dump")


def gs1():
    yield "# GS1-128"
    good = ["(01)09501101530003", "[01]09501101530003[17]250101[10]AB-12", "(00)395011015300000002",
            "(01)09501101530003(3103)000123(21)ABC", "(8200)http://example.com", "[10]A(B)C",
            "(7007)250101250131", "(4300)ABC%20D", "(8007)GB82WEST12345698765432"]
    for data in good:
        yield line("--dump", "-t", "gs1-128", "-d", data)
    yield line("-t", "gs1-128", "-d", good[1], "-o", "out/gs1.png")
    yield line("-t", "gs1-128", "-d", good[1], "--text", "both", "-o", "out/gs1.svg")
    bad = ["01)09501101530003", "(01)0950110153000", "(01)09501101530004", "(17)250231", "(17)251301",
           "(99)A(98)B", "(01)09501101530003(01)09501101530010", "(10)AB\u00e9", "(00)395011015300000003",
           "(422)ABC", "(4321)2", "(8007)GB00WEST12345698765432", "(4300)ABC%2", "(10)" + "A" * 20,
           "(01)09501101530003(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST", "(17)250101[10]X", "(9999)1",
           "(253)1234567890128", "(8018)1"]
    for data in bad:
        yield line("--dump", "-t", "gs1-128", "-d", data)
    for data in ["(17)250231", "(01)09501101530004", "(422)ABC"]:
        yield line("--dump", "-t", "gs1-128", "--gs1-nocheck", "-d", data)
    yield line("--gs1-nocheck", "-t", "gs1-128", "-d", "(17)250231", "-o", "out/gs1.png")
    yield line("--dump", "-t", "gs1-128", "--gs1-nocheck", "-d", "(01)0950110153000")


def data_forms():
    yield "# --data-hex, the positional data and --"
    for name, hexdata in [("code128", "41422a"), ("code128", "00ff7f80"), ("code128b", "0a"),
                          ("code39ext", "000d7f"), ("code128a", "0102031f"), ("ean13", "3430303633383133333339330a")]:
        yield line("--dump", "-t", name, "--data-hex", hexdata)
    yield line("-t", "code128", "--data-hex", "48c3a9", "-o", "out/hex.png")
    yield line("-t", "code128", "-d", "H\u00e9", "-o", "out/hex.png")
    yield line("--dump", "-t", "code39", "POSITIONAL")
    yield line("--dump", "-t", "code128", "--", "-dash")
    yield line("--dump", "-t", "code128", "--", "--dump")
    yield line("--dump", "-tcode128", "-dshort")
    yield line("--dump", "--type=code128", "--data=long")
    yield line("--dump", "-t", "EAN-13", "-d", "400638133393")
    yield line("--dump", "-t", "bcCodeEAN13", "-d", "400638133393")
    yield line("--dump", "-t", "Code25 interleaved", "-d", "1234")
    yield line("--dump", "-t", "CODE_39", "-d", "A")
    yield line("--dump", "-d", "DEFAULT-TYPE")
    yield line("-t", "code128", "-d", "STDOUT", "-o", "-")
    yield line("-t", "ean13", "-d", "400638133393", "--angle", "90", "-o", "-")
    yield line("-t", "code128", "-d", "UPPER", "-o", "out/u.PNG")
    yield line("-t", "code128", "-d", "OVERWRITE", "-o", "in/old.png")


def batches():
    yield "# Batches"
    yield line("-t", "ean13", "--batch", "in/products.txt", "--dump")
    yield line("-t", "ean13", "--batch", "in/products.txt", "-o", "out/{n}-{data}.png")
    yield line("-t", "bcCodeEAN13", "--checksum", "csModulo10", "--modul", "2", "--batch", "in/products.txt",
               "-o", "out/{n}.svg")
    yield line("-t", "code128", "--batch", "in/crlf_bom.txt", "--dump")
    yield line("-t", "code128", "--batch", "in/crlf_bom.txt", "-o", "out/{data}.bmp")
    yield line("-t", "code128", "--batch", "in/names.txt", "-o", "out/{data}.png")
    yield line("-t", "code128", "--batch", "in/names.txt", "-o", "out/{n}.pdf")
    yield line("--literal", "-t", "code128b", "--batch", "in/bytes.txt", "-o", "out/{data}.svg")
    yield line("-t", "code128", "--batch", "in/bytes.txt", "--dump")
    yield line("-t", "gs1-128", "--batch", "in/gs1.txt", "--dump")
    yield line("-t", "gs1-128", "--gs1-nocheck", "--batch", "in/gs1.txt", "-o", "out/{n}.png")
    yield line("-t", "ean13", "--batch", "in/addons.txt", "-o", "out/{n}.png")
    yield line("-t", "upca", "--batch", "in/addons.txt", "--dump")
    yield line("-t", "upce", "--batch", "in/upce.txt", "-o", "out/{n}-{data}.svg")
    yield line("--batch", "in/empty.txt", "--dump")
    yield line("--batch", "in/empty.txt", "-o", "out/{n}.png")
    for jobs in ["1", "2", "4"]:
        yield line("-t", "code128", "--batch", "in/series.txt", "-o", "out/{data}.png", "--jobs", jobs)
    yield line("-t", "code128", "--batch", "in/series.txt", "-o", "out/{n}.png")
    yield line("-t", "code128", "--batch", "in/series.txt", "--dump", "-j", "3")
    yield line("-t", "ean13", "--batch", "in/products.txt", "-o", "out/{n}.png", "--quiet")
    yield line("-t", "ean13", "--batch", "in/products.txt", "--dump", "-q")
    yield line("-t", "ean13", "--batch", "-", "--dump", stdin="in/products.txt")
    yield line("-t", "code128", "--batch", "-", "-o", "out/{n}-{data}.png", stdin="in/crlf_bom.txt")
    yield line("--batch", "in/missing.txt", "--dump")
    yield line("--batch", "in", "--dump")
    yield line("-t", "code128", "--batch", "in/series.txt", "-o", "nowhere/{n}.png", "--quiet")
    yield line("-t", "code128", "--batch", "in/names.txt", "-o", "out/{n}.png", "--xdim", "0.33mm", "--dpi", "300")
    yield line("-t", "ean13", "--batch", "in/products.txt", "-o", "out/{n}.png", "--xdim", "13mil", "--dpi", "203")


def refused():
    yield "# Data refused, one or more per family"
    cases = [
        ("code39", "abc"), ("code39", "A\u00e9"), ("code39", "A*B"), ("code39ext", "\u00e9"),
        ("code93", "abc"), ("code93", "A|B"), ("code93ext", "\u00fc"),
        ("code128a", "abc"), ("code128b", "tab\tin"), ("code128c", "123"), ("code128c", "12ab"),
        ("code128", "\u4e2d\u6587"), ("code128", "\u20ac"),
        ("ean128a", "abc"), ("ean128b", "\u00e9"), ("ean128c", "12345"),
        ("i25", "12a4"), ("i25", "12 34"), ("industrial2of5", "1-2"), ("matrix2of5", "A"),
        ("msi", "12x"), ("postnet", "1234a"), ("codabar", "A12E"), ("codabar", "a12b"),
        ("ean8", "123456"), ("ean8", "96385075"), ("ean8", "9638507+12"),
        ("ean13", "4006381333932"), ("ean13", "12 34"), ("ean13", "40063813339A"), ("ean13", "1234567890"),
        ("ean13", "400638133393+123"), ("ean13", "400638133393+1a"), ("ean13", "400638133393+"),
        ("upca", "0360002914"), ("upca", "036000291453"),
        ("upce", "2425261"), ("upce", "04252615"), ("upce1", "0425261"), ("upce", "12345"),
        ("ean2", "123"), ("ean2", "1a"), ("ean5", "5199"),
        ("itf14", "123456789012"), ("itf14", "12345678901234"), ("itf14", "1234567890A23"),
    ]
    for name, data in cases:
        yield line("--dump", "-t", name, "-d", data)
    yield line("-t", "ean13", "-d", "4006381333932", "-o", "out/refused.png")
    yield line("-t", "code39", "--data-hex", "41001b42", "-o", "out/refused.png")
    yield line("--dump", "-t", "ean13", "-d", "400638133393", "--checksum", "csNone")
    yield line("--dump", "-t", "code39", "-d", "")
    yield line("--dump", "-t", "ean13", "--data-hex", "")
    yield "# Engine errors (--literal) and pictures that cannot be made or written"
    for name, data in [("ean13", "abc"), ("code93", "abc"), ("codabar", "xyz"), ("i25", "12a"), ("msi", "12x"),
                       ("postnet", "1x"), ("ean8", "")]:
        yield line("--dump", "--literal", "-t", name, "-d", data)
    yield line("-t", "code128", "-d", "ABC-123", "--modul", "1000000", "-o", "out/big.png")
    yield line("-t", "code128", "-d", "ABC-123", "--height", "1000000000", "-o", "out/big.bmp")
    yield line("-t", "code128", "-d", "NODIR", "-o", "nowhere/x.png")
    yield line("-t", "code128", "-d", "NODIR", "-o", "in/products.txt/x.svg")


def usage_errors():
    yield "# Usage errors, help, version, type list"
    yield line()
    yield line("--help")
    yield line("-h")
    yield line("--version")
    yield line("--list-types")
    yield line("--list-types", "-t", "nosuch")
    yield line("-t", "code128")
    yield line("-d", "A")
    yield line("-t", "ean14", "-d", "1", "--dump")
    yield line("-t", "code 39", "-d", "A", "--dump")
    yield line("-t", "ena13", "-d", "1", "--dump")
    yield line("-t", "zzzzzz", "-d", "1", "--dump")
    yield line("-t", "upc", "-d", "1", "--dump")
    yield line("--heigth", "10", "-d", "A", "--dump")
    yield line("--colour", "000000", "-d", "A", "--dump")
    yield line("-x", "-d", "A", "--dump")
    yield line("-qx", "-d", "A", "--dump")
    yield line("--literal=yes", "-d", "A", "--dump")
    yield line("-d", "A", "--dump", "--type")
    yield line("-d", "A", "-d", "B", "--dump")
    yield line("-d", "A", "--data-hex", "41", "--dump")
    yield line("-d", "A", "POSITIONAL", "--dump")
    yield line("-d", "A", "--dump", "--modul", "2", "--modul", "3")
    yield line("-d", "A", "--dump", "-o", "-")
    yield line("-d", "A", "-o", "out/x.gif")
    yield line("-d", "A", "-o", "out/noextension")
    yield line("--batch", "in/products.txt", "-d", "A", "--dump")
    yield line("--batch", "in/products.txt", "-o", "-")
    yield line("--batch", "in/products.txt", "-o", "out/same.png")
    for option, value in [("--modul", "0"), ("--modul", "x"), ("--modul", "1.5"), ("--ratio", "abc"),
                          ("--angle", "left"), ("--height", "0"), ("--height", "10cm"), ("--height", "-5mm"),
                          ("--margin", "-1"), ("--dpi", "0"), ("--jobs", "0"), ("--font-size", "0"),
                          ("--font-size", "8mm"), ("--text", "bogus"), ("--text", "bot"), ("--text-position", "botom"),
                          ("--text-position", "middle"), ("--checksum", "mod11"), ("--checksum", "csmodul10"),
                          ("--quiet-zones", "wide"), ("--quiet-zones", "-1"), ("--text-layout", "fancy"),
                          ("--bearer", "box"), ("--bearer-thickness", "1"), ("--addon-gap", "6"),
                          ("--addon-gap", "13"), ("--bar-reduce", "1"), ("--bar-reduce", "0.1in"),
                          ("--xdim", "0.33"), ("--xdim", "0.33in"), ("--xdim", "0mm"), ("--bar-color", "red"),
                          ("--background", "#12345"), ("--font-color", "GGGGGG"), ("--data-hex", "4"),
                          ("--data-hex", "zz")]:
        if option == "--data-hex":
            yield line(option, value, "--dump")
        else:
            yield line("-d", "A", "--dump", option, value)
    yield line("-d", "A", "--dump", "--xdim", "0.33mm")
    yield line("-d", "A", "--dump", "--height", "10mm")
    yield line("-d", "A", "--dump", "--font-size", "8pt")
    yield line("-d", "A", "--dump", "--bar-reduce", "0.02mm")
    yield line("-d", "A", "--dump", "--xdim", "0.33mm", "--dpi", "300", "--modul", "2")
    yield line("-d", "A", "--dump", "--xdim", "100000mm", "--dpi", "100000")
    yield line("-d", "A", "--dump", "--modul", "2", "--bar-reduce", "2d")
    yield line("-d", "A", "--dump", "--xdim", "0.25mm", "--dpi", "203", "--bar-reduce", "0.25mm")
    yield line("-d", "A", "--dump", "--text-layout", "retail")
    yield line("-d", "A", "--dump", "--quiet-zone-marks")
    yield line("-t", "ean13", "-d", "400638133393", "--dump", "--text-layout", "plain", "--quiet-zone-marks")
    yield line("-t", "ean13", "-d", "400638133393", "--dump", "--bearer", "frame")
    yield line("-t", "itf14", "-d", "1234567890123", "--dump", "--text-layout", "retail")


def chinese():
    yield "# Messages in Chinese where the locale asks for it"
    zh = [("LANG", "zh_CN.UTF-8")]
    yield line("-t", "code39", "-d", "abc", "--dump", env=zh)
    yield line("-t", "ean13", "-d", "4006381333932", "-o", "out/zh.png", env=zh)
    yield line("-t", "gs1-128", "-d", "(17)250231", "--dump", env=zh)
    yield line("-t", "ean13", "-d", "400638133393+123", "--dump", env=zh)
    yield line("--literal", "-t", "codabar", "-d", "xyz", "--dump", env=zh)
    yield line("-t", "ena13", "-d", "1", "--dump", env=zh)
    yield line("--heigth", "10", "-d", "A", "--dump", env=zh)
    yield line("-d", "A", "--dump", "--modul", "x", env=zh)
    yield line("-d", "A", env=zh)
    yield line(env=zh)
    yield line("-t", "ean13", "--xdim", "13mil", "--dpi", "203", "-d", "590123412345", "-o", "out/zh.bmp", env=zh)
    yield line("-t", "code128", "-d", "ABC", "--xdim", "0.25mm", "--dpi", "600", "--bar-reduce", "0.001mm",
               "-o", "out/zh.png", env=zh)
    yield line("-t", "ean13", "--batch", "in/products.txt", "-o", "out/{n}.png", env=zh)
    yield line("--batch", "in/missing.txt", "--dump", env=zh)
    yield line("-t", "code128", "-d", "A", "-o", "nowhere/x.png", env=zh)
    yield line("-t", "code128", "-d", "ABC-123", "--modul", "1000000", "-o", "out/big.png", env=zh)
    yield line("--help", env=zh)
    yield line("-t", "code39", "-d", "abc", "--dump", env=[("LC_ALL", "zh_TW.UTF-8"), ("LANG", "C")])
    yield line("-t", "code39", "-d", "abc", "--dump", env=[("LC_MESSAGES", "zh_CN.UTF-8")])
    yield line("-t", "code39", "-d", "abc", "--dump", env=[("LC_ALL", "C.UTF-8"), ("LANG", "zh_CN.UTF-8")])
    yield line("-t", "code39", "-d", "abc", "--dump", env=[("LC_ALL", ""), ("LANG", "zh_CN.UTF-8")])


SECTIONS = [every_type_every_output, every_type_dressed, angles, modules_and_ratios, heights, texts,
            fonts_and_colours, margins_and_resolution, paper, checksums, literal, gs1, data_forms, batches,
            refused, usage_errors, chinese]

# Batch lines (bytes as written): line ends, byte-order mark, empty lines, names that
# {data} must make safe, failures among good lines.
INPUTS = {
    "products.txt": b"400638133393\n9780201379624\n5901234123457\n\n40063813339A\n4006381333931\n",
    "crlf_bom.txt": "\ufeffABC-123\r\nHello\r\n\r\nGr\u00fc\u00dfe\r\nlast".encode("utf-8"),
    "names.txt": "a/b\n-lead\n..dots..\nx y$z\nGr\u00fc\u00dfe\nA.B\n'quoted'\na_b\n".encode("utf-8"),
    "bytes.txt": b"AB\xffCD\nX\x01Y\nok\n",
    "gs1.txt": b"(01)09501101530003(17)250101(10)AB-12\n[01]09501101530003[21]XYZ\n(01)09501101530004\n"
               b"(17)250231\n(00)395011015300000002\n",
    "addons.txt": b"9780201379624+51995\n036000291452+07\n400638133393+123\n",
    "upce.txt": b"0425261+12\n04252614\n",
    "empty.txt": b"\n\n\n",
    "series.txt": "".join(f"SERIES-{i:03d}\n" for i in range(1, 41)).encode("ascii"),
    "old.png": b"not a picture yet\n",  # replaced whole by a call
}


def main():
    lines = [HEADER]
    for section in SECTIONS:
        lines.extend(section())
    (HERE / "calls.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
    (HERE / "in").mkdir(exist_ok=True)
    for name, data in INPUTS.items():
        (HERE / "in" / name).write_bytes(data)
    calls = sum(1 for each in lines if each and not each.startswith("#"))
    print(f"{calls} calls written to calls.txt")


if __name__ == "__main__":
    main()
