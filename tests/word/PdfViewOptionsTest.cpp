// The opening view written into a PDF's catalog: the real first page and
// its own height, a file every reader still accepts, and nothing written
// for the viewer's defaults.
#include "OutputTestSupport.h"
#include "PdfViewOptions.h"
#include "QtPrinting.h"
#include "QuorixError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Must be defined before any qpdf header is included, because those headers read it when they are
// compiled.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// A PDF of two pages of 100 x 150 mm whose first page is not object 3.
void writePdf(const QString& path)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int n = 0; n < 2; ++n) {
        // A filler object is made before each page, so the first page does not get the lowest
        // object number; a reference hard-wired to one object number would then fail the test.
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Filler " + std::to_string(n) + " >>"));
        QPDFObjectHandle page = pdf.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 283.5 425.2] /Resources << >> >>"));
        pages.addPage(QPDFPageObjectHelper(page), false);
    }
    QPDFWriter writer(pdf, QFile::encodeName(path).constData());
    // A static ID keeps the written bytes the same from one run to the next.
    writer.setStaticID(true);
    writer.write();
}

QString catalogText(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFObjectHandle root = pdf.getRoot();
    QString text;
    // Only the keys that are present are added, each as "key value;", so an empty result means
    // none of the three was written.
    for (const char* key : {"/PageLayout", "/PageMode", "/OpenAction"}) {
        if (root.hasKey(key))
            text += QString::fromLatin1(key) + ' ' + QString::fromStdString(root.getKey(key).unparse()) + ';';
    }
    const QPDFObjGen first = QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle().getObjGen();
    // The first page's reference is replaced by "first", so the expectations do not depend on
    // object numbers: if the page were object 4 generation 0, "4 0 R" would become "first".
    return text.replace(QString::fromStdString(first.unparse(' ')) + " R", "first");
}

} // namespace

TEST(PdfViewOptions, CatalogGetsTheViewOfTheRealFirstPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("a.pdf");
    // The three numbers are passed straight to SetPdfViewOptions. Both fit-by-width cases expect
    // 425.2, the first page's own height.
    const struct {
        int panes, layout, magnification;
        const char* catalog;
    } cases[] = {
        {1, 1, 1, "/PageLayout /SinglePage;/PageMode /UseOutlines;/OpenAction [ first /FitH 425.2 ];"},
        {2, 3, 2, "/PageLayout /TwoColumnRight;/PageMode /UseThumbs;/OpenAction [ first /Fit ];"},
        {0, 2, 3, "/OpenAction [ first /FitBH 425.2 ];"},
        {0, 0, 4, "/OpenAction [ first /XYZ null null 1 ];"},
        {0, 2, 0, ""}, // continuous is the viewer's own default
    };
    for (const auto& c : cases) {
        // The file is written fresh for every case, because source and target are the same path
        // and the previous case has changed it.
        writePdf(pdf);
        SetPdfViewOptions(pdf, pdf, c.panes, c.layout, c.magnification);
        EXPECT_EQ(catalogText(pdf), QString::fromLatin1(c.catalog)) << c.catalog;
        // qpdf reads the cross-reference table it wrote without repairing it.
        QPDF check;
        check.processFile(QFile::encodeName(pdf).constData());
        // If qpdf had to repair the cross-reference table while reading, it would leave a warning
        // here.
        EXPECT_TRUE(check.getWarnings().empty());
        // Only the PDF may be left in the folder, so no temporary file may remain after an
        // in-place rewrite.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.pdf"});
    }
}

TEST(PdfViewOptions, DefaultsLeaveTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("a.pdf");
    writePdf(pdf);
    const QByteArray before = OutputTest::ReadBytes(pdf);
    SetPdfViewOptions(pdf, pdf, 0, 0, 0);
    // With every option at zero, the file must be byte for byte the same, not just equivalent.
    EXPECT_EQ(OutputTest::ReadBytes(pdf), before);
}

TEST(PdfViewOptions, ANonPdfIsRefusedAndTheTargetKept)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.pdf");
    OutputTest::WriteBytes(bad, "not a pdf");
    // A non-PDF source must throw the project's error type and not be passed through silently.
    EXPECT_THROW(SetPdfViewOptions(bad, bad, 1, 0, 0), EQuorixError);
    EXPECT_EQ(OutputTest::ReadBytes(bad), "not a pdf");
    // The refused target keeps its old bytes, and no partial output is left next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bad.pdf"});
}
