#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct TChmIndexEntry;

// The binary keyword index ("/$WWKeywordLinks/"): a tree of 2 KiB blocks
// whose leaves list every keyword, sorted without case, with the topics
// (their numbers in "/#TOPICS") it names. The viewer's Index tab reads it
// instead of the index file.

struct TChmKeywordLink {
    QString Key;             // the whole keyword: "parent, child" below the top level
    quint16 Depth = 0;       // 0 at the top level
    quint32 LastLevelStart;  // where the last level starts in Key
    QList<quint32> Topics;   // empty for a "see also" keyword
    QString SeeAlso;
};

struct TChmLinkTables {
    QByteArray BTree;
    QByteArray Data;
    QByteArray Map;
    QByteArray Property;
};

// Block size and header size of the tree, as readers expect them.
constexpr int ChmLinkBlockSize = 2048;
constexpr int ChmLinkHeaderSize = 0x4C;

// The four files over `links` (sorted here); `warnings` receives a line for
// each keyword whose topics do not fit one block, which keeps those that fit.
TChmLinkTables ChmKeywordLinks(QList<TChmKeywordLink> links, quint32 codePage, quint32 languageId,
                               QStringList* warnings = nullptr);

// The links of an index file's keywords, each level's key joined to its
// parents' with ", ". `topicOf` gives the topic number of a page the index
// names, -1 when it is not in the help; `unresolved` receives those pages.
QList<TChmKeywordLink> ChmLinksOfIndex(const QList<TChmIndexEntry>& entries,
                                       const std::function<qint64(const QByteArray&)>& topicOf,
                                       QList<QByteArray>* unresolved = nullptr);
