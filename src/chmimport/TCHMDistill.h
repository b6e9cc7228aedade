#pragma once

#include "StringViewMap.h"
#include "TCHMDecompile.h"
#include "TChmTopicFileList.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QReadWriteLock>
#include <QSet>
#include <QStringList>
#include <map>
#include <memory>

// Turns the pages of an imported help file into pages an author edits:
// links point at the files of the folder, pages reached only by links are
// collected, hidden text is shown, the navigation, headers and footers most
// pages share are removed, pages the contents address by several anchors
// are split into one page per anchor, and chapters are numbered. Works in
// the folder of List (rootFolder) and never reads or writes outside it.
//
// Use: fill List and rootFolder (decompile or LoadFromHHP), set FOnChange
// for progress, then Execute2 for a project, or Execute for one document
// (links between pages become links to bookmarks). Used once.
class TCHMDistill : public TCHMDecompile {
public:
    // A page and the first entry that names it.
    struct TListedFile {
        QString Path; // native, as found in the folder
        TTitleList* Entry = nullptr;
    };
    // By lower-cased path (so sorted without case), one per file.
    using TFileList = QMap<QString, TListedFile>;

    TFileList Files;
    bool AddHint = false;
    QString HintFormat;
    bool Discard = false;
    QString Addenda;
    TFileList NonTocicFiles;
    QMap<QString, QString> CSSFiles;
    TChmTopicFileList TopicList;

    // The whole pass for one document and for a project.
    void Execute();
    void Execute2();

    // The steps, in the order the passes run them.
    void ProcessTocLink();
    void FillFileList();
    void ChangeCSS();
    void RemoveSame();
    void NonTocFileToToc();
    void GetChapterNumber();
    void GetBookmark();
    void ProcessTocLink2();
    void DistillPages(bool UrltoBookmark);

    // One page's links made to point into the folder; CurrentUrl is the
    // page's path (rootFolder for links of the contents).
    QString ProcessSCR(const QString& S, const QString& CurrentUrl);
    QString ProcessDecompiledUrl(const QString& Url, const QString& CurrentUrl);
    bool IsOutOfRootfolder(const QString& url) const;
    // A page's links between pages made links to bookmarks of one document.
    QString ChangeUrlBookmark(const QString& str, const TTitleList& Base) const;
    static QString UnhideAndUnjustify(const QString& text);

    // Pages that could not be read or written, each with the reason.
    QStringList Failed() const;

private:
    void Run(bool UrltoBookmark);
    void Progress(const QString& info, int percent) const;
    void IndexFolder();
    void IndexFiles(const QString& folder);
    // A page's text, from memory when unpacking held it.
    QString ReadPage(const QString& file, TPageEncoding& encoding, QString* error) const;
    // The file at a native path inside the folder, found without case;
    // empty when there is none.
    QString FindFile(const QString& path) const;
    // ProcessSCR's rule for one value.
    QString RewriteValue(QStringView attribute, const QString& value, const QString& CurrentUrl);
    QString PagePath(const QString& url) const;
    QString NewFileName(const QString& wanted);
    void AddFailure(const QString& message);
    void DecompileOther(const QString& chm, const QString& folder);
    QString SplitLink(const QString& value, const QString& currentFile) const;
    // What DistillPages does to a page of a project.
    QString FinishPage(const QString& text, const QString& file) const;
    bool SaveText(const QString& text, const QString& file, const TPageEncoding& encoding);

    QString m_root; // the folder, normalised, with its "/"
    QString m_realRoot;
    TStringViewMap<QString> m_folderFiles; // lower-cased path -> path
    mutable QMutex m_mutex;
    mutable QReadWriteLock m_filesLock;
    QSet<QString> m_otherChms;
    QStringList m_failed;
    // Split pages and the pages written for their parts, lower-cased.
    QHash<QString, TChmTopicFile*> m_split;
    QHash<QString, TChmTopicFile*> m_pieceOf;
    // Pages of a project are finished as they are written; those done, and
    // whether each holds a frameset.
    bool m_finishPages = false;
    QHash<QString, bool> m_finished;
    // Pages read while their links were followed, kept for RemoveSame.
    bool m_keepPages = false;
    std::map<QString, std::unique_ptr<TChmTopicFile>> m_read;
};
