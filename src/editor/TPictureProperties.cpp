/*
 * Maps an IMG element's attributes to TPictureProperties and back. Read keeps each attribute's
 * text, turns align into an index into Alignments, and shows an hspace of "-1" as "0". Write
 * compares the edited value with what Read gave and writes only the fields that differ, turning
 * "0" back into "-1". An empty border, spacing or alignment value removes its attribute instead of
 * writing it empty.
 */
#include "TPictureProperties.h"

#include "IHTMLElement.h"

#include <QCoreApplication>

namespace {

const QString SourceAttribute = QStringLiteral("src");
const QString AltAttribute = QStringLiteral("alt");
const QString AlignAttribute = QStringLiteral("align");
const QString BorderAttribute = QStringLiteral("border");
const QString HSpaceAttribute = QStringLiteral("hspace");
const QString VSpaceAttribute = QStringLiteral("vspace");
// A horizontal spacing of none is kept as "-1".
const QString NoSpacing = QStringLiteral("-1");
const QString Zero = QStringLiteral("0");

void putOrRemove(IHTMLElement& picture, const QString& name, const QString& value)
{
    if (value.isEmpty())
        picture.removeAttribute(name);
    else
        picture.setAttribute(name, value);
}

} // namespace

const QList<TPictureProperties::TAlignment>& TPictureProperties::Alignments()
{
    // Entry 0 has an empty value, so choosing it removes align; AlignmentOf matches the other
    // values ignoring case.
    static const QList<TAlignment> alignments{
        {QCoreApplication::translate("TPictureProperties", "默认"), QString()},
        {QCoreApplication::translate("TPictureProperties", "向左"), QStringLiteral("Left")},
        {QCoreApplication::translate("TPictureProperties", "向右"), QStringLiteral("Right")},
        {QCoreApplication::translate("TPictureProperties", "顶部"), QStringLiteral("Top")},
        {QCoreApplication::translate("TPictureProperties", "文本顶部"), QStringLiteral("Texttop")},
        {QCoreApplication::translate("TPictureProperties", "中间"), QStringLiteral("Middle")},
        {QCoreApplication::translate("TPictureProperties", "正中"), QStringLiteral("Absmiddle")},
        {QCoreApplication::translate("TPictureProperties", "基线"), QStringLiteral("Baseline")},
        {QCoreApplication::translate("TPictureProperties", "底部"), QStringLiteral("Bottom")},
        {QCoreApplication::translate("TPictureProperties", "靠下"), QStringLiteral("Absbottom")},
        {QCoreApplication::translate("TPictureProperties", "水平居中"), QStringLiteral("Center")},
    };
    return alignments;
}

int TPictureProperties::AlignmentOf(const QString& value)
{
    const QString wanted = value.trimmed();
    if (wanted.isEmpty())
        return 0;
    const QList<TAlignment>& alignments = Alignments();
    // The search starts at 1 because the empty value of entry 0 never matches a trimmed, non-empty
    // value; "absMiddle" gives 6 and "justify" gives -1.
    for (int i = 1; i < alignments.size(); ++i) {
        if (alignments[i].Value.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QList<int>& TPictureProperties::AlignmentButtonTags()
{
    // Each number indexes Alignments(): tag 1 selects Left and tag 9 selects Absbottom.
    static const QList<int> tags{1, 2, 9, 6, 3, 8, 5};
    return tags;
}

TPictureProperties TPictureProperties::Read(IHTMLElement& picture)
{
    TPictureProperties read;
    read.Source = picture.getAttribute(SourceAttribute);
    read.Alt = picture.getAttribute(AltAttribute);
    read.Alignment = AlignmentOf(picture.getAttribute(AlignAttribute));
    read.Border = picture.getAttribute(BorderAttribute);
    read.HSpace = picture.getAttribute(HSpaceAttribute);
    // Only exactly "-1" is shown as "0"; any other hspace text is kept as read.
    if (read.HSpace == NoSpacing)
        read.HSpace = Zero;
    read.VSpace = picture.getAttribute(VSpaceAttribute);
    return read;
}

void TPictureProperties::Write(IHTMLElement& picture, const TPictureProperties& read) const
{
    // Source and alt are set even when empty, never removed.
    if (Source != read.Source)
        picture.setAttribute(SourceAttribute, Source);
    if (Alt != read.Alt)
        picture.setAttribute(AltAttribute, Alt);
    // An alignment of -1, an align value not in the list, is never written, so the page keeps that
    // value.
    if (Alignment != read.Alignment && Alignment >= 0)
        putOrRemove(picture, AlignAttribute, Alignments()[Alignment].Value);
    if (Border != read.Border)
        putOrRemove(picture, BorderAttribute, Border);
    // With "0" read (from "-1"), an edit to "5" writes hspace="5", a "0" writes "-1", and empty
    // removes the attribute.
    if (HSpace != read.HSpace)
        putOrRemove(picture, HSpaceAttribute, HSpace == Zero ? NoSpacing : HSpace);
    if (VSpace != read.VSpace)
        putOrRemove(picture, VSpaceAttribute, VSpace);
}
