#pragma once

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// Plain-text search helpers shared by the page routines. "Without case" here
// always means: both sides lower-cased one UTF-16 unit at a time, so that a
// position found in a lower-cased copy is the same position in the original.

// The decimal digits of `value` (with "-" when negative), written at the
// end of `digits`: for the numbers tens of thousands of lines hold, with no
// string of their own.
QStringView DecimalDigits(char16_t (&digits)[12], int value);

// TAB, LF, CR and space: the only whitespace the HTML routines know.
bool IsHtmlSpace(QChar c);

// One unit lowered as ToLowerSameLength lowers it: ASCII without Qt's tables.
inline char16_t LowerUnit(char16_t u)
{
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    return QChar::toLower(u); // simple mapping: one unit stays one unit
}

// Lower case, one UTF-16 unit for one (QString::toLower may change the length,
// e.g. for U+0130, and positions would no longer agree).
QString ToLowerSameLength(const QString& text);

// text.toLower(), ASCII text (as paths nearly always are) lowered without
// Qt's tables, and not copied when it holds no capital.
QString LowerCased(const QString& text);
// The same for ASCII text; nullopt when a unit lies beyond ASCII, where
// lowering and case folding differ.
std::optional<QString> LowerCasedAscii(const QString& text);

// First position of `lowerPattern` in `lowerText` at or after `from`, or -1.
// Both must already be lower-cased with ToLowerSameLength.
qsizetype IndexOfLower(const QString& lowerText, const QString& lowerPattern, qsizetype from = 0);

// Whether the processor compares sixteen units at once (AVX2): the page
// scanners then take blocks of sixteen.
bool ProcessorHasAvx2();

// The first position of `unit` in `text` at or after `from`, or -1: for
// walking from tag to tag of a page, without a call into the library for
// each.
qsizetype NextUnit(QStringView text, char16_t unit, qsizetype from);

// The first position of `pattern` in `text`, or -1: for a long pattern
// looked for in every page, whose likely places are found sixteen units at
// a time.
qsizetype IndexOfText(QStringView text, QStringView pattern);

// Whether `a` and `b` are the same once lowered as ToLowerSameLength lowers,
// without lowering copies of them.
bool EqualsLowered(QStringView a, QStringView b);

// IndexOfLower on `text` as ToLowerSameLength would lower it, without
// making the lower-cased copy: for one search in a long page.
qsizetype IndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from = 0);

// Every occurrence of `pattern`, compared without case, replaced by
// `replacement`: left to right, non-overlapping. An empty pattern changes nothing.
QString ReplaceNoCase(const QString& text, const QString& pattern, const QString& replacement);

// Every placeholder of the form "($NAME$)" among `values` (name, value pairs;
// compared without case) replaced by its value in one pass, left to right:
// a value that itself contains a placeholder (a title "The ($content$) tag",
// a page showing "($CHARSET$)") is kept as it is.
using TPlaceholderValues = std::vector<std::pair<QString, QString>>;
QString FillPlaceholders(const QString& text, const TPlaceholderValues& values);

// Every occurrence of `marker` (compared without case) written in lower case,
// so that the caller can then search for the lower-case marker exactly.
QString FoldMarker(const QString& text, const QString& marker);

// FoldMarker for several markers at once (one lower-cased copy).
QString FoldMarkers(const QString& text, std::initializer_list<QStringView> markers);

// Blanks and control characters (up to U+0020) removed from both ends.
QString TrimBlanks(QStringView text);
// The same without a copy.
QStringView TrimBlanksView(QStringView text);

// Whether `text` contains `pattern`, compared without case.
bool ContainsNoCase(const QString& text, const QString& pattern);
