/*
 * Decodes a compiled help file's tables from raw bytes the way a reader would, so tests can check
 * what the compiler wrote. Word, Dword and StringAt read little-endian numbers and NUL-ended
 * strings; reads out of range give marker values instead of failing. DecodeTopics joins #TOPICS,
 * #URLTBL, #URLSTR and #STRINGS into one topic list. DecodeKeywordLinks walks the keyword tree's
 * listing-block chain and then its index blocks from the root, turning topic numbers into names
 * through DecodeTopics. It records the first mismatch as a fault string rather than asserting.
 */
#pragma once

// The help file's tables as a reader decodes them, for the tests.
#include "ChmReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <ostream>
#include <vector>

namespace ChmTableDecoding {

// Reads a little-endian 16-bit value, so bytes 0x01 0x02 give 0x0201. A read not wholly inside the
// bytes gives 0xFFFF, so callers need no bounds check of their own.
inline quint16 Word(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        return 0xFFFF;
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Reads a little-endian 32-bit value the same way. Out of range it gives 0xFFFFFFFF, the value the
// decoders below take to mean none.
inline quint32 Dword(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return 0xFFFFFFFF;
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
        | quint32(quint8(bytes[at + 3])) << 24;
}

// Returns the bytes from offset up to the first NUL, or to the end if there is none, so "ab\0cd"
// at offset 3 gives "cd". An offset past the end gives "?", which no expected name matches.
inline QByteArray StringAt(const QByteArray& bytes, quint32 offset)
{
    return offset < quint32(bytes.size()) ? bytes.mid(offset).split('\0').front() : QByteArray("?");
}

// Each topic as a reader finds it: #TOPICS gives the title in #STRINGS and
// the entry in #URLTBL, which gives the page's name in #URLSTR.
struct DecodedTopic {
    // The page name from #URLSTR, or "?" when the #URLTBL entry does not point back at this topic.
    QByteArray name;
    QByteArray title;
    // True when byte 12 of the topic record is 6; the topic test expects this for pages listed in
    // the contents file.
    bool inContents;
    bool operator==(const DecodedTopic&) const = default;
};

inline std::vector<DecodedTopic> DecodeTopics(const ChmReader& help)
{
    const QByteArray topics = help.read("/#TOPICS");
    const QByteArray urlTable = help.read("/#URLTBL");
    const QByteArray urlStrings = help.read("/#URLSTR");
    const QByteArray strings = help.read("/#STRINGS");
    std::vector<DecodedTopic> decoded;
    // Each 16-byte record gives a #STRINGS title offset at +4 and a #URLTBL offset at +8; a
    // trailing partial record is skipped.
    for (qsizetype at = 0; at + 16 <= topics.size(); at += 16) {
        const quint32 title = Dword(topics, at + 4);
        const quint32 url = Dword(topics, at + 8);
        // The URL table entry must carry this topic's own number, so topic 3, found at byte 48,
        // needs 3 at url+4. The entry's dword at url+8, plus 8, locates the name in #URLSTR.
        const bool indexMatches = Dword(urlTable, url + 4) == quint32(at / 16);
        decoded.push_back({indexMatches ? StringAt(urlStrings, Dword(urlTable, url + 8) + 8) : "?",
                           title == 0xFFFFFFFF ? QByteArray() : StringAt(strings, title),
                           quint8(topics[at + 12]) == 6});
    }
    return decoded;
}

// The binary keyword index, walked the way the viewer walks it.
constexpr int LinkBlockSize = 2048;
// The tree file is this header followed by blockCount blocks of LinkBlockSize bytes, so block 2
// starts at 0x4C + 2 × 2048 = 4172.
constexpr int LinkHeaderSize = 0x4C;

struct DecodedKeyword {
    QString key;
    // 0 for a top-level keyword and one more for each parent level, as read from the entry head.
    int depth = 0;
    // The key from the character offset the entry stores onward, so "tables, cells" with offset 8
    // gives "cells".
    QString lastLevel;
    QList<QByteArray> pages; // names in the help file
    QString seeAlso;
    bool operator==(const DecodedKeyword&) const = default;
};

// Lets gtest print keywords when a comparison of keyword lists fails.
inline std::ostream& operator<<(std::ostream& out, const DecodedKeyword& keyword)
{
    out << keyword.key.toStdString() << " (" << keyword.depth << ", " << keyword.lastLevel.toStdString() << ")";
    for (const QByteArray& page : keyword.pages)
        out << " " << page.toStdString();
    if (!keyword.seeAlso.isEmpty())
        out << " see also " << keyword.seeAlso.toStdString();
    return out;
}

struct DecodedIndex {
    QString fault; // empty when the tree is sound
    QList<DecodedKeyword> keywords;
    // Counted along the next-block chain, not read from the header.
    int listingBlocks = 0;
    int depth = 0;
};

// Reads UTF-16LE characters up to a zero word and moves at past that word. With no terminator, at
// becomes -1 and the text read so far is returned.
inline QString TextAt(const QByteArray& bytes, qsizetype& at)
{
    QString text;
    for (; at + 2 <= bytes.size(); at += 2) {
        const quint16 c = Word(bytes, at);
        if (c == 0) {
            at += 2;
            return text;
        }
        text += QChar(c);
    }
    at = -1;
    return text;
}

struct LinkEntry {
    DecodedKeyword keyword;
    QList<quint32> topics;
};

// An entry's head; `at` moves past it, or becomes -1 when it runs out.
inline LinkEntry HeadAt(const QByteArray& block, qsizetype& at)
{
    // After the key, the head holds a word type (2 means see also), a word depth, a dword start of
    // the last level, a dword not read here, and the topic count at +12. A see-also head carries a
    // second string and no topics.
    LinkEntry entry;
    entry.keyword.key = TextAt(block, at);
    if (at < 0 || at + 16 > block.size())
        return at = -1, entry;
    const bool seeAlso = Word(block, at) == 2;
    entry.keyword.depth = Word(block, at + 2);
    const quint32 lastStart = Dword(block, at + 4);
    entry.keyword.lastLevel = entry.keyword.key.mid(lastStart);
    const quint32 count = Dword(block, at + 12);
    at += 16;
    if (seeAlso) {
        entry.keyword.seeAlso = TextAt(block, at);
        return entry;
    }
    // The topic list must fit in the block; otherwise at becomes -1, like any other overrun.
    if (at + qsizetype(count) * 4 > block.size())
        return at = -1, entry;
    for (quint32 n = 0; n < count; ++n, at += 4)
        entry.topics.append(Dword(block, at));
    return entry;
}

// Walks the listing blocks in their chain and the index blocks from the
// root, checking every count, link and free-space field on the way.
inline DecodedIndex DecodeKeywordLinks(const ChmReader& help, const QString& folder = "/$WWKeywordLinks/")
{
    DecodedIndex index;
    const QByteArray tree = help.read(folder + "BTree");
    const QByteArray map = help.read(folder + "Map");
    const std::vector<DecodedTopic> topics = DecodeTopics(help);
    // Records the reason and hands back the index as decoded so far, so the caller stops and still
    // keeps the keywords already read.
    const auto fault = [&](const QString& what) {
        index.fault = what;
        return index;
    };
    if (tree.size() < LinkHeaderSize || Word(tree, 0) != 0x293B || Word(tree, 4) != LinkBlockSize
        || tree.mid(6, 4) != QByteArray("X44\0", 4))
        return fault("header");
    const quint32 lastListing = Dword(tree, 0x1A);
    const quint32 root = Dword(tree, 0x1E);
    const quint32 blockCount = Dword(tree, 0x26);
    index.depth = Word(tree, 0x2A);
    const quint32 keywordCount = Dword(tree, 0x2C);
    // An exact size means block(n) returns a full block for any n below blockCount.
    if (tree.size() != LinkHeaderSize + qsizetype(blockCount) * LinkBlockSize)
        return fault("size");
    const auto block = [&](quint32 n) { return tree.mid(LinkHeaderSize + qsizetype(n) * LinkBlockSize, LinkBlockSize); };
    QList<QString> firstKeys;
    quint32 previous = 0xFFFFFFFF;
    // The chain starts at block 0 and follows the next-block dword at +8 until 0xFFFFFFFF. A block
    // number past lastListing, or more first keys than lastListing, ends a broken or looping
    // chain.
    for (quint32 n = 0; n != 0xFFFFFFFF; n = Dword(block(n), 8)) {
        if (n > lastListing || firstKeys.size() > qsizetype(lastListing))
            return fault("listing chain");
        const QByteArray bytes = block(n);
        // The back link at +4 must name the block read just before, or 0xFFFFFFFF for block 0.
        if (Dword(bytes, 4) != previous)
            return fault("previous block");
        // A listing block holds the free-space word at 0, the entry count word at 2, the previous
        // block at 4 and the next block at 8; its entries start at 12.
        qsizetype at = 12;
        for (int entry = 0; entry < Word(bytes, 2); ++entry) {
            const LinkEntry head = HeadAt(bytes, at);
            // Each head is followed by two dwords: 1, and the running keyword number times 13. So
            // the third keyword overall must carry 26.
            if (at < 0 || Dword(bytes, at) != 1 || Dword(bytes, at + 4) != quint32(index.keywords.size()) * 13)
                return fault("listing entry");
            at += 8;
            DecodedKeyword keyword = head.keyword;
            for (quint32 topic : head.topics)
                keyword.pages.append(topic < topics.size() ? topics[topic].name : QByteArray("?"));
            if (entry == 0)
                firstKeys.append(keyword.key);
            // After a word count, the Map file holds one 6-byte record per listing block, whose
            // dword at +2 is the number of that block's first keyword. If block 0 holds 40
            // keywords, block 1's record must read 40.
            if (Dword(map, 2 + qsizetype(n) * 6) != quint32(index.keywords.size()) && entry == 0)
                return fault("map");
            index.keywords.append(keyword);
        }
        // The free-space word must equal the bytes left after the last entry.
        if (Word(bytes, 0) != LinkBlockSize - at)
            return fault("free space");
        previous = n;
        ++index.listingBlocks;
    }
    // Listing blocks are numbered 0 through lastListing, so the chain must have visited
    // lastListing + 1 of them, the same count the Map gives.
    if (quint32(index.listingBlocks) != lastListing + 1 || Word(map, 0) != index.listingBlocks)
        return fault("listing blocks");
    if (quint32(index.keywords.size()) != keywordCount)
        return fault("keyword count");
    for (qsizetype n = 1; n < index.keywords.size(); ++n)
        if (index.keywords[n - 1].key.compare(index.keywords[n].key, Qt::CaseInsensitive) > 0)
            return fault("order");

    // Each index entry names a block below that starts with its key; the
    // leaves reached from the root are the listing blocks in order.
    QList<quint32> leaves;
    // Entries in an index block start at 8. Each head is followed by the dword number of the block
    // below it, whose first key must equal the head's key. Children at level 2 are listing blocks,
    // whose entries start at 12, and level 1 records the block as a leaf.
    std::function<bool(quint32, int)> walk = [&](quint32 n, int level) {
        if (level == 1) {
            leaves.append(n);
            return n <= lastListing;
        }
        const QByteArray bytes = block(n);
        qsizetype at = 8;
        for (int entry = 0; entry < Word(bytes, 2); ++entry) {
            const LinkEntry head = HeadAt(bytes, at);
            if (at < 0)
                return false;
            const quint32 child = Dword(bytes, at);
            at += 4;
            const QByteArray below = block(child);
            qsizetype childAt = level == 2 ? 12 : 8;
            if (child >= blockCount || HeadAt(below, childAt).keyword.key != head.keyword.key || !walk(child, level - 1))
                return false;
        }
        // The index block's free-space word is checked the same way as a listing block's.
        return Word(bytes, 0) == LinkBlockSize - at;
    };
    // Depth 1 means there are only listing blocks, so root must be 0xFFFFFFFF; deeper trees are
    // walked from root.
    if (index.depth == 1 ? root != 0xFFFFFFFF : (root >= blockCount || !walk(root, index.depth)))
        return fault("index blocks");
    if (index.depth > 1 && leaves.size() != index.listingBlocks)
        return fault("leaves");
    // The leaves must come out as 0, 1, 2 and so on, matching the listing chain.
    for (qsizetype n = 0; n < leaves.size(); ++n)
        if (leaves[n] != quint32(n))
            return fault("leaf order");
    return index;
}

} // namespace ChmTableDecoding
