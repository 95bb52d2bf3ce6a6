#!/usr/bin/env bash
# Sheets of labels against glabels: COUNT EAN-13 labels with two lines of text (name and
# price) on Avery 5160, from one CSV, made by quorvel-cli and by glabels-3-batch from a
# glabels document that merges the same CSV (written below: the symbol over the two lines,
# Liberation Sans 8 pt). Each program's wall time, peak memory (GNU time) and PDF size,
# side by side; then quorvel-cli with ten times as many labels, for the growth of its
# memory. glabels-3-batch is skipped where it is not installed (package glabels).
#
#   bench/sheets_bench.sh [QUORVEL_CLI] [COUNT]
set -euo pipefail
cli=${1:-build-release/cli/quorvel-cli}
count=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

list() {  # list COUNT FILE: the CSV, twelve digits of EAN-13 per line (the check digit added)
  python3 -c "
print('ean,name,price')
for i in range($1):
    print(f'{400000000000 + i * 13:012d},Product {i},{i % 100}.99 EUR')
" >"$2"
}

# Runs a command under GNU time; prints 'NAME  SECONDS s  CPU s of processor  PEAK KB  BYTES bytes'.
# The processor time (user + system) is the fair figure where other work shares the machine:
# the wall time then depends on the share the scheduler gives each program.
measure() {
  local name=$1 pdf=$2
  shift 2
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  read -r seconds user system peak <"$work/time"
  printf '%-28s %8.2f s  %8.2f s of processor  %9d KB peak  %11d bytes of PDF\n' \
    "$name" "$seconds" "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$peak" "$(stat -c %s "$pdf")"
}

glabels_document() {  # glabels_document CSV FILE
  # Every object's transform given: glabels reads a missing one as all zeros.
  local unit='a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"'
  cat >"$2" <<EOF
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="5160" size="US-Letter" description="Address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in" x_waste="0in" y_waste="0in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-barcode x="0.4in" y="0.06in" w="1.8in" h="0.6in" backend="gnu-barcode" style="EAN-13" text="True" checksum="True" field="ean" color="0x000000ff" $unit/>
    <Object-text x="0.1in" y="0.68in" w="2.425in" h="0.13in" justify="Center" valign="Top" auto_shrink="False" $unit>
      <Span font_family="Liberation Sans" font_size="8" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-text x="0.1in" y="0.81in" w="2.425in" h="0.13in" justify="Center" valign="Top" auto_shrink="False" $unit>
      <Span font_family="Liberation Sans" font_size="8" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="price"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="$1"/>
</Glabels-document>
EOF
}

echo "$count EAN-13 labels, two lines of text each, Avery 5160 ($(( (count + 29) / 30 )) pages):"
list "$count" "$work/list.csv"
measure quorvel-cli "$work/quorvel.pdf" \
  "$cli" -q -t ean13 --sheet "Avery 5160" --csv "$work/list.csv" --text-column name,price -o "$work/quorvel.pdf"
if command -v glabels-3-batch >/dev/null 2>&1; then
  glabels_document "$work/list.csv" "$work/labels.glabels"
  measure glabels-3-batch "$work/glabels.pdf" glabels-3-batch -o "$work/glabels.pdf" "$work/labels.glabels"
else
  echo "glabels-3-batch is not installed (package glabels): no comparison"
fi

more=$((count * 10))
echo "$more labels, for the memory's growth:"
list "$more" "$work/list.csv"
measure quorvel-cli "$work/quorvel.pdf" \
  "$cli" -q -t ean13 --sheet "Avery 5160" --csv "$work/list.csv" --text-column name,price -o "$work/quorvel.pdf"
