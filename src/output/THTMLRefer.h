#pragma once

#include "Paths.h"
#include "StringViewMap.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TExtensionList;
class TFolderListing;

// NormalizePath for a reference joined to its base folder; a network path
// ("\\server\share\...") keeps its two leading backslashes.
QString NormalizeRefPath(const QString& path);

// The length of the scheme a text begins with ("http" of "http://x",
// "C" of "C:\x"); 0 when it begins with none.
qsizetype UrlSchemeLength(QStringView text);

// "http:", "mailto:": an address outside the help. A drive letter is no scheme.
bool IsOutsideAddress(QStringView url);

// The folder of a file, with its separator, as QFileInfo's absolutePath
// gives it: taken from the path itself when it is a plain absolute path
// (every page's is), so that thousands of pages ask for no file system data.
QString FolderOfFile(const QString& file);

// Finds the files a page, style sheet or script refers to by scanning its
// text, without parsing HTML: a reference is a path that ends in one of the
// known extensions and stands between the delimiters of an attribute value
// or a style url(...). Only names of existing files count. Absolute paths
// and addresses (a scheme or a drive) are never references.
class THTMLRefer {
public:
    // A reference in a text: the characters from Start up to, not
    // including, End (0-based).
    struct TPosition {
        int Start;
        int End;
    };

    // A reference as written in a page of one folder. Pages of a folder
    // name the same few files over and over: each is resolved once.
    struct TReference {
        bool Relative = false; // neither an address, a drive nor an absolute path
        QString Path;          // the folder + the reference, normalised (when Relative)
        QString File;          // the existing file it names (ExistingFile); empty when none
        int Number = 0;        // the scanner's references are numbered from 0 as they are met
    };

    explicit THTMLRefer(const TExtensionList& extensions);
    ~THTMLRefer();

    // Appends FileName and every existing file that its text refers to
    // (native absolute paths). An unreadable file adds no references.
    void GetFiles(const QString& FileName, QStringList& List);
    // The same for FileName's text, already read.
    void GetFiles(const QString& FileName, const QString& Text, QStringList& List);
    // The same, answering whether one of the files was found only by
    // matching without case (MatchedWithoutCase answers for the object's
    // whole life): a scanner of another thread can answer for the page.
    bool GetFiles(const QString& FileName, QStringView Text, QStringList& List);
    // Takes over a match without case that another scanner made.
    void NoteMatchedWithoutCase() { m_matchedWithoutCase = true; }
    // Cuts Str into literal, reference, literal, ..., literal pieces (an
    // odd count; one piece without references). References are taken as
    // relative to Basepath (a folder ending with a separator) and kept as
    // written.
    void GetTemplate(const QString& Str, const QString& Basepath, QStringList& Temp);
    // The references GetTemplate cuts out, into Positions in the order of
    // the text, without cutting it (overlapping finds, only in odd text,
    // are all kept); Reference then answers for the folder Basepath.
    void FindReferences(QStringView Text, const QString& Basepath);

    int count() const { return int(Positions.size()); }

    // The part of FindReferences that reads only the text: every find that
    // may be a reference, in the order of Positions, none yet looked up.
    // Safe on any thread.
    static void FindCandidates(QStringView Text, const TExtensionList& extensionList,
                               std::vector<TPosition>& candidates);
    // FindReferences with the candidates FindCandidates found in Text.
    void KeepReferences(QStringView Text, const QString& Basepath, const std::vector<TPosition>& candidates);

    // Str, a text read from the folder Basepath, with every reference that
    // names an existing file in another case than the file's own re-spelt
    // as the file is named, so that a case-sensitive reader finds it (a
    // project made on Windows may write "Images/Logo.GIF" for
    // images/logo.gif). Other references stay as written.
    QString WithFileNames(const QString& Str, const QString& Basepath);
    // Whether ExistingFile has found a file only by matching without case.
    bool MatchedWithoutCase() const { return m_matchedWithoutCase; }

    // The existing file `path` names, matched without case when the exact
    // name is missing (pages written on Windows); empty when there is none.
    // Answers are kept: files are taken not to change while one object is
    // in use.
    QString ExistingFile(const QString& path);

    // `text` as written in the folder of the last scan (GetFiles,
    // GetTemplate, FindReferences) or the one set. The answer stays valid
    // while this object lives.
    const TReference& Reference(QStringView text);
    void SetFolder(const QString& Basepath) { useFolder(WithTrailingSeparator(Basepath)); }

    std::vector<TPosition> Positions;
    // The reference at each of Positions, after FindReferences or
    // KeepReferences: what a caller keeps for a reference can be kept by
    // its Number, without looking its text up again.
    std::vector<const TReference*> Kept;
    // How many references the scanner has met: each Number is below it.
    int ReferenceCount() const { return m_referenceCount; }

    // The folders' listings ExistingFile answers from.
    TFolderListing& Listing() { return *m_listing; }

private:
    struct TFolder;
    void useFolder(QStringView folder);
    // The file collector: every relative reference of `text`, each once,
    // sorted by path without case.
    void collectFiles(QStringView text, std::vector<const TReference*>& found);

    const TExtensionList& m_extensions;
    TStringArenaMap<QString> m_existing;
    std::unique_ptr<TFolderListing> m_listing;
    TStringViewMap<std::unique_ptr<TFolder>> m_folders;
    TFolder* m_folder = nullptr; // the folder of the last scan
    bool m_matchedWithoutCase = false;
    int m_referenceCount = 0;
};
