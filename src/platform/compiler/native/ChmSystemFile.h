#pragma once

#include <QByteArray>

class THhpProject;

// The "/#SYSTEM" object: the help's title, default topic, contents and index
// file, language and default window and font, as readers look them up.
// `Contents`, `Index` and `DefaultTopic` are names stored in the help file
// (without the leading "/"), empty when it has none.
struct TChmSystemNames {
    QByteArray Contents;
    QByteArray Index;
    QByteArray DefaultTopic;
    QByteArray CompiledBaseName;
    QByteArray DefaultWindow;
    bool KeywordLinks = false; // the help has a binary keyword index
    QByteArray IndexHeader;    // "/#IDXHDR", empty when the help has none
};
QByteArray ChmSystemFile(const THhpProject& project, quint32 languageId, const TChmSystemNames& names);
