/*
 * Locates Hunspell dictionary pairs in a list of folders and builds the sorted choice list of the
 * options dialog. pairIn tests one exact name in one folder, nested layout before flat, and
 * namesIn lists the names a single folder offers. FindDictionary and ListDictionaries walk the
 * folders in the order given, so an earlier folder wins over a later one.
 */
#include "SpellDictionaries.h"

#include "CodePages.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// The pair in `folder`, for an exact name.
TDictionaryFiles pairIn(const QString& folder, const QString& name)
{
    const QString nested = folder + u'/' + name + u'/' + name;
    if (isFile(nested + QLatin1String(".aff")) && isFile(nested + QLatin1String(".dic")))
        return {nested + QLatin1String(".aff"), nested + QLatin1String(".dic")};
    const QString flat = folder + u'/' + name;
    if (isFile(flat + QLatin1String(".aff")) && isFile(flat + QLatin1String(".dic")))
        return {flat + QLatin1String(".aff"), flat + QLatin1String(".dic")};
    return {};
}

// Every dictionary name in one folder: sub-folders N holding N.aff and
// N.dic, and pairs lying in the folder itself.
QStringList namesIn(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (pairIn(folder, entry).IsValid())
            names << entry;
    for (const QFileInfo& aff : dir.entryInfoList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name))
        if (isFile(aff.path() + u'/' + aff.completeBaseName() + QLatin1String(".dic")))
            names << aff.completeBaseName();
    return names;
}

} // namespace

QStringList DictionaryFolders()
{
    return {ProgramDataFolder() + QLatin1String("/dicts"), QStringLiteral("/usr/share/hunspell")};
}

TDictionaryFiles FindDictionary(const QString& name, const QStringList& folders)
{
    // A name with a path separator or a leading dot is refused, so it always names an entry inside
    // each folder; a blank name finds nothing.
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return {};
    // Each folder is tried exactly, then without regard to case, before the next folder. With A
    // holding "EN_us" and B holding "en_US", asking for "en_US" gets A's pair.
    for (const QString& folder : folders) {
        if (TDictionaryFiles files = pairIn(folder, name); files.IsValid())
            return files;
        // A project made on Windows may name it in another case.
        for (const QString& found : namesIn(folder))
            if (found.compare(name, Qt::CaseInsensitive) == 0)
                return pairIn(folder, found);
    }
    return {};
}

QString DictionaryChoiceName(const QString& choice)
{
    // A choice without ':' is returned whole.
    return choice.section(u':', 0, 0);
}

QStringList ListDictionaries(const QStringList& folders)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString& folder : folders)
        for (const QString& name : namesIn(folder))
            if (!seen.contains(name.toLower())) {
                seen.insert(name.toLower());
                names << name;
            }
    struct Choice {
        QString Name;
        QString Display;
    };
    std::vector<Choice> choices;
    for (const QString& name : names) {
        const QString display = DictionaryDisplayName(name);
        choices.push_back({name, display.isEmpty() ? name : display});
    }
    // The sort is stable, so names with equal display names keep their folder order.
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        return a.Display.compare(b.Display, Qt::CaseInsensitive) < 0;
    });
    // Each rotation moves one match to the front and keeps the rest in order, so the later "en_GB"
    // ends up first: [af, en_GB, en_US] becomes [en_US, af, en_GB], then [en_GB, en_US, af].
    for (const QString& first : {QStringLiteral("en_US"), QStringLiteral("en_GB")}) {
        const auto it = std::find_if(choices.begin(), choices.end(), [&](const Choice& choice) {
            return choice.Name.compare(first, Qt::CaseInsensitive) == 0;
        });
        if (it != choices.end())
            std::rotate(choices.begin(), it, it + 1);
    }
    QStringList result;
    for (const Choice& choice : choices)
        result << choice.Name + u':' + choice.Display;
    return result;
}
