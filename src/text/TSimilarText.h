#pragma once

#include <QHash>
#include <QString>
#include <vector>

// A text block prepared once for many similarity tests: lower-cased, and
// with the positions of each of its characters, so that a test never scans
// for the next matching character. IsSimilarText asks IsSimilar.
class TSimilarText {
public:
    TSimilarText() = default;
    explicit TSimilarText(const QString& text);
    // From text already lower-cased with ToLowerSameLength.
    static TSimilarText FromLower(QString lower);

    const QString& Lower() const { return m_lower; }
    qsizetype Size() const { return m_lower.size(); }

    // Whether the two texts are the same title or navigation text with small
    // changes. Builds the longer text's position index on first use, so one
    // text is not tested from two threads at once.
    static bool IsSimilar(const TSimilarText& a, const TSimilarText& b);
    // Lengths that can never be similar unless the texts are equal.
    static bool LengthsExclude(qsizetype a, qsizetype b);
    // Builds the position index now, so that IsSimilar only reads this text
    // and may then use it on several threads.
    void Prepare() const { Index(); }

private:
    // The first position after `k` that holds `c`, -1 when none.
    qsizetype NextOf(char16_t c, qsizetype k) const;
    void Index() const;

    QString m_lower;
    // Positions grouped by character, each group ascending.
    mutable std::vector<int> m_positions;
    // The range of each character in m_positions: ASCII in a table, the
    // rest by hash.
    mutable std::vector<std::pair<int, int>> m_asciiRanges;
    mutable QHash<char16_t, std::pair<int, int>> m_ranges;
    mutable bool m_indexed = false;
};
