#pragma once

#include <QString>
#include <QStringList>

// Where dictionaries come from. A dictionary named N is the pair N.aff and
// N.dic, either in the sub-folder N of a dictionary folder ("dicts/N/N.aff",
// the program's own layout) or directly in it (Debian's /usr/share/hunspell).

// The dictionary folders in search order: "dicts" in the program's data
// folder, then the system's Hunspell folder.
QStringList DictionaryFolders();

// The two files of a dictionary.
struct TDictionaryFiles {
    QString Aff;
    QString Dic;
    bool IsValid() const { return !Aff.isEmpty(); }
};

// The first pair named `name` (without regard to case) in `folders`; none
// when no folder holds both files.
TDictionaryFiles FindDictionary(const QString& name, const QStringList& folders = DictionaryFolders());

// The choices of the options dialog, each "name:display name": every
// dictionary found in `folders` (the first of a name wins), by display name
// without regard to case, then "en_GB" first and "en_US" second. The display
// name is that of the dictionary-name table, or the name itself.
QStringList ListDictionaries(const QStringList& folders = DictionaryFolders());

// The name part of a choice ("en_US:English (United States)" -> "en_US").
QString DictionaryChoiceName(const QString& choice);
