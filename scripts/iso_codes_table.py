#!/usr/bin/env python3
"""Writes the engine's country and currency code table from Debian's iso-codes package,
at build time:

    iso_codes_table.py OUTPUT [--json-dir /usr/share/iso-codes/json]

ISO 3166-1 numeric and alpha-2 country codes and ISO 4217 numeric currency codes, each a
sorted constexpr array of std::string_view, for the GS1 content checks iso3166,
iso3166999, iso3166alpha2 and iso4217. Standard library only.
"""
import argparse
import json
import pathlib
import sys


def codes(entries, key, length, digits):
    found = sorted({entry[key] for entry in entries if key in entry})
    for code in found:
        if len(code) != length or code.isdigit() != digits:
            raise ValueError(f"unexpected {key} code {code!r}")
    return found


def array(name, values, comment):
    body = ",\n".join("    " + ", ".join(f'"{v}"' for v in values[i:i + 12])
                      for i in range(0, len(values), 12))
    return (f"// {comment}\n"
            f"inline constexpr std::array<std::string_view, {len(values)}> {name}{{{{\n"
            f"{body},\n}}}};\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("--json-dir", type=pathlib.Path,
                        default=pathlib.Path("/usr/share/iso-codes/json"))
    args = parser.parse_args()
    countries = json.loads((args.json_dir / "iso_3166-1.json").read_text(encoding="utf-8"))["3166-1"]
    currencies = json.loads((args.json_dir / "iso_4217.json").read_text(encoding="utf-8"))["4217"]
    text = (
        "// Generated at build time by scripts/iso_codes_table.py from Debian's iso-codes\n"
        f"// package ({args.json_dir}; its data is under the LGPL 2.1 or later); do not edit.\n\n"
        + array("IsoCountryNumeric", codes(countries, "numeric", 3, True),
                "ISO 3166-1 numeric country codes") + "\n"
        + array("IsoCountryAlpha2", codes(countries, "alpha_2", 2, False),
                "ISO 3166-1 alpha-2 country codes") + "\n"
        + array("IsoCurrencyNumeric", codes(currencies, "numeric", 3, True),
                "ISO 4217 numeric currency codes"))
    # Written only when it changes, so that the engine is not rebuilt for nothing.
    if not args.output.is_file() or args.output.read_text(encoding="utf-8") != text:
        args.output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
