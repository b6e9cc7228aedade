/*
 * Keeps file paths in m_paths under their case-folded Key, so spellings that differ only in case
 * share one entry, and builds the sorted QStringList only when Paths is read. Add, AddAllowed and
 * Remove mark the sorted copy stale through m_sortedValid, and Paths rebuilds it at most once per
 * change. m_present remembers spellings already found in the list, so Contains and Add can skip
 * folding a path asked for again.
 */
#include "TSortedFileList.h"

#include "TextSearch.h"

#include <algorithm>
#include <cstring>

// The first difference decides, unless a unit beyond ASCII comes before
// it; the long start that paths share is passed over four units at a time.
bool TSortedFileList::LessWithoutCase(const QString& a, const QString& b)
{
    // Only the shared length is compared here; which string is longer is decided at the end.
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    qsizetype i = 0;
    for (; i + 4 <= common; i += 4) {
        quint64 left;
        quint64 right;
        std::memcpy(&left, x + i, sizeof left);
        std::memcpy(&right, y + i, sizeof right);
        // The mask keeps each 16-bit unit's bits above 0x7F, so the block loop stops at the first
        // differing block or at any unit of 0x80 or more; the unit loop then starts again at that
        // block.
        if (left != right || ((left | right) & 0xFF80FF80FF80FF80ull) != 0)
            break;
    }
    for (; i < common; ++i) {
        char16_t u = x[i];
        char16_t v = y[i];
        // Past ASCII the whole strings go to Qt's comparison, so the result matches
        // LessWithoutCase's stated meaning for any text.
        if (u >= 0x80 || v >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) < 0;
        u = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
        v = v >= u'A' && v <= u'Z' ? char16_t(v + 32) : v;
        if (u != v)
            return u < v;
    }
    // Every shared unit matched without case, so the shorter sorts first: "a/b" comes before
    // "A/B.htm"; equal lengths give false.
    return a.size() < b.size();
}

QString TSortedFileList::Key(const QString& path)
{
    // Case folding of ASCII lowers A to Z and nothing else.
    std::optional<QString> lower = LowerCasedAscii(path);
    // An empty optional falls back to Qt's full case folding.
    return lower ? std::move(*lower) : path.toCaseFolded();
}

bool TSortedFileList::Contains(const QString& path) const
{
    if (m_present.count(path) != 0)
        return true;
    // Not known by this spelling: fold it and look it up, then remember the spelling on a hit.
    if (m_paths.count(Key(path)) == 0)
        return false;
    m_present.insert(path);
    return true;
}

bool TSortedFileList::Add(const QString& path)
{
    if (m_present.count(path) != 0)
        return false;
    const QString key = Key(path);
    // The confinement check runs only for a key the list does not hold yet.
    if (m_paths.count(key) != 0 || !Allows(path))
        return false;
    m_paths.emplace(key, path);
    m_present.insert(path);
    m_sortedValid = false;
    return true;
}

void TSortedFileList::AddAllowed(const QString& path, const QString& key)
{
    // The caller's key must be Key(path); m_present is left alone, and a key already present keeps
    // its first path.
    if (m_paths.emplace(key, path).second)
        m_sortedValid = false;
}

bool TSortedFileList::Remove(const QString& path)
{
    if (m_paths.erase(Key(path)) == 0)
        return false;
    // m_present holds spellings, not keys, so the removed entry's spellings cannot be picked out;
    // all are dropped.
    if (!m_present.empty()) // clearing runs over every bucket, even when empty
        m_present.clear();
    m_sortedValid = false;
    return true;
}

void TSortedFileList::Clear()
{
    m_paths.clear();
    m_present.clear();
    m_sorted.clear();
    // An empty sorted copy is the right one for an empty list.
    m_sortedValid = true;
}

const QStringList& TSortedFileList::Paths() const
{
    if (!m_sortedValid) {
        m_sorted.clear();
        m_sorted.reserve(qsizetype(m_paths.size()));
        for (const auto& [key, path] : m_paths)
            m_sorted.append(path);
        std::sort(m_sorted.begin(), m_sorted.end(), LessWithoutCase);
        m_sortedValid = true;
    }
    return m_sorted;
}
