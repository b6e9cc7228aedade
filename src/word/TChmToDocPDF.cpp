/*
 * Drives the build of the Word or PDF document. OutputWord runs build, which loads the combined
 * page and decorates it through IDocumentBuilder in a fixed order. It then runs save, which stores
 * the result into a temporary file beside the output and renames it over the output. Progress goes
 * out through FOnChange and the error text through FOnError. The titles in List, the Settings and
 * Title feed both steps. Cancelled is polled between steps, and a cancel is raised as an error, so
 * it ends the same way a failure does.
 */
#include "TChmToDocPDF.h"

#include "DocStructure.h"
#include "IDocumentBuilder.h"
#include "PageFiles.h"
#include "PdfViewOptions.h"
#include "QuorixError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

namespace {

// Page headings keep their look, but no bigger than this.
constexpr int MaxPageHeadingPoints = 14;

// Ends the office after a failure; the first error is the one reported.
void closeQuietly(IDocumentBuilder& builder)
{
    // Any exception from Close is swallowed, so the exception being rethrown stays the one
    // reported.
    try {
        builder.Close();
    } catch (...) {
    }
}

} // namespace

QString TChmToDocPDF::OutputFile() const
{
    return DocumentOutputFile(pdf, OnlyWord);
}

void TChmToDocPDF::change(const QString& info, int percent)
{
    if (FOnChange)
        FOnChange(info, percent);
}

void TChmToDocPDF::checkCancelled()
{
    if (Cancelled && Cancelled())
        throw EQuorixError(QStringLiteral("The output was cancelled."));
}

// Close runs once on success. On any exception it runs through closeQuietly before the rethrow.
// Only EQuorixError and bad_alloc are caught here; other exceptions leave after the office is
// closed.
bool TChmToDocPDF::OutputWord(IDocumentBuilder& builder, const QString& htmlFile)
{
    Failed = false;
    OK = false;
    ErrorMsg.clear();
    bool written = false;
    try {
        try {
            build(builder, htmlFile);
            written = save(builder);
        } catch (...) {
            closeQuietly(builder);
            throw;
        }
        builder.Close();
    } catch (const EQuorixError& error) {
        ErrorMsg = error.message();
    } catch (const std::bad_alloc&) {
        ErrorMsg = QStringLiteral("Not enough memory to write the document.");
    }
    if (!ErrorMsg.isEmpty()) {
        // An error raised by Close itself also lands here and takes back the true that save
        // returned.
        written = false;
        change(QStringLiteral("Failed."), 0);
        Failed = true;
        if (FOnError)
            FOnError(ErrorMsg);
    } else {
        if (OpenResult && OnOpenResult && QFileInfo::exists(OutputFile()))
            OnOpenResult(OutputFile());
        change(QStringLiteral("OK!"), 100);
    }
    // OK means the run has finished, not that it succeeded: it is set on both paths, and Failed
    // tells them apart.
    OK = true;
    change(QString(), 100);
    return written;
}

void TChmToDocPDF::build(IDocumentBuilder& builder, const QString& htmlFile)
{
    // max is used only for progress. When it is 0 the loop does not run, so there is no division
    // by zero.
    max = int(List.size());
    change(QStringLiteral("Launching Word..."), 20);
    builder.Load(htmlFile);
    change(QStringLiteral("Word launched."), 20);
    checkCancelled();

    change(QStringLiteral("Creating document..."), 20);
    const TDocPageSetup page = PageSetupOf(Settings);
    builder.SetPage(page);
    builder.FlattenPageHeadings(MaxPageHeadingPoints);
    builder.SetHeadingStyles(Settings.HeadingFont);
    // Cover and contents are added in this order because the builder places them in front in the
    // order they are called.
    if (Settings.Cover) {
        change(QStringLiteral("Creating cover..."), 0);
        builder.AddCover(Title);
    }
    if (Settings.Toc) {
        change(QStringLiteral("Creating TOC..."), 0);
        builder.AddTableOfContents(Settings.TOCCaption, Settings.ShowLevel);
    }
    bool marked = false;
    for (size_t k = 0; k < List.size(); ++k) {
        const TDocTitle& title = List[k];
        checkCancelled();
        // Topics spread over 20 to 80 percent: with max 10, the third topic (k 2) reports 2 × 60 /
        // 10 + 20 = 32.
        change(QStringLiteral("Processing (%1 of %2) %3...").arg(k + 1).arg(max).arg(title.Url),
               int(std::lround(double(k) * 60 / max)) + 20);
        builder.MarkHeading(title.Bookmark, HeadingStyleLevel(title.Level),
                            StartsNewPage(Settings.StartNewPage, List, k));
        if (!Settings.XE)
            continue;
        for (const QStringList& levels : IndexEntries(title.Keywords)) {
            // Only Word gets the quote and colon replacements; PDF output keeps the levels as they
            // were written.
            builder.AddIndexMark(title.Bookmark, OnlyWord ? IndexLevelsForWord(levels) : levels);
            marked = true;
        }
    }
    // The index page is added only when at least one mark was made, so no empty index appears.
    if (marked)
        builder.AddIndex(QStringLiteral("Index"));
    checkCancelled();
    change(QStringLiteral("Resizing inline Shapes..."), 80);
    // Pictures are capped at the page width less both margins.
    builder.EmbedPictures(page.TextWidth());
    change(QStringLiteral("Header and footer..."), 90);
    builder.SetHeaderFooter(Settings.Header ? Title : QString(), Settings.Footer);
    change(QStringLiteral("Updating TOC..."), 95);
    builder.UpdateIndexes();
    checkCancelled();
}

// The output is replaced only after the new file is complete. A failure or cancel before the
// rename leaves any existing output untouched, and the auto-removed temporary file disappears.
bool TChmToDocPDF::save(IDocumentBuilder& builder)
{
    change(QStringLiteral("Saving document..."), 98);
    const QString output = OutputFile();
    const QString folder = QFileInfo(output).absolutePath();
    if (!QDir().mkpath(folder))
        throw EQuorixError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    // The lock is checked on the very file that is replaced.
    Abort = false;
    // The loop ends when the file is free or Abort is set. While neither happens, FOnDenied is
    // asked again.
    while (IsFileLocked(output) && !Abort) {
        if (!FOnDenied)
            throw EQuorixError(QStringLiteral("\"%1\" access denied! It probably has been opened.").arg(output));
        FOnDenied(output);
    }
    // Nothing is saved, and the output says it failed.
    if (Abort)
        throw EQuorixError(QStringLiteral("\"%1\" is open in another program: the document was not saved.").arg(output));

    const QString suffix = QFileInfo(output).suffix().toLower();
    // Word output is written as .doc only for a ".doc" suffix; every other Word target is written
    // as .docx.
    const TDocFormat format = !OnlyWord ? TDocFormat::Pdf : suffix == u"doc" ? TDocFormat::Doc : TDocFormat::Docx;
    QTemporaryFile part(folder + QStringLiteral("/.") + QFileInfo(output).fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw EQuorixError(QStringLiteral("Cannot write into the folder \"%1\": %2").arg(folder, part.errorString()));
    part.close();
    builder.Store(part.fileName(), format);
    // A zero-length file is treated as a failed store rather than renamed over a good document.
    if (QFileInfo(part.fileName()).size() == 0)
        throw EQuorixError(QStringLiteral("The office wrote an empty document."));
    // The view options are applied in place to the temporary file, before it replaces the output.
    if (format == TDocFormat::Pdf)
        SetPdfViewOptions(part.fileName(), part.fileName(), Settings.Panes, Settings.PageLayout,
                          Settings.Magnification);
    checkCancelled();
    // An existing output keeps its permissions; a new one gets owner read and write plus read for
    // group and others.
    QFile::setPermissions(part.fileName(), QFileInfo::exists(output) ? QFile::permissions(output)
                                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(output).constData()) != 0)
        throw EQuorixError(QStringLiteral("Cannot write \"%1\".").arg(output));
    part.setAutoRemove(false);
    return true;
}
