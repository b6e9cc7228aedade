/*
 * Puts each page's current block in a group shared by every page with the same lower-cased text;
 * groups are created on first sight and stay in m_groups, so ids remain valid. SetLower moves a
 * page with Leave then Join, which keep the group's page list, the by-length indexes and, for
 * pages of the contents, m_tocVersion. IsShared caches one answer per group and kind against
 * m_tocVersion, so any move of a contents page voids every cached answer. AnswerAhead fills those
 * caches in parallel.
 */
#include "TSharedBlocks.h"

#include "TextSearch.h"

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {

// Lengths more than Window apart are never compared, and blocks shorter than ShortestCompared are
// matched only by identical text.
constexpr qsizetype Window = 50;
constexpr qsizetype ShortestCompared = 5;

} // namespace

TSharedBlocks::TSharedBlocks(int pages, int tocPages, int threshold)
    : m_tocPages(tocPages)
    , m_threshold(threshold)
    , m_pageGroup(size_t(pages), -1)
    , m_pageSlot(size_t(pages), -1)
{
}

int TSharedBlocks::GroupOf(const QString& lower)
{
    const auto found = m_ids.constFind(lower);
    if (found != m_ids.constEnd())
        return found.value();
    const int id = int(m_groups.size());
    // The cached versions start at 0 while m_tocVersion starts at 1, so a new group never reads a
    // cached answer.
    m_groups.push_back(TGroup{TSimilarText::FromLower(lower), {}, 0, {0, 0}, {false, false}});
    m_ids.insert(lower, id);
    return id;
}

void TSharedBlocks::Leave(int page)
{
    const int id = m_pageGroup[size_t(page)];
    if (id < 0)
        return;
    TGroup& group = m_groups[size_t(id)];
    const int slot = m_pageSlot[size_t(page)];
    // Swap-remove: with Pages {4, 7, 9}, page 4 leaving from slot 0 puts 9 in slot 0 and records
    // that slot for page 9, leaving {9, 7}.
    const int last = group.Pages.back();
    group.Pages[size_t(slot)] = last;
    m_pageSlot[size_t(last)] = slot;
    group.Pages.pop_back();
    const qsizetype length = group.Text.Size();
    const bool toc = page < m_tocPages;
    // Only pages of the contents change the counts and the version; other pages moving keep every
    // cached answer valid.
    if (toc) {
        --group.TocPages;
        if (--m_tocByLength[length] == 0)
            m_tocByLength.erase(length);
        if (group.TocPages == 0)
            m_tocHeld.remove(id);
        ++m_tocVersion;
    }
    // A group left without pages drops out of its length bucket, and an emptied bucket is erased
    // so the windows skip it.
    auto& bucket = m_byLength[length];
    if (group.Pages.empty()) {
        bucket.remove(id);
        if (bucket.isEmpty())
            m_byLength.erase(length);
    } else {
        bucket[id] = group.TocPages;
    }
    m_pageGroup[size_t(page)] = -1;
}

void TSharedBlocks::Join(int page, int id)
{
    TGroup& group = m_groups[size_t(id)];
    m_pageGroup[size_t(page)] = id;
    m_pageSlot[size_t(page)] = int(group.Pages.size());
    group.Pages.push_back(page);
    const qsizetype length = group.Text.Size();
    if (page < m_tocPages) {
        ++group.TocPages;
        ++m_tocByLength[length];
        m_tocHeld.insert(id);
        ++m_tocVersion;
    }
    m_byLength[length][id] = group.TocPages;
}

void TSharedBlocks::Set(int page, const QString& text)
{
    SetLower(page, ToLowerSameLength(text));
}

void TSharedBlocks::SetLower(int page, const QString& lower)
{
    const int id = GroupOf(lower);
    // Staying in the same group changes nothing, so the version does not move.
    if (id == m_pageGroup[size_t(page)])
        return;
    Leave(page);
    Join(page, id);
}

bool TSharedBlocks::Similar(int a, int b) const
{
    // Texts of one length are not compared symmetrically: the first is the asking page's.
    return a == b || TSimilarText::IsSimilar(m_groups[size_t(a)].Text, m_groups[size_t(b)].Text);
}

template <class Visit>
void TSharedBlocks::ForWindow(qsizetype length, Visit visit) const
{
    // For length 20 the window covers lengths 5 to 70; for length 3 it covers 5 to 53.
    for (auto it = m_byLength.lower_bound(std::max(ShortestCompared, length - Window));
         it != m_byLength.end() && it->first <= length + Window; ++it) {
        for (auto group = it->second.cbegin(); group != it->second.cend(); ++group)
            visit(group.key(), group.value());
    }
}

const std::vector<int>& TSharedBlocks::HeldByContents()
{
    if (m_heldVersion != m_tocVersion) {
        m_held.assign(m_tocHeld.cbegin(), m_tocHeld.cend());
        // Most contents pages first, ties by id, so the order is the same on every run.
        std::sort(m_held.begin(), m_held.end(), [&](int a, int b) {
            const int pa = m_groups[size_t(a)].TocPages;
            const int pb = m_groups[size_t(b)].TocPages;
            return pa != pb ? pa > pb : a < b;
        });
        m_heldVersion = m_tocVersion;
    }
    return m_held;
}

bool TSharedBlocks::IsShared(int page)
{
    const int id = m_pageGroup[size_t(page)];
    if (id < 0 || m_threshold <= 0)
        return false;
    TGroup& group = m_groups[size_t(id)];
    const qsizetype length = group.Text.Size();
    if (length == 0)
        return false;
    const int kind = page < m_tocPages ? 1 : 0;
    // Only the blocks of the contents' pages count.
    if (group.Version[kind] == m_tocVersion)
        return group.Shared[kind];
    // The page itself is among the holders of its own text.
    const int needed = m_threshold + kind;
    const auto answer = [&](bool shared) {
        group.Version[kind] = m_tocVersion;
        group.Shared[kind] = shared;
        return shared;
    };
    // With threshold 3, a contents page needs 4 holders including itself; its own group may
    // already have them.
    if (group.TocPages >= needed)
        return answer(true);
    // No shorter length is indexed, so only identical text could count, and that was checked
    // above.
    if (length < ShortestCompared)
        return answer(false);
    // An upper bound: every contents page whose length lies in the window; too few means no
    // comparison can succeed.
    int reachable = 0;
    for (auto it = m_tocByLength.lower_bound(std::max(ShortestCompared, length - Window));
         it != m_tocByLength.end() && it->first <= length + Window; ++it)
        reachable += it->second;
    if (reachable < needed)
        return answer(false);
    // Largest groups first: one comparison settles most questions.
    int count = group.TocPages;
    // Each group is taken out of the remainder before it is compared, so count plus reachable is
    // the most still possible and the loop stops as soon as the answer is settled.
    reachable -= group.TocPages;
    for (const int other : HeldByContents()) {
        const TGroup& candidate = m_groups[size_t(other)];
        if (other == id || TSimilarText::LengthsExclude(length, candidate.Text.Size()))
            continue;
        reachable -= candidate.TocPages;
        if (Similar(id, other))
            count += candidate.TocPages;
        if (count >= needed)
            return answer(true);
        if (count + reachable < needed)
            return answer(false);
    }
    return answer(false);
}

void TSharedBlocks::AnswerAhead(int from, int to)
{
    // For each group not answered yet, a page of each kind asked about.
    std::vector<std::vector<int>> asked;
    QHash<int, size_t> slotOf;
    QSet<int> seen;
    // One page per group and kind, keyed id * 2 + kind; the range is clipped to the known pages.
    for (int page = std::max(from, 0); page < std::min(to, int(m_pageGroup.size())); ++page) {
        const int id = m_pageGroup[size_t(page)];
        const int kind = page < m_tocPages ? 1 : 0;
        if (id < 0 || m_groups[size_t(id)].Version[kind] == m_tocVersion || seen.contains(id * 2 + kind))
            continue;
        seen.insert(id * 2 + kind);
        const auto slot = slotOf.constFind(id);
        if (slot == slotOf.constEnd()) {
            slotOf.insert(id, asked.size());
            asked.push_back({page});
        } else {
            asked[slot.value()].push_back(page);
        }
    }
    // With fewer than two groups to answer there is nothing to spread over threads.
    if (asked.size() < 2)
        return;
    // What the threads share is built before they start: they only read
    // it, and each writes its own group's answers (and builds its own
    // text's index, which no other thread reads unless the contents hold
    // the group).
    for (const int other : HeldByContents())
        m_groups[size_t(other)].Text.Prepare();
    // HeldByContents has just been brought up to date, so IsShared in the threads finds its
    // version current and only reads m_held.
    QtConcurrent::blockingMap(asked, [this](const std::vector<int>& pages) {
        m_groups[size_t(m_pageGroup[size_t(pages.front())])].Text.Prepare();
        for (const int page : pages)
            IsShared(page);
    });
}

std::vector<int> TSharedBlocks::SimilarPages(int page)
{
    std::vector<int> pages;
    const int id = m_pageGroup[size_t(page)];
    if (id < 0)
        return pages;
    // Each page is in one group, so the pages taken from different groups never repeat; blocks
    // below ShortestCompared gather only identical text.
    const auto take = [&](int other) {
        for (const int holder : m_groups[size_t(other)].Pages) {
            if (holder != page)
                pages.push_back(holder);
        }
    };
    take(id);
    const qsizetype length = m_groups[size_t(id)].Text.Size();
    if (length >= ShortestCompared) {
        std::vector<int> similar;
        ForWindow(length, [&](int other, int) {
            if (other != id && Similar(id, other))
                similar.push_back(other);
        });
        for (const int other : similar)
            take(other);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}
