#include "TExtensionList.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

QStringList::const_iterator TExtensionList::lowerBound(QStringView extension) const
{
    return std::lower_bound(m_items.cbegin(), m_items.cend(), extension, [](const QString& item, QStringView value) {
        return QStringView(item).compare(value, Qt::CaseInsensitive) < 0;
    });
}

namespace {

char16_t lowerAscii(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

} // namespace

void TExtensionList::Clear()
{
    m_items.clear();
    m_lengths = 0;
    m_longest = 0;
    m_seconds[0] = m_seconds[1] = 0;
    m_anySecond = false;
    m_allAscii = true;
}

void TExtensionList::noteItem(const QString& item)
{
    const qsizetype size = item.size();
    m_allAscii = m_allAscii && std::all_of(item.cbegin(), item.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (size < 64)
        m_lengths |= quint64(1) << size;
    m_longest = std::max(m_longest, size);
    if (size < 2)
        return;
    const char16_t second = item[1].unicode();
    if (second >= 0x80)
        m_anySecond = true; // it may equal an ASCII unit without case
    else
        m_seconds[lowerAscii(second) >> 6] |= quint64(1) << (lowerAscii(second) & 63);
}

void TExtensionList::Add(const QString& extension)
{
    const QString lower = extension.toLower();
    const auto at = lowerBound(lower);
    if (at != m_items.cend() && at->compare(lower, Qt::CaseInsensitive) == 0)
        return;
    m_items.insert(at - m_items.cbegin(), lower);
    noteItem(lower);
}

bool TExtensionList::Contains(QStringView extension) const
{
    // Units compared without case stay one for one, so lengths must agree.
    const qsizetype size = extension.size();
    if (size < 64 ? (m_lengths >> size & 1) == 0 : size > m_longest)
        return false;
    if (size >= 2 && !m_anySecond && extension[1].unicode() < 0x80) {
        const char16_t second = lowerAscii(extension[1].unicode());
        if ((m_seconds[second >> 6] >> (second & 63) & 1) == 0)
            return false;
    }
    // An ASCII word against ASCII items: lowered, it must equal one of the
    // items of its length exactly.
    if (m_allAscii && size <= 64 && std::all_of(extension.cbegin(), extension.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        char16_t lower[64];
        for (qsizetype i = 0; i < size; ++i)
            lower[i] = lowerAscii(extension[i].unicode());
        const QStringView word(lower, size);
        return std::any_of(m_items.cbegin(), m_items.cend(), [&](const QString& item) { return item == word; });
    }
    const auto at = lowerBound(extension);
    return at != m_items.cend() && QStringView(*at).compare(extension, Qt::CaseInsensitive) == 0;
}

void TExtensionList::ScanProjectExtensions(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // Thousands of files share a handful of extensions: collect them in a
    // set first rather than searching the list for each file.
    QSet<QString> found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        const QString name = files.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        found.insert(dot < 0 ? QString() : name.mid(dot).toLower());
    }
    for (const QString& extension : std::as_const(found))
        Add(extension);
}
