#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CSV export opened in a spreadsheet: a drink named "=1+2" and an ingredient "@SUM(A1)"
# must show as text, never be computed. LibreOffice converts the exported DRINKS.CSV and
# INGREDNT.CSV headless to HTML, whose cells are then read. A plain "=1+2" in a CSV of the
# test's own is converted too, to show that the spreadsheet does compute what is not guarded.
# Exits 77 (a skip for ctest) with "SKIP: <why>" where LibreOffice is not installed.
set -u
bin=${1:?usage: csv_formulas.sh BIN_DIR}
cli=$bin/quaffix-cli

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

soffice=$(command -v soffice || command -v libreoffice) ||
    skip "LibreOffice is not installed (package libreoffice-calc-nogui)"
[ -x "$cli" ] || fail "$cli has not been built"

dir=$(mktemp -d /tmp/quaffix-csv.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$bin/DRINKS96.MDB" "$dir/db.mdb" || fail "no bundled database in $bin"
q() { "$cli" --db "$dir/db.mdb" "$@"; }

q export "$dir/one.qdx" Gimlet >/dev/null || fail "export of Gimlet failed"
sed -e 's/^Name:     Gimlet\(\r\?\)$/Name:     =1+2\1/' \
    -e 's/^Ing:      Lime Cordial\(\r\?\)$/Ing:      @SUM(A1)\1/' \
    "$dir/one.qdx" >"$dir/formula.qdx"
grep -q '^Name:     =1+2' "$dir/formula.qdx" || fail "the test file was not made"
q import "$dir/formula.qdx" >/dev/null || fail "import of the formula drink failed"
mkdir "$dir/out" && q export-csv "$dir/out" >/dev/null || fail "export-csv failed"
printf 'Name,Sum\nplain,=1+2\n' >"$dir/out/plain.csv"

convert() {
    (cd "$dir/out" && timeout 120 "$soffice" -env:UserInstallation="file://$dir/profile" \
        --headless --convert-to html "$1" --outdir "$dir/html" >/dev/null 2>&1) ||
        skip "LibreOffice could not convert $1 here"
    [ -s "$dir/html/${1%.*}.html" ] || skip "LibreOffice wrote no HTML for $1"
}
cells() { grep -o '<td[^>]*>[^<]*</td>' "$dir/html/$1.html" | sed -e 's/<[^>]*>//g'; }

convert plain.csv
cells plain | grep -qx '3' || fail "the spreadsheet did not compute the unguarded =1+2; the check shows nothing"

convert DRINKS.CSV
convert INGREDNT.CSV
cells DRINKS | grep -qx "'=1+2" || fail "the drink =1+2 is not shown as the text '=1+2"
cells INGREDNT | grep -qx "'@SUM(A1)" || fail "the ingredient @SUM(A1) is not shown as text"
echo "PASS: formula-like names stay text in the spreadsheet"
