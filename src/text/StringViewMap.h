#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Hash maps and sets keyed by QString that are searched with a QStringView:
// the reference scanners look up pieces of page text without copying them.
// Keys are paths and references of tens of units, hashed by the standard
// library's hash, which is several times as fast on them as Qt's.
struct TStringViewHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const
    {
        return std::hash<std::u16string_view>()(std::u16string_view(text.utf16(), size_t(text.size())));
    }
};

struct TStringViewEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

template <typename T>
using TStringViewMap = std::unordered_map<QString, T, TStringViewHash, TStringViewEqual>;
using TStringViewSet = std::unordered_set<QString, TStringViewHash, TStringViewEqual>;

// A key whose hash was worked out where its text was made: a table filled
// on one thread from strings other threads made then reads none of them.
struct THashedKey {
    QString Text;
    size_t Hash = 0;

    explicit THashedKey(QString text = QString())
        : Text(std::move(text))
        , Hash(TStringViewHash()(Text))
    {
    }
};

// A table of values by QString key, looked up as QHash is (constFind, cend,
// `*found` the value) and filled with keys hashed ahead. Hashes are compared
// before texts, so a look-up reads no other key.
template <typename T>
class TStringTable {
    struct Hash {
        using is_transparent = void;
        size_t operator()(const THashedKey& key) const { return key.Hash; }
        size_t operator()(QStringView text) const { return TStringViewHash()(text); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const THashedKey& a, const THashedKey& b) const { return a.Text == b.Text; }
        bool operator()(QStringView a, const THashedKey& b) const { return a == b.Text; }
        bool operator()(const THashedKey& a, QStringView b) const { return a.Text == b; }
    };
    using Map = std::unordered_map<THashedKey, T, Hash, Equal>;

public:
    class const_iterator {
    public:
        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator at)
            : m_at(at)
        {
        }
        const T& operator*() const { return m_at->second; }
        const T* operator->() const { return &m_at->second; }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        typename Map::const_iterator m_at;
    };

    const_iterator constFind(QStringView key) const { return const_iterator(m_map.find(key)); }
    const_iterator cend() const { return const_iterator(m_map.cend()); }
    // A key already there keeps its place and takes the new value.
    void insert(THashedKey key, T value) { m_map.insert_or_assign(std::move(key), std::move(value)); }
    void reserve(qsizetype size) { m_map.reserve(size_t(size)); }
    void clear() { m_map.clear(); }
    qsizetype size() const { return qsizetype(m_map.size()); }

private:
    Map m_map;
};

// A table of values by text for tens of thousands of short keys that are
// made together and freed together, as a scanner's references are: keys
// and entries are carved out of a few large blocks, so that filling the
// table seldom calls the allocator and freeing it hardly ever does.
template <typename T>
class TStringArenaMap {
    using Map = std::pmr::unordered_map<QStringView, T, TStringViewHash, TStringViewEqual>;

public:
    TStringArenaMap()
        : m_map(&m_arena)
    {
    }
    TStringArenaMap(const TStringArenaMap&) = delete;
    TStringArenaMap& operator=(const TStringArenaMap&) = delete;

    // The value kept for `key`, or null.
    T* Find(QStringView key)
    {
        const auto found = m_map.find(key);
        return found != m_map.end() ? &found->second : nullptr;
    }
    const T* Find(QStringView key) const
    {
        const auto found = m_map.find(key);
        return found != m_map.end() ? &found->second : nullptr;
    }
    // Keeps `value` for a copy of `key`, which Find has not found.
    T& Add(QStringView key, T value)
    {
        auto* copy = static_cast<char16_t*>(m_arena.allocate(std::max<size_t>(size_t(key.size()), 1) * sizeof(char16_t),
                                                             alignof(char16_t)));
        std::copy_n(key.utf16(), key.size(), copy);
        return m_map.emplace(QStringView(copy, key.size()), std::move(value)).first->second;
    }
    size_t Size() const { return m_map.size(); }

private:
    std::pmr::monotonic_buffer_resource m_arena; // made before the table, freed after it
    Map m_map;
};
