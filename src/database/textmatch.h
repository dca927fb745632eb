#pragma once

#include <QString>

namespace qfx {

// The program's pattern comparison: '*' stands for any run of characters (also none);
// every other character of the pattern matches itself. Letter case is ignored, also for
// accented letters. A null text never matches.
bool PatternMatches(QStringView pattern, QStringView text);

// The same over UTF-8 bytes, as the engine hands them over.
bool PatternMatchesUtf8(const char* pattern, int patternLen, const char* text, int textLen);

// Compares two UTF-8 texts ignoring letter case (also for accented letters): the order of
// names in every list of the program.
int CompareNoCaseUtf8(const char* a, int aLen, const char* b, int bLen);

// The folded form of a text that two texts share when they differ only in letter case.
QString FoldCase(QStringView text);

} // namespace qfx
