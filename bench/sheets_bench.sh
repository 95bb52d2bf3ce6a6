#!/usr/bin/env bash
# Sheets of labels: COUNT EAN-13 labels with two lines of text on Avery 5160, from one CSV,
# timed with their peak memory and PDF size; then ten times as many, for the memory's
# growth. Usage: bench/sheets_bench.sh [QUORVEL_CLI] [COUNT]
set -euo pipefail
cli=${1:-build-release/cli/quorvel-cli}
count=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in "$count" $((count * 10)); do
  python3 -c "
import sys
print('ean,name,price')
for i in range($n):
    print(f'{400000000000 + i * 13:012d},Product {i},{i % 100}.99 EUR')
" >"$work/list.csv"
  /usr/bin/time -f "$n labels: %e s wall, %U s user, %M KB peak" \
    "$cli" -q -t ean13 --sheet "Avery 5160" --csv "$work/list.csv" --text-column name,price -o "$work/sheets.pdf"
  echo "$n labels: $(stat -c %s "$work/sheets.pdf") bytes of PDF"
done
