#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the SQLite C API is used in src/ outside src/database: the rest of the program
# reads and writes through the engine layer (database/engine.h) alone. Usage:
#   no_raw_sqlite.sh <source dir>
set -u
root=${1:?usage: no_raw_sqlite.sh <source dir>}
if [ ! -d "$root/src/database" ]; then
    echo "no src/database under '$root'" >&2
    exit 2
fi
hits=$(cd "$root" && grep -rnIE 'sqlite3_|<sqlite3\.h>' src | grep -v '^src/database/')
if [ -n "$hits" ]; then
    echo "The SQLite C API is used outside src/database:"
    echo "$hits"
    exit 1
fi
echo "no SQLite C API outside src/database"
