// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/textmatch.h"

#include <algorithm>

#include <QVarLengthArray>

namespace qfx {
namespace {

template <class Ch>
bool matchFolded(const Ch* p, qsizetype pn, const Ch* t, qsizetype tn)
{
    // Greedy match with backtracking to the last '*': linear in practice, O(n*m) at worst.
    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < tn) {
        if (pi < pn && p[pi] == Ch(u'*')) {
            starP = pi++;
            starT = ti;
        } else if (pi < pn && p[pi] == t[ti]) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == Ch(u'*'))
        ++pi;
    return pi == pn;
}

bool isAscii(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

QString FoldCase(QStringView text)
{
    return text.toString().toCaseFolded();
}

QString SortKey(QStringView text)
{
    if (text.isNull())
        return {};
    // Decompose first, so that a letter that decomposes into capitals ("\u216B") is
    // folded too; fold last.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString bare = QStringLiteral("");
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category cat = c.category();
        if (cat != QChar::Mark_NonSpacing && cat != QChar::Mark_SpacingCombining && cat != QChar::Mark_Enclosing)
            bare.append(c);
    }
    return bare.toCaseFolded();
}

QByteArray SortKeyUtf8(const char* text, int textLen)
{
    if (isAscii(text, textLen)) {
        QByteArray out(text, textLen);
        for (char& c : out)
            c = lowerAscii(c);
        return out;
    }
    return SortKey(QString::fromUtf8(text, textLen)).toUtf8();
}

bool PatternMatches(QStringView pattern, QStringView text)
{
    if (text.isNull())
        return false;
    const QByteArray p = pattern.toUtf8();
    const QByteArray t = text.toUtf8();
    return PatternMatchesUtf8(p.constData(), static_cast<int>(p.size()), t.constData(), static_cast<int>(t.size()));
}

bool PatternMatchesUtf8(const char* pattern, int patternLen, const char* text, int textLen)
{
    if (isAscii(pattern, patternLen) && isAscii(text, textLen)) {
        QVarLengthArray<char, 256> p(patternLen), t(textLen);
        for (int i = 0; i < patternLen; ++i)
            p[i] = lowerAscii(pattern[i]);
        for (int i = 0; i < textLen; ++i)
            t[i] = lowerAscii(text[i]);
        return matchFolded(p.constData(), patternLen, t.constData(), textLen);
    }
    // Both sides folded to their sort keys: letter case and accents are ignored alike.
    // The folded forms are UTF-8, whose characters never begin inside another one, so
    // that comparing bytes compares characters.
    const QByteArray p = SortKeyUtf8(pattern, patternLen);
    const QByteArray t = SortKeyUtf8(text, textLen);
    return matchFolded(p.constData(), p.size(), t.constData(), t.size());
}

int CompareNoCaseUtf8(const char* a, int aLen, const char* b, int bLen)
{
    const int n = aLen < bLen ? aLen : bLen;
    for (int i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) {
            const QString sa = QString::fromUtf8(a, aLen);
            const QString sb = QString::fromUtf8(b, bLen);
            return sa.compare(sb, Qt::CaseInsensitive);
        }
        const char la = lowerAscii(static_cast<char>(ca));
        const char lb = lowerAscii(static_cast<char>(cb));
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    // Equal prefix: a remaining non-ASCII tail still decides by the folded comparison.
    if (!isAscii(a + n, aLen - n) || !isAscii(b + n, bLen - n))
        return QString::fromUtf8(a, aLen).compare(QString::fromUtf8(b, bLen), Qt::CaseInsensitive);
    return aLen == bLen ? 0 : (aLen < bLen ? -1 : 1);
}

void SortNames(QStringList& names)
{
    // Each key is made once: a list of the main window's drinks can be 100,000 names long.
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString& n : names)
        keyed.append({SortKey(n), std::move(n)});
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

} // namespace qfx
