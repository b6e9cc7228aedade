/*
 * Builds the binary keyword index. Links are sorted by key, and each becomes an entry made of its
 * head, a 1, and its position. The entries are packed into listing blocks chained to their
 * neighbours, and index levels are stacked above them until a single block holds the top level.
 * The tree header, the map of each listing block's first entry and the property table are returned
 * with the blocks. ChmLinksOfIndex turns sitemap index entries into these links, joining nested
 * keywords to their parents' keys.
 */
#include "ChmKeywordLinks.h"

#include "ChmBytes.h"
#include "ChmSitemap.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr quint16 TreeSignature = 0x293B; // ";)"
constexpr quint16 TreeFlags = 2;
// Marks an absent previous, next or top block.
constexpr quint32 NoBlock = 0xFFFFFFFF;
constexpr quint16 SeeAlsoFlag = 2;
// Each entry's position in the sequence, counted in these steps.
constexpr quint32 EntryStep = 13;
// Free-space word, count word, then the previous and next block numbers.
constexpr int ListingHeaderSize = 12;
// Free-space word, count word and one NoBlock dword.
constexpr int IndexHeaderSize = 8;
constexpr int PropertySize = 32;
constexpr quint32 PropertyVersion = 2;

// Writes UTF-16 code units little-endian, then a zero word, so "ab" takes 6 bytes.
void PutText(QByteArray& out, const QString& text)
{
    for (const QChar c : text)
        PutWord(out, c.unicode());
    PutWord(out, 0);
}

// An entry up to its topics or "see also" text.
QByteArray EntryHead(const TChmKeywordLink& link, qsizetype topics)
{
    // Writes the key, flags, depth, LastLevelStart, a zero, then a count and that many topics, or
    // the count 1 and the see-also text. Key "ab" with 2 topics takes 6+2+2+4+4+4+8 = 30 bytes.
    QByteArray out;
    PutText(out, link.Key);
    PutWord(out, link.SeeAlso.isEmpty() ? 0 : SeeAlsoFlag);
    PutWord(out, link.Depth);
    PutDword(out, link.LastLevelStart);
    PutDword(out, 0);
    if (link.SeeAlso.isEmpty()) {
        PutDword(out, quint32(topics));
        for (qsizetype n = 0; n < topics; ++n)
            PutDword(out, link.Topics[n]);
    } else {
        PutDword(out, 1);
        PutText(out, link.SeeAlso);
    }
    return out;
}

struct TBlock {
    QByteArray Entries;
    quint16 Count = 0;
    QByteArray FirstHead; // the first entry's head, which the level above repeats
    // The index in the entry sequence of the block's first entry.
    quint32 FirstEntry = 0;
};

// Blocks filled in order with entries that each fit whole.
QList<TBlock> FillBlocks(const QList<QByteArray>& entries, const QList<QByteArray>& heads, int headerSize)
{
    QList<TBlock> blocks;
    for (qsizetype n = 0; n < entries.size(); ++n) {
        // An entry that does not fit whole starts the next block, so entries never span blocks.
        if (blocks.isEmpty() || headerSize + blocks.back().Entries.size() + entries[n].size() > ChmLinkBlockSize) {
            blocks.append(TBlock());
            blocks.back().FirstHead = heads[n];
            blocks.back().FirstEntry = quint32(n);
        }
        blocks.back().Entries += entries[n];
        ++blocks.back().Count;
    }
    return blocks;
}

QByteArray BlockBytes(const QByteArray& header, const TBlock& block)
{
    QByteArray out = header + block.Entries;
    out.append(ChmLinkBlockSize - out.size(), '\0');
    return out;
}

QByteArray BlockHeader(const TBlock& block, int headerSize)
{
    QByteArray header;
    // The first word is the free space left after the header and the entries.
    PutWord(header, quint16(ChmLinkBlockSize - headerSize - block.Entries.size()));
    PutWord(header, block.Count);
    return header;
}

} // namespace

TChmLinkTables ChmKeywordLinks(QList<TChmKeywordLink> links, quint32 codePage, quint32 languageId,
                               QStringList* warnings)
{
    // The sort is stable, so keys that are equal ignoring case keep their input order.
    std::stable_sort(links.begin(), links.end(), [](const TChmKeywordLink& a, const TChmKeywordLink& b) {
        return a.Key.compare(b.Key, Qt::CaseInsensitive) < 0;
    });

    // An entry: its head, then its place in the sequence; a head in the
    // index blocks is followed by the block below instead.
    constexpr int ChildSize = 4;
    // An index entry must fit an index block with at least one other.
    const qsizetype largestHead = (ChmLinkBlockSize - IndexHeaderSize) / 2 - ChildSize;
    QList<QByteArray> entries;
    QList<QByteArray> heads;
    for (qsizetype n = 0; n < links.size(); ++n) {
        const TChmKeywordLink& link = links[n];
        qsizetype topics = link.Topics.size();
        QByteArray head = EntryHead(link, topics);
        if (head.size() > largestHead) {
            const qsizetype excess = head.size() - largestHead;
            // Drops enough 4-byte topics to cover the excess, rounding up: 10 bytes over drops 3
            // topics. A see-also entry does not shrink this way, so it is left out.
            topics = qMax<qsizetype>(0, topics - (excess + 3) / 4);
            head = EntryHead(link, topics);
            if (head.size() > largestHead) {
                if (warnings)
                    warnings->append(QStringLiteral("the keyword \"%1\" is too long for the binary index; it was "
                                                    "left out.")
                                         .arg(link.Key.left(80)));
                continue;
            }
            if (warnings)
                warnings->append(QStringLiteral("the keyword \"%1\" names %2 pages; the binary index keeps the "
                                                "first %3.")
                                     .arg(link.Key)
                                     .arg(link.Topics.size())
                                     .arg(topics));
        }
        QByteArray entry = head;
        PutDword(entry, 1);
        // The position is counted among the kept entries only, so the third kept entry gets 2 × 13
        // = 26.
        PutDword(entry, quint32(entries.size()) * EntryStep);
        entries.append(entry);
        heads.append(head);
    }

    QByteArray blocks;
    QList<TBlock> level = FillBlocks(entries, heads, ListingHeaderSize);
    // An empty index still gets one empty listing block.
    if (level.isEmpty())
        level.append(TBlock());
    const quint32 listingBlocks = quint32(level.size());
    TChmLinkTables tables;
    // The map starts with the count of listing blocks, capped at 0xFFFF. Then each block adds its
    // first entry's index and its block number.
    PutWord(tables.Map, quint16(qMin<quint32>(listingBlocks, 0xFFFF)));
    for (quint32 n = 0; n < listingBlocks; ++n) {
        QByteArray header = BlockHeader(level[n], ListingHeaderSize);
        // The first block has no previous block and the last has no next.
        PutDword(header, n == 0 ? NoBlock : n - 1);
        PutDword(header, n + 1 == listingBlocks ? NoBlock : n + 1);
        blocks += BlockBytes(header, level[n]);
        PutDword(tables.Map, level[n].FirstEntry);
        PutWord(tables.Map, quint16(n));
    }

    // Index levels until one block holds them all; each names its children.
    quint32 firstOfLevel = 0;
    quint16 depth = 1;
    quint32 blockCount = listingBlocks;
    // Blocks are numbered in write order: listing blocks first, then each index level. Each index
    // entry is the first head of a block below plus that block's number. For example, 5 listing
    // blocks (0 to 4) fit one index block numbered 5, which gives depth 2 and 6 blocks.
    while (level.size() > 1) {
        QList<QByteArray> indexEntries;
        QList<QByteArray> indexHeads;
        for (qsizetype n = 0; n < level.size(); ++n) {
            QByteArray entry = level[n].FirstHead;
            PutDword(entry, firstOfLevel + quint32(n));
            indexEntries.append(entry);
            indexHeads.append(level[n].FirstHead);
        }
        firstOfLevel = blockCount;
        level = FillBlocks(indexEntries, indexHeads, IndexHeaderSize);
        for (const TBlock& block : level) {
            QByteArray header = BlockHeader(block, IndexHeaderSize);
            PutDword(header, NoBlock);
            blocks += BlockBytes(header, block);
        }
        blockCount += quint32(level.size());
        ++depth;
    }

    QByteArray& tree = tables.BTree;
    PutWord(tree, TreeSignature);
    PutWord(tree, TreeFlags);
    PutWord(tree, ChmLinkBlockSize);
    QByteArray format("X44");
    // Pads the format text to 16 bytes.
    format.append(16 - format.size(), '\0');
    tree += format;
    PutDword(tree, 0);
    PutDword(tree, listingBlocks - 1);
    // The top block is the last one written, or NoBlock when the listing level is the only level.
    PutDword(tree, depth > 1 ? blockCount - 1 : NoBlock);
    PutDword(tree, NoBlock);
    PutDword(tree, blockCount);
    PutWord(tree, depth);
    PutDword(tree, quint32(entries.size()));
    PutDword(tree, codePage);
    PutDword(tree, languageId);
    PutDword(tree, 0); // a help file, not a merged index
    for (int n = 0; n < 4; ++n)
        PutDword(tree, 0);
    // Block n starts right after this header, at n × ChmLinkBlockSize.
    tree += blocks;

    PutDword(tables.Property, PropertyVersion);
    tables.Property.append(PropertySize - tables.Property.size(), '\0');
    return tables;
}

QList<TChmKeywordLink> ChmLinksOfIndex(const QList<TChmIndexEntry>& entries,
                                       const std::function<qint64(const QByteArray&)>& topicOf,
                                       QList<QByteArray>* unresolved)
{
    QList<TChmKeywordLink> links;
    QStringList parents; // the key at each level above
    for (const TChmIndexEntry& entry : entries) {
        // Depth is clamped to the known parents, so an entry that skips levels goes one level
        // below the previous entry. Parents deeper than the entry are dropped.
        const int depth = qMin<int>(entry.Depth, int(parents.size()));
        parents.resize(depth);
        TChmKeywordLink link;
        const QString parent = depth > 0 ? parents.back() + QStringLiteral(", ") : QString();
        link.Key = parent + entry.Keyword;
        link.Depth = quint16(depth);
        // For "Red" under "Colors" the key is "Colors, Red", and the last level starts at 8.
        link.LastLevelStart = quint32(parent.size());
        link.SeeAlso = entry.SeeAlso;
        if (link.SeeAlso.isEmpty()) {
            // Topics keep their first-seen order without repeats. Locals that topicOf cannot
            // resolve (a negative result) are reported and skipped. See-also entries ignore
            // locals.
            QSet<quint32> named;
            for (const QByteArray& local : entry.Locals) {
                const qint64 topic = topicOf(local);
                if (topic < 0) {
                    if (unresolved)
                        unresolved->append(local);
                } else if (!named.contains(quint32(topic))) {
                    named.insert(quint32(topic));
                    link.Topics.append(quint32(topic));
                }
            }
        }
        // The full key is kept, so a third level chains on: "Colors, Red, Dark".
        parents.append(link.Key);
        links.append(link);
    }
    return links;
}
