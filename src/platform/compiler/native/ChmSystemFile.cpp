/*
 * Builds the #SYSTEM object as a version dword followed by tagged entries, each a code word, a
 * length word and its bytes. Texts from the names and project options are written in a fixed
 * order, with the language and feature flags in between and the index header, with its stamp,
 * last.
 */
#include "ChmSystemFile.h"

#include "ChmBytes.h"
#include "ChmFullTextIndex.h"
#include "ChmIndexHeader.h"
#include "THhpProject.h"

namespace {

constexpr quint32 SystemVersion = 3;

// Entry codes of #SYSTEM.
enum ESystemCode : quint16 {
    ContentsFile = 0,
    IndexFile = 1,
    DefaultTopic = 2,
    Title = 3,
    LanguageFlags = 4,
    DefaultWindow = 5,
    CompiledFile = 6,
    IndexStamp = 7,
    CompilerVersion = 9,
    IndexHeader = 13,
    DefaultFont = 16,
};

void PutEntry(QByteArray& out, ESystemCode code, const QByteArray& data)
{
    // The length counts the bytes that follow, so a reader can step over codes it does not know.
    PutWord(out, code);
    PutWord(out, quint16(data.size()));
    out += data;
}

void PutText(QByteArray& out, ESystemCode code, const QByteArray& text)
{
    // Empty texts are left out entirely; the others carry a terminating NUL counted in the length,
    // so "Intro" is written as its code, 6, then "Intro\0".
    if (!text.isEmpty())
        PutEntry(out, code, text + '\0');
}

} // namespace

QByteArray ChmSystemFile(const THhpProject& project, quint32 languageId, const TChmSystemNames& names)
{
    QByteArray out;
    PutDword(out, SystemVersion);
    PutText(out, ContentsFile, names.Contents);
    PutText(out, IndexFile, names.Index);
    PutText(out, DefaultTopic, names.DefaultTopic);
    PutText(out, Title, project.Option("Title"));

    // Five dwords and two qwords, 36 bytes: language, DBCS, full-text search, keyword links and
    // associative links, then two zero qwords.
    QByteArray flags;
    PutDword(flags, languageId);
    PutDword(flags, 0); // no DBCS
    PutDword(flags, ChmFullTextSearchWanted(project) ? 1 : 0);
    PutDword(flags, names.KeywordLinks ? 1 : 0);
    PutDword(flags, 0); // associative links
    PutQword(flags, 0); // time stamp
    PutQword(flags, 0);
    PutEntry(out, LanguageFlags, flags);

    PutText(out, DefaultWindow, names.DefaultWindow);
    PutText(out, CompiledFile, names.CompiledBaseName);
    PutText(out, CompilerVersion, "Quorix native compiler");
    PutText(out, DefaultFont, project.Option("Default Font"));
    if (!names.IndexHeader.isEmpty()) {
        // The stamp is written only with a binary keyword index, and goes before the header it is
        // computed from.
        if (names.KeywordLinks) {
            QByteArray stamp;
            PutDword(stamp, ChmIndexHeaderStamp(names.IndexHeader));
            PutEntry(out, IndexStamp, stamp);
        }
        PutEntry(out, IndexHeader, names.IndexHeader);
    }
    return out;
}
