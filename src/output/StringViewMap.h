#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <unordered_map>

// A hash map keyed by QString that is searched with a QStringView: the
// reference scanners look up pieces of page text without copying them.
struct TStringViewHash {
    using is_transparent = void;
    size_t operator()(QStringView text) const { return size_t(qHash(text)); }
};

struct TStringViewEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

template <typename T>
using TStringViewMap = std::unordered_map<QString, T, TStringViewHash, TStringViewEqual>;
