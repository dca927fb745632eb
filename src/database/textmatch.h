// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace qfx {

// The program's pattern comparison: '*' stands for any run of characters (also none);
// every other character of the pattern matches itself. Letter case and accents are
// ignored, as the sort keys ignore them ("creme" matches "Crème"). A null text never
// matches.
bool PatternMatches(QStringView pattern, QStringView text);

// The same over UTF-8 bytes, as the engine hands them over.
bool PatternMatchesUtf8(const char* pattern, int patternLen, const char* text, int textLen);

// Compares two UTF-8 texts ignoring letter case (also for accented letters): the order of
// names in every list of the program.
int CompareNoCaseUtf8(const char* a, int aLen, const char* b, int bLen);

// The folded form of a text that two texts share when they differ only in letter case.
QString FoldCase(QStringView text);

// The sort key of a name: the text decomposed (compatibility decomposition), without its
// combining marks, case-folded. Names are listed in the order of their keys, compared
// byte by byte (the engine's built-in BINARY order), so that an accented letter sorts with
// its base letter ("Eagle", "Éclair", "Eclipse") and letter case does not matter. A null
// text gives a null key.
QString SortKey(QStringView text);
QByteArray SortKeyUtf8(const char* text, int textLen);

// Sorts names as the program lists them: by sort key, names of equal key by their text.
void SortNames(QStringList& names);

} // namespace qfx
