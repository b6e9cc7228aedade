/*
 * Writes a PDF's opening view with qpdf. The source is read, and /PageLayout, /PageMode and
 * /OpenAction are set in its catalog. The result is written to a temporary file in the target's
 * folder and then renamed over the target. openAction builds the destination array for the first
 * page, and number writes its coordinate.
 */
#include "PdfViewOptions.h"

#include "QuorixError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

// Whole values are written as integers and others as reals with two decimals: 842 stays 842, and
// 841.89 stays 841.89.
QPDFObjectHandle number(double value)
{
    if (value == std::floor(value))
        return QPDFObjectHandle::newInteger(static_cast<long long>(value));
    return QPDFObjectHandle::newReal(value, 2);
}

// The opening action on the real first page, at the top of its own page
// box rather than assuming any paper.
QPDFObjectHandle openAction(QPDF& pdf, int magnification)
{
    // With no pages a null is returned, and the caller then writes no action.
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    if (pages.empty())
        return QPDFObjectHandle::newNull();
    QPDFPageObjectHelper& first = pages.front();
    double top = 0;
    QPDFObjectHandle box = first.getMediaBox();
    // The top is the fourth MediaBox entry (its upper y). If the box is not a four-number array,
    // the top stays 0.
    if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
        top = box.getArrayItem(3).getNumericValue();
    QPDFObjectHandle action = QPDFObjectHandle::newArray();
    action.appendItem(first.getObjectHandle());
    switch (magnification) {
    case 1:
        action.appendItem(QPDFObjectHandle::newName("/FitH"));
        action.appendItem(number(top));
        break;
    case 2:
        action.appendItem(QPDFObjectHandle::newName("/Fit"));
        break;
    case 3:
        action.appendItem(QPDFObjectHandle::newName("/FitBH"));
        action.appendItem(number(top));
        break;
    // Magnification 4 ends here: null left and top keep the current position, and zoom 1 is 100%.
    default:
        action.appendItem(QPDFObjectHandle::newName("/XYZ"));
        action.appendItem(QPDFObjectHandle::newNull());
        action.appendItem(QPDFObjectHandle::newNull());
        action.appendItem(QPDFObjectHandle::newInteger(1));
        break;
    }
    return action;
}

} // namespace

void SetPdfViewOptions(const QString& source, const QString& target, int panes, int pageLayout, int magnification)
{
    // Nothing is read or written, so with a distinct target the target is not created either.
    if (panes == 0 && pageLayout == 0 && magnification == 0)
        return;
    const QString folder = QFileInfo(target).absolutePath();
    // The temporary file sits in the target's folder so that the rename never crosses file
    // systems. The leading dot hides it on Unix.
    QTemporaryFile part(folder + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    // Opening creates the file and reserves its name. It is then closed because QPDFWriter opens
    // it again by that name.
    if (!part.open())
        throw EQuorixError(QStringLiteral("Cannot write the PDF file \"%1\": %2").arg(target, part.errorString()));
    part.close();
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(source).constData());
        QPDFObjectHandle catalog = pdf.getRoot();
        // A pageLayout of 0 or 2, or a panes value of 0, leaves whatever key the file already had.
        if (pageLayout == 1)
            catalog.replaceKey("/PageLayout", QPDFObjectHandle::newName("/SinglePage"));
        else if (pageLayout == 3)
            catalog.replaceKey("/PageLayout", QPDFObjectHandle::newName("/TwoColumnRight"));
        if (panes == 1)
            catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        else if (panes == 2)
            catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseThumbs"));
        if (magnification >= 1 && magnification <= 4) {
            QPDFObjectHandle action = openAction(pdf, magnification);
            if (!action.isNull())
                catalog.replaceKey("/OpenAction", action);
        }
        QPDFWriter writer(pdf, QFile::encodeName(part.fileName()).constData());
        writer.write();
    } catch (const std::exception& error) {
        // qpdf failures become EQuorixError. The temporary file is still set to auto-remove, so it
        // is deleted on this path.
        throw EQuorixError(QStringLiteral("Cannot set the opening view of the PDF file \"%1\": %2")
                               .arg(source, QString::fromLocal8Bit(error.what())));
    }
    // A temporary file is private to its owner; a document is not.
    QFile::setPermissions(part.fileName(), QFileInfo::exists(target) ? QFile::permissions(target)
                                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces the target in one step: a reader never sees half a file.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw EQuorixError(QStringLiteral("Cannot write the PDF file \"%1\".").arg(target));
    // The temporary name was moved onto the target, so the object must not try to remove it on
    // destruction.
    part.setAutoRemove(false);
}
