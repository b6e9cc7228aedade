/*
 * Owns the pages in the order added and maps each file name, compared without case, to the first
 * page added under it.
 */
#include "TChmTopicFileList.h"

void TChmTopicFileList::Add(std::unique_ptr<TChmTopicFile> item)
{
    const QString key = item->Filename.toLower();
    if (!m_byName.contains(key))
        m_byName.insert(key, item.get());
    m_items.push_back(std::move(item));
}

void TChmTopicFileList::Clear()
{
    m_byName.clear();
    m_items.clear();
}

TChmTopicFile* TChmTopicFileList::GetItemByFilename(const QString& FileName) const
{
    return m_byName.value(FileName.toLower(), nullptr);
}
