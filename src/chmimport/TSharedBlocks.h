#pragma once

#include "TSimilarText.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <vector>

// The text block each page stands at while boilerplate is looked for, and
// the question asked of it: is a similar block on enough pages of the
// table of contents? Pages holding the same text (without case) form one
// group, so equal texts are compared once; groups are kept by length, so
// only lengths that can be similar are compared, and a count that can no
// longer reach, or has reached, the threshold stops the comparing. The answers are those of comparing each page
// with every other one.
class TSharedBlocks {
public:
    // Pages 0 .. tocPages - 1 are the pages of the table of contents;
    // `threshold` is how many of them, other than the page asked about,
    // must hold a similar block.
    TSharedBlocks(int pages, int tocPages, int threshold);

    void Set(int page, const QString& text);
    // Set for text already lower-cased with ToLowerSameLength.
    void SetLower(int page, const QString& lower);
    // Whether the page's block is shared. An empty block never is.
    bool IsShared(int page);
    // Works out IsShared for the pages from .. to - 1 on every core, so
    // that asking them in turn costs nothing until a page of the contents
    // moves. The answers are those IsShared would give.
    void AnswerAhead(int from, int to);
    // Changes whenever the answers may change.
    quint64 Version() const { return m_tocVersion; }
    // The other pages whose block is similar to the page's.
    std::vector<int> SimilarPages(int page);

private:
    struct TGroup {
        TSimilarText Text;
        std::vector<int> Pages;
        int TocPages = 0;
        // IsShared answers for a page of the contents and for another, valid
        // while no page of the contents has moved since.
        quint64 Version[2] = {0, 0};
        bool Shared[2] = {false, false};
    };

    int GroupOf(const QString& lower);
    // The groups holding pages of the contents, the largest first.
    const std::vector<int>& HeldByContents();
    bool Similar(int a, int b) const;
    void Leave(int page);
    void Join(int page, int group);
    // Groups holding pages whose length can be similar to `length`.
    template <class Visit>
    void ForWindow(qsizetype length, Visit visit) const;

    int m_tocPages;
    int m_threshold;
    // Moves of the contents' pages, which alone change the answers.
    quint64 m_tocVersion = 1;
    QSet<int> m_tocHeld;
    std::vector<int> m_held;
    quint64 m_heldVersion = 0;
    std::vector<TGroup> m_groups;
    QHash<QString, int> m_ids;
    std::vector<int> m_pageGroup;
    std::vector<int> m_pageSlot;
    // Groups that hold pages, and the pages of the contents they hold, by length.
    std::map<qsizetype, QHash<int, int>> m_byLength;
    std::map<qsizetype, int> m_tocByLength;
};
