/*
 * Converts between the options' TFont and QFont. An empty name or a non-positive size keeps the
 * base font's value, while the four style flags always come from the source.
 */
#include "QtFonts.h"

QFont ToQFont(const TFont& font, const QFont& base)
{
    QFont qfont = base;
    if (!font.Name.isEmpty())
        qfont.setFamily(font.Name);
    if (font.Size > 0)
        qfont.setPointSize(font.Size);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    return qfont;
}

TFont FromQFont(const QFont& font, const TFont& base)
{
    TFont result = base;
    result.Name = font.family();
    // pointSize() is -1 for a font set in pixels, so in that case the base size stays.
    result.Size = font.pointSize() > 0 ? font.pointSize() : base.Size;
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    return result;
}
