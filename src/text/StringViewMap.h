#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <functional>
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
