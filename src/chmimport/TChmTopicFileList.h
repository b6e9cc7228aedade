#pragma once

#include "TChmTopicFile.h"

#include <QHash>
#include <memory>
#include <vector>

// The pages being distilled, in the order they are compared.
class TChmTopicFileList {
public:
    int Count() const { return int(m_items.size()); }
    TChmTopicFile& Item(int index) { return *m_items[size_t(index)]; }
    const TChmTopicFile& Item(int index) const { return *m_items[size_t(index)]; }
    void Add(std::unique_ptr<TChmTopicFile> item);
    void Clear();
    // The first page of that file name, compared without case; nullptr when none.
    TChmTopicFile* GetItemByFilename(const QString& FileName) const;

private:
    std::vector<std::unique_ptr<TChmTopicFile>> m_items;
    QHash<QString, TChmTopicFile*> m_byName;
};
