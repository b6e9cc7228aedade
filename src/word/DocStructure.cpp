/*
 * Turns the contents into one flat list of document titles and derives from it the rules that
 * shape the Word or PDF file: page breaks, heading style levels, heading text, index entries, the
 * output file name and the page size. AssignToTitleList gives every title its Index and its
 * Bookmark, which the builder steps later use to find each heading. StartsNewPage and
 * HeadingStyleLevel read the Level that list sets. The functions keep no state between calls.
 */
#include "DocStructure.h"

#include "IndexKeywords.h"
#include "TContents.h"
#include "TDocPDFSettings.h"
#include "TLeftTreeData.h"
#include "TextSearch.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Item points at the contents item itself, so a title is valid only while `contents` keeps that
// item alive.
TDocTitle titleOf(const TContentsItem& item, int level)
{
    TDocTitle title;
    title.Topic = item.Title;
    title.Level = level;
    title.Url = item.Url;
    title.Icon = item.Icon;
    title.Status = item.Status;
    title.Keywords = item.Keywords;
    title.ContextNumber = item.ContextNumber;
    title.ChapterNumber = item.ChapterNumber;
    title.Item = &item;
    return title;
}

} // namespace

// The reserve counts one extra place for the addenda heading. Contents levels are lowered by one,
// while pages outside the contents keep their own level.
std::vector<TDocTitle> AssignToTitleList(const TContents& contents, bool discard, const QString& addenda)
{
    std::vector<TDocTitle> titles;
    titles.reserve(contents.ContentsItems.size() + contents.NonContentsItems.size() + 1);
    for (const auto& item : contents.ContentsItems)
        titles.push_back(titleOf(*item, item->Level - 1));
    // The heading is added only when pages outside the contents exist and are not discarded, so no
    // heading is left with nothing under it.
    if (!discard && !contents.NonContentsItems.empty()) {
        TDocTitle heading;
        heading.Topic = addenda;
        heading.Status = StatusNoLink;
        titles.push_back(heading);
        // Their level 1 makes them children of the heading.
        for (const auto& item : contents.NonContentsItems)
            titles.push_back(titleOf(*item, item->Level));
    }
    // Numbers are given after every push, so the heading gets one too. With 3 contents items and 2
    // other pages, the heading is Bookmark3 and the pages are Bookmark4 and Bookmark5.
    for (size_t k = 0; k < titles.size(); ++k) {
        titles[k].Index = int(k);
        titles[k].Bookmark = QStringLiteral("Bookmark") + QString::number(k);
    }
    return titles;
}

// A k past the end gives false rather than reading out of range. Under the default branch,
// startNewPage 4 breaks before levels 0 to 2, and a negative value never breaks.
bool StartsNewPage(int startNewPage, const std::vector<TDocTitle>& titles, size_t k)
{
    if (k == 0 || k >= titles.size())
        return false;
    switch (startNewPage) {
    case 0:
        return false;
    case 1:
        return titles[k].Level == 0;
    case 2:
        return true;
    default:
        return startNewPage > 2 && titles[k].Level < startNewPage - 1;
    }
}

// Level 0 gives 1, level 8 gives 9, level 12 also gives 9, and a negative level gives 1.
int HeadingStyleLevel(int level)
{
    return std::clamp(level + 1, 1, 9);
}

QString HeadingText(const TDocTitle& title, bool titleNumber)
{
    if (titleNumber && !title.ChapterNumber.isEmpty())
        return title.ChapterNumber + QLatin1Char(' ') + title.Topic;
    return title.Topic;
}

QList<QStringList> IndexEntries(const QString& keywords)
{
    QList<QStringList> entries;
    // CR becomes LF, so CRLF, CR and LF line ends all split alike, and the empty lines a CRLF
    // leaves are skipped.
    const QStringList lines = QString(keywords).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString keyword = TrimBlanks(line);
        if (keyword.isEmpty())
            continue;
        QStringList levels = KeywordLevels(keyword);
        levels.last() = KeywordAnchor(levels.last()).Page;
        for (QString& level : levels)
            level = TrimBlanks(level);
        // Levels that trimming left empty are dropped, and so is an entry with no level left.
        levels.removeAll(QString());
        if (levels.isEmpty())
            continue;
        // Extra levels are folded into the third: [a, b, c, d, e] becomes [a, b, "c/d"], then [a,
        // b, "c/d/e"].
        while (levels.size() > 3)
            levels[2] += QLatin1Char('/') + levels.takeAt(3);
        entries << levels;
    }
    return entries;
}

QStringList IndexLevelsForWord(const QStringList& levels)
{
    QStringList safe;
    for (QString level : levels) {
        // Quotes alternate within each level and start as opening again for the next one: say "hi"
        // becomes say “hi”.
        bool open = true;
        for (QChar& c : level) {
            if (c == u'"') {
                c = open ? QChar(0x201C) : QChar(0x201D);
                open = !open;
            } else if (c == u':') {
                c = QChar(0xA789); // modifier letter colon
            }
        }
        safe << level;
    }
    return safe;
}

// "out/Help.DOCX" for Word stays as it is, "out/help" gives "out/help.docx", and "out/help.chm"
// for PDF gives "out/help.pdf".
QString DocumentOutputFile(const QString& target, bool onlyWord)
{
    const QFileInfo info(target);
    const QString suffix = info.suffix().toLower();
    if (onlyWord && (suffix == u"doc" || suffix == u"docx"))
        return target;
    const QString extension = onlyWord ? QStringLiteral(".docx") : QStringLiteral(".pdf");
    // A dot inside a folder name is no extension.
    if (suffix.isEmpty() || (info.fileName().startsWith(u'.') && info.fileName().count(u'.') == 1))
        return target + extension;
    // The suffix is cut together with its dot: "a/b.x.htm" becomes "a/b.x" plus the new extension.
    return target.left(target.size() - suffix.size() - 1) + extension;
}

// Settings hold whole millimetres, and each value is multiplied by 100 into hundredths. Negative
// margins count as 0.
TDocPageSetup PageSetupOf(const TDocPDFSettings& settings)
{
    TDocPageSetup page;
    switch (settings.PaperSize) {
    case 2: // Letter
        page.Width = 21590, page.Height = 27940;
        break;
    case 23: // Tabloid
        page.Width = 27940, page.Height = 43180;
        break;
    case 4: // Legal
        page.Width = 21590, page.Height = 35560;
        break;
    case 6: // A3
        page.Width = 29700, page.Height = 42000;
        break;
    case 11: // B5
        page.Width = 18200, page.Height = 25700;
        break;
    case 41:
        // A custom size needs both sides positive; otherwise it falls through to A4.
        if (settings.Width > 0 && settings.Height > 0) {
            page.Width = settings.Width * 100, page.Height = settings.Height * 100;
            break;
        }
        [[fallthrough]];
    default: // A4
        page.Width = 21000, page.Height = 29700;
        break;
    }
    page.Top = std::max(0, settings.Top) * 100;
    page.Bottom = std::max(0, settings.Bottom) * 100;
    page.Left = std::max(0, settings.Left) * 100;
    page.Right = std::max(0, settings.Right) * 100;
    return page;
}
