/*
 * One case-insensitive search for the opening tag of any anchor or block element decides.
 */
#include "AnchorContent.h"

#include <QRegularExpression>

bool AnchorCanHold(const QString& html)
{
    // A blank, "/" or ">" must follow the name, so "<abbr>" is never taken for "<a".
    static const QRegularExpression notInline(
        QStringLiteral("<(a|p|div|h[1-6]|ul|ol|li|dl|dt|dd|table|tr|td|th|tbody|thead|tfoot|caption|blockquote|pre|"
                       "hr|address|center|form|fieldset|section|article|header|footer|nav|aside|figure)[\\s/>]"),
        QRegularExpression::CaseInsensitiveOption);
    return !html.contains(notInline);
}
