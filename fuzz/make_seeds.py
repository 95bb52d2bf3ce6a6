#!/usr/bin/env python3
"""Writes the committed seed corpora of the fuzz targets (corpus/<target>/).

Each engine seed is the 44-byte settings head that engine_fuzz.cpp describes, then the
data. Run it again after changing a layout; the fuzzers never write into corpus/.
"""
import math
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

TYPES = [
    "Code_2_5_interleaved", "Code_2_5_industrial", "Code_2_5_matrix", "Code39",
    "Code39Extended", "Code128A", "Code128B", "Code128C", "Code93", "Code93Extended",
    "CodeMSI", "CodePostNet", "CodeCodabar", "CodeEAN8", "CodeEAN13", "CodeUPC_A",
    "CodeUPC_E0", "CodeUPC_E1", "CodeUPC_Supp2", "CodeUPC_Supp5", "CodeEAN128A",
    "CodeEAN128B", "CodeEAN128C", "Code128", "CodeGS1_128", "CodeITF14", "QrCode", "MicroQr",
    "DataMatrix", "Gs1DataMatrix", "Gs1Qr", "PastTheCatalogue",
]
TEXT_SHOWS = ["tsNone", "tsBarCode", "tsBarType", "tsBoth"]
POSITIONS = ["tpTopLeft", "tpTopRight", "tpTopCenter", "tpBottomLeft", "tpBottomRight", "tpBottomCenter"]

INT_MAX = 2**31 - 1
INT_MIN = -(2**31)


def engine_seed(type_name, data, check=False, show="tsBarCode", position="tpBottomCenter",
                modul=2, ratio=2.5, angle=0.0, x=10, y=10, height=50, char_width=8,
                char_height=14):
    head = struct.pack("<4Bidd5i", TYPES.index(type_name), int(check), TEXT_SHOWS.index(show),
                       POSITIONS.index(position), modul, ratio, angle, x, y, height, char_width,
                       char_height)
    assert len(head) == 44
    return head + data


ENGINE_SEEDS = {
    "code39": engine_seed("Code39", b"CODE-39", check=True),
    "code39_extended_turned": engine_seed("Code39Extended", b"Hello, world!", angle=90, position="tpTopLeft"),
    "code128a": engine_seed("Code128A", b"ABC\x01\x1f", show="tsBoth"),
    "code128b_slanted": engine_seed("Code128B", b"Quorvel-128", angle=45, position="tpTopRight"),
    "code128c": engine_seed("Code128C", b"12345678", check=True),
    "code93": engine_seed("Code93", b"CODE 93", show="tsBarType"),
    "code93_extended_negative_ratio": engine_seed("Code93Extended", b"a+b", ratio=-3.0),
    "interleaved_nan_ratio": engine_seed("Code_2_5_interleaved", b"1234567890", ratio=math.nan),
    "industrial": engine_seed("Code_2_5_industrial", b"4711", angle=180),
    "matrix_infinite_ratio": engine_seed("Code_2_5_matrix", b"123", ratio=math.inf),
    "msi_upside": engine_seed("CodeMSI", b"1234", check=True, angle=-90, position="tpBottomRight"),
    "postnet": engine_seed("CodePostNet", b"12345", show="tsNone"),
    "codabar": engine_seed("CodeCodabar", b"A123-$:/.+B", angle=270),
    "ean8": engine_seed("CodeEAN8", b"1234567", check=True),
    "ean13": engine_seed("CodeEAN13", b"590123412345", check=True),
    "upca_both": engine_seed("CodeUPC_A", b"01234567890", check=True, show="tsBoth"),
    "upce0": engine_seed("CodeUPC_E0", b"0123456", check=True),
    "upce1": engine_seed("CodeUPC_E1", b"123456"),
    "upc_supp2": engine_seed("CodeUPC_Supp2", b"12", position="tpTopCenter"),
    "upc_supp5": engine_seed("CodeUPC_Supp5", b"12345"),
    "ean128a": engine_seed("CodeEAN128A", b"ABC", ratio=1e308),
    "ean128b_high_bytes": engine_seed("CodeEAN128B", "条码 \x7f".encode() + bytes(range(0x80, 0x90))),
    "ean128c": engine_seed("CodeEAN128C", b"0123456789", check=True),
    "code128_auto_latin1": engine_seed("Code128", "Größe 12345678 \x01".encode("latin-1"), angle=90),
    "gs1_128": engine_seed("CodeGS1_128", b"(01)09501101530003(17)250101(10)AB-12", show="tsBoth"),
    "gs1_128_bad_date": engine_seed("CodeGS1_128", b"[17]250231"),
    "itf14": engine_seed("CodeITF14", b"0950110153000", ratio=2.25),
    "itf14_wrong_check": engine_seed("CodeITF14", b"09501101530004"),
    "past_the_catalogue": engine_seed("PastTheCatalogue", b"123"),
    "largest_modul": engine_seed("Code39", b"A", modul=INT_MAX),
    "negative_modul": engine_seed("Code128B", b"A", modul=-7),
    "nan_angle": engine_seed("Code39", b"NAN", angle=math.nan),
    "huge_angle": engine_seed("Code39", b"BIG", angle=1e12),
    "far_corner": engine_seed("Code39", b"EDGE", x=INT_MAX - 20, y=INT_MIN, height=INT_MAX),
    "odd_text_measures": engine_seed("Code39", b"TEXT", char_width=-(2**30), char_height=INT_MAX),
}


def sheet_seed(text, comma=False, number=0):
    """The sheet target: locale flag, the bits of a number to write back, the text to read."""
    if isinstance(number, float):
        bits = struct.pack("<d", number)
    else:
        bits = struct.pack("<q", number)
    return bytes([int(comma)]) + bits + text.encode()


SHEET_SEEDS = {
    "integer": sheet_seed("12", number=12),
    "negative_with_blanks": sheet_seed("  -34", number=-34),
    "hex_dollar": sheet_seed("$FF", number=255),
    "hex_0x": sheet_seed("0x7fffffff", number=INT_MAX),
    "smallest_integer": sheet_seed("-2147483648", number=INT_MIN),
    "past_the_integers": sheet_seed("2147483648"),
    "real_point": sheet_seed("2.5", number=2.5),
    "real_comma": sheet_seed("0,35", comma=True, number=0.35),
    "exponent": sheet_seed("1E20", number=1e20),
    "small_exponent": sheet_seed(" -0.35e-3 ", number=-0.00035),
    "past_the_reals": sheet_seed("1e309", number=1.7976931348623157e308),
    "subnormal": sheet_seed("4.94065645841247E-324", number=5e-324),
    "not_a_number": sheet_seed("NAN", number=math.nan),
    "letters": sheet_seed("abc"),
    "sign_alone": sheet_seed("+"),
    "prefix_alone": sheet_seed("0x"),
    "wide_characters": sheet_seed("１２"),
}


BATCH_SEEDS = {
    "lines": b"CODE-39\nHELLO\n",
    "crlf_bom_empty_lines": b"\xef\xbb\xbf123\r\n\r\n\n456",
    "cr_alone_is_data": b"a\rb\nlast\r",
    "names_with_meaning": b"../../etc/passwd\n-rf\n.hidden\na..b\nx/y\n$(id)\n",
    "controls_and_bad_utf8": b"\x00\x01\x1f\x7f\n\xff\xfe\xc0\xaf\n\xed\xa0\x80\n\xc2\x85\n",
    "json_escapes": b"\"quoted\" \\ back\tslash\x08\x0c\n",
    "wide_characters": "条码 €uro 𝄞\n".encode(),
    "long_line": "é".encode() * 150 + b"\n",
}


def gs1_seed(text, no_checks=False, partial=False):
    """The GS1 target: one byte of options (bit 0: no content checks, bit 1: one symbol of
    several), then the data."""
    return bytes([int(no_checks) | int(partial) << 1]) + text


GS1_SEEDS = {
    "gtin_expiry_batch": gs1_seed(b"(01)09501101530003(17)250101(10)AB-12"),
    "square_brackets": gs1_seed(b"[10]AB(1)[21]xyz[3103]001250"),
    "bad_check_digit": gs1_seed(b"(01)09501101530004"),
    "bad_check_digit_unchecked": gs1_seed(b"(01)09501101530004(17)250231", no_checks=True),
    "gmn_check_pair": gs1_seed(b"(8013)1987654Ad4X4bL5ttr2310c2K"),
    "countries_currency": gs1_seed(b"(422)276(423)276840(3912)978123(4307)DE"),
    "dates_times": gs1_seed(b"(8008)250101235959(7250)20000229(7003)2501012359"),
    "iban_coordinates": gs1_seed(b"(8007)GB82WEST12345698765432(4309)02790858483015297569"),
    "base64_padding": gs1_seed(b"(00)106141411234567897(8030)AbC-_9A=="),
    "base64_padding_short": gs1_seed(b"(8030)AbC-_9==", partial=True),
    "round_brackets_in_data": gs1_seed(b"(01)09501101530003(10)A)B\\(C(21)\\(2)"),
    "lone_backslash": gs1_seed(b"(10)A\\B", partial=True),
    "associations_met": gs1_seed(b"(01)09501101530003(21)S1(250)X(8040)490154203237518"),
    "association_missing": gs1_seed(b"(8041)490154203237518(3952)000123"),
    "association_patterns": gs1_seed(b"(01)09501101530003(3103)000500(3952)000123"),
    "one_of_several": gs1_seed(b"(10)ABC(17)250101(37)5", partial=True),
    "signed_key_without_serial": gs1_seed(b"(253)4712345000008(8030)AbC-_9A=="),
    "company_prefix": gs1_seed(b"(401)ABCD1234(8004)952", partial=True),
    "media_type": gs1_seed(b"(7241)80(8017)106141411234567897"),
    "coupon": gs1_seed(b"(8110)10614141654321350011000010211100093101231", partial=True),
    "paperless_coupon": gs1_seed(b"(8112)0106141416543210123456", partial=True),
    "excluded_pair": gs1_seed(b"(01)09501101530003(02)09501101530003"),
    "unknown_ai": gs1_seed(b"(04)123"),
    "missing_bracket": gs1_seed(b"(01)09501101530003(10AB"),
    "separator_typed": gs1_seed(b"(10)AB\x1d(21)12"),
    "latin1_bytes": gs1_seed("(10)café".encode("latin-1")),
    "long": gs1_seed(b"(400)ABCDEFGHIJKLMNOPQRSTUVWXYZ1234(403)ABCDEFGHIJKLMNO"),
}


def matrix_seed(symbology, data, input_kind=0, level=1, kanji=False, shape=0, version=0, mask=-1):
    """The 4-byte head that matrix_fuzz.cpp describes, then the data."""
    head = bytes([symbology | (input_kind << 2), level | (int(kanji) << 2) | (shape << 3), version, mask & 0xFF])
    return head + data


MATRIX_SEEDS = {
    "qr_digits": matrix_seed(0, b"01234567"),
    "qr_mixed_h": matrix_seed(0, b"abc1234567890123ABCDEFGH", level=3),
    "qr_utf8": matrix_seed(0, "Привет 東京".encode()),
    "qr_gs1": matrix_seed(0, b"0109501101530003\x1d10AB%12", input_kind=2),
    "qr_kanji_bytes": matrix_seed(0, b"\x93\xfa\x96\x7b", input_kind=1, kanji=True),
    "qr_japanese_text": matrix_seed(0, "注文 No.42 日本語のテキスト ｶﾀｶﾅ".encode()),
    "micro_kanji_text": matrix_seed(1, "点茗 12".encode(), level=0),
    "qr_fixed_small": matrix_seed(0, b"x" * 40, version=1, mask=3),
    "micro_m1": matrix_seed(1, b"12345", level=0),
    "micro_m4_q": matrix_seed(1, b"QUORVEL", level=2),
    "micro_letters_m1": matrix_seed(1, b"12A", version=1),
    "dm_text": matrix_seed(2, b"lower case words and UPPER 123", version=31),
    "dm_edifact": matrix_seed(2, b"A.B.C.D.E.F.G.H.I;J;K", version=31),
    "dm_x12": matrix_seed(2, b"ABC>DEF*GHI\rJKL", version=31),
    "dm_base256": matrix_seed(2, bytes(range(128, 256)), input_kind=1, version=31),
    "dm_gs1_rect": matrix_seed(2, b"0109501101530003\x1d10AB-12", input_kind=2, shape=1, version=31),
    "dm_fixed_24": matrix_seed(2, b"24x24", version=7),
    "dm_bad_size": matrix_seed(2, b"1", version=63, mask=20),
}


def digital_link_seed(uri, no_checks=False, partial=False, data_matrix=False):
    """The Digital Link target: one byte of options (bit 0: no content checks, bit 1: one
    symbol of several, bit 2: GS1 DataMatrix), then the URI."""
    return bytes([int(no_checks) | int(partial) << 1 | int(data_matrix) << 2]) + uri


DIGITAL_LINK_SEEDS = {
    "key_qualifier_attribute": digital_link_seed(b"https://id.gs1.org/01/09521234543213/10/ABC123?17=251231"),
    "prefix_all_qualifiers": digital_link_seed(b"https://example.com/shop/01/09521234543213/22/2A/10/ABC/21/12345",
                                               data_matrix=True),
    "other_sequence": digital_link_seed(b"http://example.com/01/09521234543213/235/XYZ"),
    "gln_extension": digital_link_seed(b"https://id.gs1.org/414/9521234543213/254/32a", partial=True),
    "percent_and_fragment": digital_link_seed(b"HTTPS://id.gs1.org/01/09521234543213/10/AB%2F1?linkType=gs1:pip#top"),
    "out_of_order": digital_link_seed(b"https://id.gs1.org/01/09521234543213/21/X/10/ABC"),
    "qualifier_in_query": digital_link_seed(b"https://id.gs1.org/01/09521234543213?10=ABC&17="),
    "bad_check_digit_unchecked": digital_link_seed(b"https://id.gs1.org/01/09521234543214", no_checks=True),
    "bad_percent": digital_link_seed(b"https://id.gs1.org/01/09521234543213/10/AB%4"),
    "no_key": digital_link_seed(b"https://example.com/products/42"),
    "no_host": digital_link_seed(b"https:///01/09521234543213"),
}


PICTURE_TYPES = TYPES[:-1]
UNITS = ["dots", "mm", "in", "mils", "pt", "modules", None]


def picture_seed(type_name, data, check=2, show=1, position=5, flags=0, xdim=None, height=None, font=None,
                 modul=2, height_dots=50, font_pixels=12, dpi=300, margin=10, quiet=-1, angle=0.0):
    """The 64-byte settings head that picture_fuzz.cpp describes, then the data. Sizes on
    paper are (unit, value) pairs; None leaves them to the dots given."""
    def unit(size):
        return UNITS.index(size[0]) if size else 6

    def value(size):
        return size[1] if size else 0.0

    head = struct.pack("<8B6i4d", PICTURE_TYPES.index(type_name), check, show, position, flags,
                       unit(xdim), unit(height), unit(font), modul, height_dots, font_pixels, dpi, margin,
                       quiet, value(xdim), value(height), value(font), angle)
    assert len(head) == 64
    return head + data


PICTURE_SEEDS = {
    "ean13_paper": picture_seed("CodeEAN13", b"400638133393", flags=4, xdim=("mm", 0.33)),
    "code128_turned": picture_seed("Code128", b"Hello, world", angle=30.0),
    "gs1_128_bearer": picture_seed("CodeGS1_128", b"(01)09521234543213(10)ABC", flags=4 | 64, xdim=("mils", 20.0)),
    "itf14_points": picture_seed("CodeITF14", b"1540014128876", flags=4, font=("pt", 8.0)),
    "qr_large_module": picture_seed("QrCode", b"https://example.com/" + b"x" * 40, modul=40),
    "data_matrix_bytes": picture_seed("DataMatrix", bytes(range(40)), flags=2),
    "code39_huge_text": picture_seed("Code39", b"ABC", font_pixels=65535),
    "upce_marks": picture_seed("CodeUPC_E0", b"0123456", flags=8 | 32, quiet=20),
    "literal_postnet_nan_angle": picture_seed("CodePostNet", b"12345", flags=1, angle=float("nan")),
    "codabar_no_margin": picture_seed("CodeCodabar", b"A123B", margin=0, height=("modules", 60.0)),
}


def write(target, seeds):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, content in seeds.items():
        (folder / name).write_bytes(content)


if __name__ == "__main__":
    write("engine_fuzz", ENGINE_SEEDS)
    write("sheet_text_fuzz", SHEET_SEEDS)
    write("batch_fuzz", BATCH_SEEDS)
    write("gs1_fuzz", GS1_SEEDS)
    write("matrix_fuzz", MATRIX_SEEDS)
    write("digital_link_fuzz", DIGITAL_LINK_SEEDS)
    write("picture_fuzz", PICTURE_SEEDS)
