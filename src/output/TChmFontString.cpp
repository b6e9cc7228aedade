/*
 * Reads and writes the "face,size,charset" font strings: ParseSample turns one into numbers for a
 * sample, DialogFields into values for the dialog's controls, and Compose builds the string back
 * from them. CharsetEntries is the list the dialog indexes; CharsetNumber maps an entry to the
 * number the string stores, so all three agree through it.
 */
#include "TChmFontString.h"

#include "TextUtils.h"

#include <QCoreApplication>

namespace {

const QString Comma = QStringLiteral(",");
constexpr int DefaultSize = 8;

// "10" gives 10; text toInt rejects, such as "big", gives none.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<TChmFontString::TSample> TChmFontString::ParseSample(const QString& text)
{
    const QStringList pieces = SplitAndTrim(text, Comma);
    // Three pieces are needed; any after the third are ignored.
    if (pieces.size() <= 2)
        return std::nullopt;
    TSample sample;
    sample.Face = pieces[0];
    // Example: "Arial,big,134" gives Size 8 and Charset 134.
    sample.Size = number(pieces[1]).value_or(DefaultSize);
    sample.Charset = number(pieces[2]).value_or(0);
    return sample;
}

const QStringList& TChmFontString::CharsetEntries()
{
    // Built once, on the first call; the translations are looked up then.
    static const QStringList entries = {
        QStringLiteral("0   ANSI"),
        QCoreApplication::translate("TChmFontString", "1   默认"),
        QCoreApplication::translate("TChmFontString", "2   符号"),
        QStringLiteral("77  MAC"),
        QCoreApplication::translate("TChmFontString", "128 SHIFTJIS - 日语"),
        QCoreApplication::translate("TChmFontString", "129 汉古尔 - 韩语"),
        QCoreApplication::translate("TChmFontString", "130 乔哈布 - 韩语"),
        QCoreApplication::translate("TChmFontString", "134 GB2312 - (中国) 中文 (简体)"),
        QCoreApplication::translate("TChmFontString", "136 中文 BIG5 - 中文 (繁体)"),
        QCoreApplication::translate("TChmFontString", "161 希腊语"),
        QCoreApplication::translate("TChmFontString", "162 土耳其语"),
        QCoreApplication::translate("TChmFontString", "163 越南语"),
        QCoreApplication::translate("TChmFontString", "177 希伯来语"),
        QCoreApplication::translate("TChmFontString", "178 阿拉伯语简体"),
        QCoreApplication::translate("TChmFontString", "179 阿拉伯语繁体"),
        QCoreApplication::translate("TChmFontString", "180 阿拉伯语的用户"),
        QCoreApplication::translate("TChmFontString", "181 希伯来语的用户"),
        QCoreApplication::translate("TChmFontString", "186 波罗的海语"),
        QCoreApplication::translate("TChmFontString", "204 俄语"),
        QCoreApplication::translate("TChmFontString", "222 泰语"),
        QCoreApplication::translate("TChmFontString", "238 东欧语"),
        QStringLiteral("254 PC437"),
        QStringLiteral("255 OEM"),
    };
    return entries;
}

QString TChmFontString::CharsetNumber(const QString& entry)
{
    // "134 GB2312 - ..." gives "134"; an entry without a blank is returned whole.
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

std::optional<TChmFontString::TDialogFields> TChmFontString::DialogFields(const QString& text)
{
    const QStringList pieces = SplitAndTrim(text, Comma);
    if (pieces.size() <= 2)
        return std::nullopt;
    TDialogFields fields;
    fields.Face = pieces[0];
    // Kept as text; a size that is not a number becomes "8".
    fields.Size = number(pieces[1]) ? pieces[1] : QString::number(DefaultSize);
    const QStringList& entries = CharsetEntries();
    // Each number appears once in the list, so at most one entry matches; "3", for example, leaves
    // -1.
    for (int n = 0; n < entries.size(); ++n)
        if (CharsetNumber(entries[n]) == pieces[2])
            fields.CharsetIndex = n;
    return fields;
}

std::optional<QString> TChmFontString::Compose(const QString& face, const QString& size, int charsetIndex)
{
    // The size is trimmed, so " 10 " is accepted and written as "10".
    if (!number(size.trimmed()))
        return std::nullopt;
    const QStringList& entries = CharsetEntries();
    // Example: index 7 gives "Arial,10,134"; -1 gives "Arial,10,".
    const QString charset =
        charsetIndex >= 0 && charsetIndex < entries.size() ? CharsetNumber(entries[charsetIndex]) : QString();
    return face + Comma + size.trimmed() + Comma + charset;
}
