#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

// Several strings made in one allocation: a project's topic has four, and a
// project may have 20,000 topics. Each string taken is an ordinary QString,
// '\0'-terminated, that owns a share of the block: it outlives the block
// and the other strings, and a change to it makes it a copy of its own
// (Qt's implicit sharing), so nothing written into one reaches another.
// Made on Qt 6's QString(DataPointer&&), each string's data pointer lying
// inside the one shared allocation (as Qt's own strings with room in front
// do); tests/project/TStringBlockTest.cpp holds the behaviour.
class TStringBlock {
public:
    // Room for `strings` strings of `units` units in all.
    TStringBlock(qsizetype units, qsizetype strings);
    TStringBlock(const TStringBlock&) = delete;
    TStringBlock& operator=(const TStringBlock&) = delete;

    // The next string of the block: a copy of `text`.
    QString Add(QStringView text)
    {
        return Add(text.size(), [text](char16_t* out) { std::copy(text.utf16(), text.utf16() + text.size(), out); });
    }
    // The next string of the block, of `size` units written by fill(out).
    template <typename Fill>
    QString Add(qsizetype size, Fill fill)
    {
        if (size == 0)
            return QStringView(u"", 0).toString(); // empty but not null, as a copy of an empty view is
        char16_t* out = next(size);
        fill(out);
        out[size] = u'\0';
        return take(out, size);
    }

private:
    char16_t* next(qsizetype size);
    QString take(char16_t* begin, qsizetype size);

    QStringPrivate m_block;
    qsizetype m_used = 0;
};
