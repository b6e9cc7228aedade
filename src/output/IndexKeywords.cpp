#include "IndexKeywords.h"

#include "TLeftTreeData.h"
#include "TextSearch.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

QStringList KeywordLevels(const QString& keyword)
{
    if (!keyword.contains(u'/'))
        return QStringList{keyword};
    QStringList levels;
    QString level;
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        if (keyword[i] != u'/') {
            level += keyword[i];
        } else if (i + 1 < keyword.size() && keyword[i + 1] == u'/') {
            level += u'/';
            ++i;
        } else {
            levels << level;
            level.clear();
        }
    }
    levels << level;
    return levels;
}

TUrlAnchor KeywordAnchor(const QString& level)
{
    TUrlAnchor parts = SplitUrlAnchor(level);
    if (parts.Page.isEmpty() || parts.Anchor.isEmpty())
        return {level, QString()};
    return parts;
}

std::vector<TIndexEntry> SortedIndexKeywords(const TContents::TItemList& items, Qt::CaseSensitivity caseSensitivity)
{
    // The C locale of a build server collates byte by byte, capitals first;
    // readers expect a dictionary order.
    const QLocale locale =
        QLocale().language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale();
    QCollator collator{locale};
    collator.setCaseSensitivity(caseSensitivity);
    // Topics share keywords: each distinct one is collated once.
    struct TDistinct {
        QString Keyword; // as the index shows it
        QCollatorSortKey SortKey;
        int Rank = 0;
    };
    std::vector<TDistinct> distinct;
    QHash<QString, int> numbers;
    std::vector<std::pair<int, const TContentsItem*>> found; // distinct number, topic; in tree order
    for (const auto& item : items) {
        if (item->Status != StatusLinked || !item->Accessible || TrimBlanks(item->Keywords).isEmpty())
            continue;
        const QStringList lines = QString(item->Keywords).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            QString key = TrimBlanks(line);
            if (key.isEmpty())
                continue;
            // A backslash sorts as a space would, and a space as "``|".
            key.replace(u' ', QLatin1String("``|")).replace(u'\\', u' ');
            const auto number = numbers.constFind(key);
            if (number != numbers.cend()) {
                found.emplace_back(*number, item.get());
                continue;
            }
            const int next = int(distinct.size());
            numbers.insert(key, next);
            QCollatorSortKey sortKey = collator.sortKey(key);
            distinct.push_back({key, std::move(sortKey), 0});
            found.emplace_back(next, item.get());
        }
    }
    // Keywords that collate alike share a rank; entries of one rank keep
    // tree order, as a stable sort by the keys would leave them.
    std::vector<int> order(distinct.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return distinct[size_t(a)].SortKey.compare(distinct[size_t(b)].SortKey) < 0; });
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && distinct[size_t(order[i - 1])].SortKey.compare(distinct[size_t(order[i])].SortKey) != 0)
            ++rank;
        distinct[size_t(order[i])].Rank = rank;
    }
    std::vector<size_t> starts(size_t(rank) + 2, 0);
    for (const auto& [number, item] : found)
        ++starts[size_t(distinct[size_t(number)].Rank) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    for (TDistinct& keyword : distinct)
        keyword.Keyword = QString(keyword.Keyword).replace(u' ', u'\\').replace(QLatin1String("``|"), QLatin1String(" "));
    std::vector<size_t> sorted(found.size()); // the entry at each place
    for (size_t i = 0; i < found.size(); ++i)
        sorted[starts[size_t(distinct[size_t(found[i].first)].Rank)]++] = i;
    std::vector<TIndexEntry> entries;
    entries.reserve(found.size());
    for (const size_t i : sorted) {
        const TDistinct& keyword = distinct[size_t(found[i].first)];
        entries.push_back({keyword.Keyword, found[i].second, keyword.SortKey});
    }
    return entries;
}
