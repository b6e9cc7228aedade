#include "TStringBlock.h"

#include <stdexcept>

TStringBlock::TStringBlock(qsizetype units, qsizetype strings)
{
    // A terminator after each string (the allocation has room for one more).
    auto [header, data] = QTypedArrayData<char16_t>::allocate(units + strings);
    if (header == nullptr)
        throw std::bad_alloc();
    m_block = QStringPrivate(header, data, 0);
}

char16_t* TStringBlock::next(qsizetype size)
{
    // Room for the string and its terminator (the allocation's own after the last).
    if (m_used + size > m_block.constAllocatedCapacity())
        throw std::length_error("TStringBlock: more text than the block was made for");
    char16_t* out = m_block.data() + m_used;
    m_used += size + 1;
    return out;
}

QString TStringBlock::take(char16_t* begin, qsizetype size)
{
    // The string holds a reference of the block's allocation.
    m_block.d_ptr()->ref();
    return QString(QStringPrivate(m_block.d_ptr(), begin, size));
}
