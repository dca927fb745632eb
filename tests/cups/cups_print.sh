#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints through a real print queue: a cupsd of its own (in a temporary folder, on a local
# socket) with a cups-pdf queue whose default paper is Letter. Business cards and the
# condensed layout must come out on Letter pages with their text where the layouts put it.
# Exits 77 (a skip for ctest) with "SKIP: <why>" when the queue cannot be set up here.
set -u
bin=${1:?usage: cups_print.sh BIN_DIR}
cli=$bin/quaffix-cli

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x /usr/sbin/cupsd ] || skip "cupsd is not installed (package cups)"
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed (package printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -f "$ppd" ] || skip "the cups-pdf PPD is missing ($ppd)"
[ "$(id -u)" = 0 ] || skip "cupsd runs the cups-pdf backend only as root"
for tool in lpadmin lpstat pdfinfo pdftotext flock; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done
[ -x "$cli" ] || fail "$cli has not been built"

# Every run's queue writes into cups-pdf's one folder, under the same job title: two runs at a
# time (several build trees on one machine) would take each other's files. One at a time.
exec 9>/tmp/quaffix-cups-pdf.lock
flock -w 600 9 || skip "another run has held cups-pdf's folder for ten minutes"
dir=$(mktemp -d /tmp/quaffix-cups.XXXXXX)
chmod 755 "$dir"
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -z "${QFX_KEEP_CUPS:-}" ] && [ -s "$dir/made" ] && xargs -d '\n' rm -f <"$dir/made"
    [ -n "${QFX_KEEP_CUPS:-}" ] || rm -rf "$dir"
}
trap cleanup EXIT
mkdir -p "$dir"/{etc/ppd,spool,cache,state,log} "$dir/tmp"
chmod 1777 "$dir/tmp"
cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
DefaultAuthType None
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice No
FatalErrors none
CONF
# cups-pdf keeps its own settings (/etc/cups/cups-pdf.conf): where it writes the job owner's
# files is read from there.
owner=$(id -un)
home=$(getent passwd "$owner" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
out=${out:-'${HOME}/PDF'}
out=${out//'${HOME}'/$home}
out=${out//'${USER}'/$owner}
mkdir -p "$out" 2>/dev/null || skip "cups-pdf's folder $out cannot be made"
marker=$dir/marker
made=()

/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER=$dir/cups.sock
for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
lpstat -r 2>/dev/null | grep -q "is running" ||
    skip "cupsd could not be started: $(tail -n 3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"
lpadmin -p QuaffixPDF -E -v cups-pdf:/ -P "$ppd" -o PageSize=Letter 2>/dev/null ||
    skip "the cups-pdf queue could not be added"
lpadmin -d QuaffixPDF

# Prints a layout and gives the PDF the queue wrote.
printed() {
    local layout=$1
    shift
    touch "$marker"
    sleep 1 # a file written after the mark is newer
    "$cli" print "$layout" --printer QuaffixPDF "$@" >"$dir/log/cli.out" 2>&1 ||
        fail "quaffix-cli print $layout: $(cat "$dir/log/cli.out")"
    local pdf=
    for _ in $(seq 150); do
        if [ -z "$(lpstat -o 2>/dev/null)" ]; then
            pdf=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$marker" | head -n 1)
            [ -n "$pdf" ] && break
        fi
        sleep 0.2
    done
    [ -n "$pdf" ] || fail "the queue wrote no PDF for $layout into $out: $(grep -E '^E' "$dir/log/error_log" | tail -n 3)"
    echo "$pdf" >>"$dir/made"
    echo "$pdf"
}

# Every page is Letter.
letter() {
    local pdf=$1 what=$2
    local sizes
    sizes=$(pdfinfo -f 1 -l 99 "$pdf" | grep -E '^Page +[0-9]+ size' | sed 's/.*size: *//' | sort -u)
    [ -n "$sizes" ] || fail "$what: pdfinfo reads no page size"
    [ "$sizes" = "612 x 792 pts (letter)" ] || fail "$what: pages are $sizes, not Letter"
}

# The queue's PDF comes through PostScript, so its text cannot be read back as text: the
# page is drawn at 100 dpi and the ink is found instead. Gives the left and top edge, in
# inches, of the ink inside a box of the sheet (left top right bottom, inches).
ink() {
    local pdf=$1 box=$2
    pdftoppm -r 100 -gray -f 1 -l 1 "$pdf" "$dir/page" 2>/dev/null || return 1
    python3 - "$dir/page-1.pgm" $box <<'PY'
import sys
path, l, t, r, b = sys.argv[1], *map(float, sys.argv[2:6])
data = open(path, "rb").read()
# P5 header: magic, width, height, maxval, each separated by white space.
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    start = pos
    while not data[pos:pos + 1].isspace():
        pos += 1
    fields.append(data[start:pos])
pos += 1
w, h = int(fields[1]), int(fields[2])
pixels = data[pos:]
left = top = None
for y in range(int(t * 100), min(h, int(b * 100))):
    row = pixels[y * w:(y + 1) * w]
    for x in range(int(l * 100), min(w, int(r * 100))):
        if row[x] < 128:
            left = x if left is None else min(left, x)
            top = y if top is None else top
if left is None:
    print("none")
else:
    print(f"{left / 100:.3f} {top / 100:.3f}")
PY
}

# The ink in the box starts at x, y inches, within 0.06 in (y "-": any height).
starts() {
    local pdf=$1 box=$2 x=$3 y=$4 what=$5
    local got
    got=$(ink "$pdf" "$box") || fail "$what: the page cannot be drawn"
    [ "$got" != none ] || fail "$what: nothing is printed in ($box)"
    awk -v got="$got" -v x="$x" -v y="$y" 'BEGIN { split(got, g, " "); dx = g[1] - x; dy = g[2] - y;
        if (y == "-") dy = 0; exit !(dx > -0.06 && dx < 0.06 && dy > -0.06 && dy < 0.06) }' ||
        fail "$what: the text in ($box) starts at ($got) in, not ($x, $y)"
}

# Business cards: Abbey on the first card (0.85 in, 0.6 in), Alexander beside it (4.35 in);
# a capital's top stands about 0.03 in below its line's top.
pdf=$(printed business Abbey Alexander) || exit 1
letter "$pdf" "business cards"
starts "$pdf" "0.6 0.45 3.5 0.95" 0.85 0.63 "business cards, first card"
starts "$pdf" "4.2 0.45 7.0 0.95" 4.35 0.63 "business cards, second card"

# The condensed layout: portrait Letter, the first drink's name at the printable area's left
# edge (a quarter inch in).
pdf=$(printed condensed Abbey Alexander) || exit 1
letter "$pdf" "condensed"
starts "$pdf" "0.05 0.05 4.0 10.9" 0.25 - "condensed"
pdfinfo "$pdf" | grep -q '^Page size: *612 x 792' || fail "condensed: the page is not portrait Letter"

echo "PASS: business cards and the condensed layout on Letter through the queue QuaffixPDF"
