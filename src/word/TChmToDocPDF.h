#pragma once

#include "TDocPDFSettings.h"
#include "TDocTitle.h"

#include <QString>
#include <functional>
#include <vector>

class IDocumentBuilder;

// Pours the title list into one Word document or PDF through a document
// builder: cover, contents, numbered headings with bookmarks, the pages,
// index marks and an index, running header and page numbers, the page set
// up from the settings, and for a PDF its opening view. The document is
// written under a temporary name beside the target and renamed over it, so
// a failed or cancelled run leaves the target as it was.
class TChmToDocPDF {
public:
    TDocPDFSettings Settings;
    std::vector<TDocTitle> List;
    bool OpenResult = true; // open the result when done
    bool OnlyWord = false;  // a Word document, not a PDF
    QString ErrorMsg;
    QString pdf;   // the target (native path)
    QString Title; // the project title
    int max = 0;
    bool Failed = false;
    bool Abort = false; // set by the locked-file handler
    bool OK = false;    // the output has ended

    // Progress (text, percent); the target is locked (the handler sets
    // Abort to stop waiting; unset, the run gives up at once); a note; the
    // error that ended the run.
    std::function<void(const QString& info, int percent)> FOnChange;
    std::function<void(const QString& deniedFile)> FOnDenied;
    std::function<void(const QString& text)> FOnMsg;
    std::function<void(const QString& error)> FOnError;
    // Asked between steps: true ends the run as failed.
    std::function<bool()> Cancelled;
    // Opens the written file (OpenResult).
    std::function<void(const QString& file)> OnOpenResult;

    // The file the run writes, from the target and OnlyWord.
    QString OutputFile() const;
    // Builds the document from `htmlFile` (the combined page). True when
    // the output file was written.
    bool OutputWord(IDocumentBuilder& builder, const QString& htmlFile);

private:
    void change(const QString& info, int percent);
    void checkCancelled();
    void build(IDocumentBuilder& builder, const QString& htmlFile);
    bool save(IDocumentBuilder& builder);
};
