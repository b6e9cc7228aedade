/*
 * Decides whether two short texts are near-copies. The shorter lower-cased text is walked against
 * the longer one, and only runs of at least three matched characters are counted. The texts are
 * similar when those runs cover more than 80% of the shorter text. Index builds, once for each
 * text, the positions of every character in order, so that NextOf can jump to the next occurrence
 * with a binary search.
 */
#include "TSimilarText.h"

#include "TextSearch.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Texts under five units, or lengths more than 50 apart, are not compared.
constexpr qsizetype ShortestCompared = 5;
constexpr qsizetype LongestDifference = 50;
constexpr qsizetype ShortestRun = 3;
constexpr double SimilarShare = 0.8;
constexpr char16_t AsciiCount = 128;

bool Exceeds(qsizetype total, qsizetype length)
{
    // A total of 9 over 10 gives 0.9 and is similar; 8 over 10 gives exactly 0.8 and is not.
    return double(total) / double(length) > SimilarShare;
}

} // namespace

TSimilarText::TSimilarText(const QString& text)
    : m_lower(ToLowerSameLength(text))
{
}

TSimilarText TSimilarText::FromLower(QString lower)
{
    TSimilarText text;
    text.m_lower = std::move(lower);
    return text;
}

bool TSimilarText::LengthsExclude(qsizetype a, qsizetype b)
{
    return a < ShortestCompared || b < ShortestCompared || std::abs(a - b) > LongestDifference;
}

void TSimilarText::Index() const
{
    if (m_indexed)
        return;
    const qsizetype m = m_lower.size();
    const QChar* data = m_lower.constData();
    // Count each character, give it a range, then fill the ranges in order.
    QHash<char16_t, int> counts;
    for (qsizetype k = 0; k < m; ++k)
        ++counts[data[k].unicode()];
    m_ranges.reserve(counts.size());
    int next = 0;
    // A counting sort: each character's range starts at the running sum of the counts before it,
    // and its second member is used as a fill cursor.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        m_ranges.insert(it.key(), {next, next});
        next += it.value();
    }
    m_positions.resize(size_t(m));
    for (qsizetype k = 0; k < m; ++k) {
        auto& range = m_ranges[data[k].unicode()];
        // Once filled, the cursor stands at the group's end, so each pair is [begin, end). For
        // "abca" taken in the order a, b, c, the positions become 0 3 1 2 and the ranges a[0,2],
        // b[2,3], c[3,4].
        m_positions[size_t(range.second++)] = int(k);
    }
    // An absent ASCII character keeps {0,0}, an empty range, so NextOf finds nothing for it.
    m_asciiRanges.assign(AsciiCount, {0, 0});
    for (auto it = m_ranges.cbegin(); it != m_ranges.cend(); ++it) {
        if (it.key() < AsciiCount)
            m_asciiRanges[it.key()] = it.value();
    }
    m_indexed = true;
}

qsizetype TSimilarText::NextOf(char16_t c, qsizetype k) const
{
    std::pair<int, int> range;
    if (c < AsciiCount) {
        range = m_asciiRanges[c];
    } else {
        const auto found = m_ranges.constFind(c);
        if (found == m_ranges.constEnd())
            return -1;
        range = found.value();
    }
    const auto begin = m_positions.cbegin() + range.first;
    const auto end = m_positions.cbegin() + range.second;
    // upper_bound gives the first position strictly after k.
    const auto it = std::upper_bound(begin, end, int(k));
    return it == end ? -1 : *it;
}

bool TSimilarText::IsSimilar(const TSimilarText& a, const TSimilarText& b)
{
    const qsizetype na = a.Size();
    const qsizetype nb = b.Size();
    if (na == nb && a.m_lower == b.m_lower)
        return true;
    if (LengthsExclude(na, nb))
        return false;
    const TSimilarText& shorter = na <= nb ? a : b;
    const TSimilarText& longer = na <= nb ? b : a;
    const QString& s = shorter.m_lower;
    const QString& t = longer.m_lower;
    const qsizetype n = s.size();
    const qsizetype m = t.size();
    longer.Index();

    // The walk: a character of s matched at the next
    // position of t that holds it, or given up, t then resumed after the
    // last match. It stops once even matching every remaining character
    // of s could not make the texts similar.
    qsizetype p = 0;
    qsizetype k = 0;
    // resume is where t restarts after a given-up character, run is the current chain of matches,
    // and total is the sum of the runs that count.
    qsizetype resume = -1;
    qsizetype run = 0;
    qsizetype total = 0;
    while (p < n) {
        if (k < m && s[p] == t[k]) {
            ++run;
            ++p;
            resume = k + 1;
            if (p >= n)
                break;
            ++k;
            // When t runs out, the next character of s is dropped, and the walk then falls to the
            // mismatch branch below.
            if (k >= m) {
                ++p;
                k = resume;
            }
            continue;
        }
        // A run shorter than three adds nothing.
        if (run >= ShortestRun)
            total += run;
        run = 0;
        const qsizetype next = k + 1 < m ? longer.NextOf(s[p].unicode(), k) : -1;
        if (next >= 0) {
            k = next;
        } else {
            ++p;
            k = resume < 0 ? 0 : resume;
            // Gives up early: with total 0 at p = 3 of n = 10, even seven more matches give 0.7.
            if (!Exceeds(total + std::max<qsizetype>(n - p, 0), n))
                return false;
        }
    }
    if (run >= ShortestRun)
        total += run;
    return Exceeds(total, n);
}
