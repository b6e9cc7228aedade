#include "IndexKeywords.h"

#include "StringViewMap.h"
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
    TStringViewMap<int> numbers;       // by the key as it sorts
    TStringViewMap<int> numbersByLine; // by the line as the topic has it
    std::vector<std::pair<int, const TContentsItem*>> found; // distinct number, topic; in tree order
    found.reserve(items.size() * 2);
    numbersByLine.reserve(items.size());
    numbers.reserve(items.size());
    for (const auto& item : items) {
        if (item->Status != StatusLinked || !item->Accessible || TrimBlanksView(item->Keywords).isEmpty())
            continue;
        // One keyword a line; the lines are views of the topic's text.
        const QStringView all(item->Keywords);
        qsizetype start = 0;
        for (qsizetype i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != u'\r' && all[i] != u'\n')
                continue;
            const QStringView line = TrimBlanksView(all.sliced(start, i - start));
            start = i + 1;
            if (line.isEmpty())
                continue;
            const auto known = numbersByLine.find(line);
            if (known != numbersByLine.end()) {
                found.emplace_back(known->second, item.get());
                continue;
            }
            // A backslash sorts as a space would, and a space as "``|".
            QString key = line.toString();
            if (line.contains(u' ') || line.contains(u'\\'))
                key.replace(u' ', QLatin1String("``|")).replace(u'\\', u' ');
            const auto [place, added] = numbers.try_emplace(key, int(distinct.size()));
            if (added) {
                QCollatorSortKey sortKey = collator.sortKey(key);
                distinct.push_back({key, std::move(sortKey), 0});
            }
            const int number = place->second;
            // A view of the topic's own text, which outlives the map.
            numbersByLine.emplace(QString::fromRawData(line.constData(), line.size()), number);
            found.emplace_back(number, item.get());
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
        if (keyword.Keyword.contains(u' ') || keyword.Keyword.contains(u'`'))
            keyword.Keyword = QString(keyword.Keyword).replace(u' ', u'\\').replace(QLatin1String("``|"), QLatin1String(" "));
    std::vector<size_t> sorted(found.size()); // the entry at each place
    for (size_t i = 0; i < found.size(); ++i)
        sorted[starts[size_t(distinct[size_t(found[i].first)].Rank)]++] = i;
    std::vector<TIndexEntry> entries;
    entries.reserve(found.size());
    for (const size_t i : sorted) {
        const TDistinct& keyword = distinct[size_t(found[i].first)];
        entries.push_back({keyword.Keyword, found[i].second, found[i].first});
    }
    return entries;
}
