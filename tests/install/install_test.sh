#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary root (DESTDIR), makes the shipped files read-only and
# runs the installed programs with a fresh HOME: the database must be copied to the user's
# data folder, quaffix-cli and the window must use that copy, and --db must still override.
# The desktop entry, the file type and the software-centre file are validated by the
# freedesktop tools where they are installed.
set -u
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
share=$root/usr/share/quaffix
for f in usr/bin/quaffix usr/bin/quaffix-cli usr/share/quaffix/DRINKS96.MDB usr/share/quaffix/quafx50u.hlp \
         usr/share/applications/org.quaffix.Quaffix.desktop usr/share/icons/hicolor/scalable/apps/quaffix.svg \
         usr/share/mime/packages/quaffix.xml usr/share/metainfo/org.quaffix.Quaffix.metainfo.xml \
         usr/share/icons/hicolor/scalable/mimetypes/application-x-quaffix-exchange.svg \
         usr/share/man/man1/quaffix.1.gz usr/share/man/man1/quaffix-cli.1.gz \
         usr/share/bash-completion/completions/quaffix-cli; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
chmod -R a-w "$share"
bundled_sum=$(md5sum <"$share/DRINKS96.MDB")

export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
user_db=$HOME/.local/share/Quaffix/DRINKS96.MDB
cli=$root/usr/bin/quaffix-cli

# First use: copied, writable, and read from the copy.
"$cli" categories list >"$work/categories.txt" 2>"$work/err.txt" || { cat "$work/err.txt"; fail "installed quaffix-cli categories"; }
[ -s "$work/categories.txt" ] || fail "quaffix-cli listed no categories"
[ -f "$user_db" ] || fail "database not copied to $user_db"
[ -w "$user_db" ] || fail "the user's copy of the database is read-only"

# A change goes to the user's copy and stays there; the shipped database is untouched.
"$cli" categories add "Install Test Category" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt"; fail "quaffix-cli categories --add"; }
"$cli" categories list | grep -q "Install Test Category" || fail "the user's copy was not used again (copied twice?)"
[ "$(md5sum <"$share/DRINKS96.MDB")" = "$bundled_sum" ] || fail "the shipped database was changed"

# --db still names the file; nothing is copied for it.
rm -rf "$HOME/.local"
"$cli" --db "$share/DRINKS96.MDB" categories list >/dev/null 2>&1 || fail "--db with the shipped database"
[ -e "$user_db" ] && fail "--db still copied the database"

# The window, offscreen, starts on the user's copy and shows a drink: the same program built
# to leave once its first drink is shown, put beside the installed one.
cp "$build/bench/quaffix-startbench" "$root/usr/bin/" || fail "no quaffix-startbench in $build/bench"
out=$(QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/quaffix-startbench" 2>"$work/err.txt")
echo "$out" | grep -q "first drink shown" || { cat "$work/err.txt"; fail "installed window did not show a drink: $out"; }
[ -f "$user_db" ] || fail "the window did not copy the database"

# The shipped program holds no test double and no fuzz entry.
if command -v nm >/dev/null; then
  nm -C "$build/bin/quaffix" | grep -i -E 'recording|fuzz' && fail "test code in the shipped program"
else echo "SKIP: nm not installed"; fi

# Without a bundled database: the start-up message, and no empty file left behind.
rm -rf "$HOME/.local"
chmod u+w "$share"; mv "$share/DRINKS96.MDB" "$work/"; chmod a-w "$share"
"$cli" categories list >/dev/null 2>"$work/err.txt" && fail "quaffix-cli worked without any database"
grep -q "DRINKS96.MDB' was not found" "$work/err.txt" || fail "no start-up message for the missing database: $(cat "$work/err.txt")"
[ -e "$user_db" ] && fail "an empty database was left in the user's data folder"

# Validation by the freedesktop tools, where present.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.quaffix.Quaffix.desktop" || fail "desktop-file-validate"
else echo "SKIP: desktop-file-validate not installed"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.quaffix.Quaffix.metainfo.xml" || fail "appstreamcli validate"
else echo "SKIP: appstreamcli not installed"; fi
if command -v update-mime-database >/dev/null; then
  mime=$work/mime
  mkdir -p "$mime/packages" && cp "$root/usr/share/mime/packages/quaffix.xml" "$mime/packages/"
  XDG_DATA_DIRS=$work update-mime-database "$mime" 2>"$work/mime.txt" || fail "update-mime-database"
  [ -s "$work/mime.txt" ] && { cat "$work/mime.txt"; fail "update-mime-database complained"; }
  grep -q "application/x-quaffix-exchange:\*.qdx" "$mime/globs" || fail "no *.qdx glob"
  grep -q "application/x-quaffix-exchange:\*.QDX" "$mime/globs" || fail "no *.QDX glob"
  grep -q "application/x-quaffix-exchange" "$mime/magic" || fail "no magic rule for the Drink Exchange header"
else echo "SKIP: update-mime-database not installed"; fi

# The manual page lists every command of the usage text; the completion completes them.
commands=$("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "no commands in quaffix-cli --help"
manual=$(zcat "$root/usr/share/man/man1/quaffix-cli.1.gz")
for c in $commands; do
  word=$(printf '%s' "$c" | sed 's/-/\\-/g')
  printf '%s\n' "$manual" | grep -qF -- "\\fB${word}\\fR" || fail "the manual page lacks the command $c"
done
completed=$(bash -c 'source "$1"; COMP_WORDS=(quaffix-cli sea); COMP_CWORD=1; _quaffix_cli; echo "${COMPREPLY[*]}"' _ \
  "$root/usr/share/bash-completion/completions/quaffix-cli")
[ "$completed" = "search" ] || fail "completion of 'quaffix-cli sea' gave '$completed'"
"$root/usr/bin/quaffix" --version | grep -q "^quaffix 5.0" || fail "quaffix --version"
"$root/usr/bin/quaffix" --help | grep -q "^usage: quaffix" || fail "quaffix --help"
"$cli" --version | grep -q "^quaffix-cli 5.0" || fail "quaffix-cli --version"

[ "$failures" -eq 0 ] && echo "install test passed"
exit "$failures"
