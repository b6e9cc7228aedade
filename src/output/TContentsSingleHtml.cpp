// The single HTML output's generators: the whole table of contents as one
// page, each topic a numbered heading with its page's styles and body, links
// between topics turned into links to the headings.
#include "TContents.h"

#include "Entities.h"
#include "PageThreads.h"
#include "Paths.h"
#include "THTMLRefer.h"
#include "TQrx.h"
#include "StringViewMap.h"
#include "TextSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The mark Word leaves in the pages it saves: their styles are kept apart
// from the link rewriting. Looked for in every page, so by its last unit
// first (Horspool): most of a page is passed over a mark's length at a time.
bool isWordPage(const QString& all)
{
    static constexpr QStringView mark = u"<meta name=ProgId content=Word.Document>";
    static const auto skips = [] {
        std::array<qsizetype, 128> table;
        table.fill(mark.size());
        for (qsizetype i = 0; i + 1 < mark.size(); ++i)
            table[mark[i].unicode()] = mark.size() - 1 - i;
        return table;
    }();
    const qsizetype last = mark.size() - 1;
    const char16_t lastUnit = mark[last].unicode();
    for (qsizetype at = 0; at + mark.size() <= all.size();) {
        const char16_t u = all[at + last].unicode();
        if (u == lastUnit && QStringView(all).mid(at, mark.size()) == mark)
            return true;
        at += u < 128 ? skips[u] : mark.size();
    }
    return false;
}

// HTML has headings h1 to h6; deeper topics share the smallest one.
QString headingTag(int level)
{
    return QLatin1Char('h') + QString::number(std::clamp(level, 1, 6));
}

// RelativeUrl(root, file): for a file below the project folder whose path
// there has no "\" and no empty part, as nearly every reference has, that
// path as it is, without cutting both paths into parts.
QString fromRoot(const QString& root, const QString& file)
{
    if (root.startsWith(u'/') && root.endsWith(u'/') && file.startsWith(root)) {
        const QStringView rest = QStringView(file).mid(root.size());
        if (!rest.isEmpty() && !rest.startsWith(u'/') && !rest.contains(u'\\') && !rest.contains(u"//"))
            return rest.toString();
    }
    return RelativeUrl(root, file);
}

// A topic's anchor and numbered heading, a line of the file.
QString heading(const TContentsItem& item)
{
    const QString tag = headingTag(item.Level);
    QString line;
    line += u"<a name=\"A";
    line += QString::number(item.Index);
    line += u"\"></a><";
    line += tag;
    line += u'>';
    line += item.ChapterNumber;
    line += u' ';
    line += EncodeEntities(item.Title);
    line += u"</";
    line += tag;
    line += u'>';
    line += CRLF;
    return line;
}

} // namespace

struct TContents::TSingleHtmlLinks {
    QHash<QString, int> First; // lower-cased Url with "/" separators -> item index
};

// A reference of a page as the single file writes it.
struct TContents::TSingleHtmlReference {
    QString Text;       // from the project folder, or the topic's anchor "#A" + index
    bool Topic = false; // names the page of a topic
};

// What a reference of a page becomes in the file: its path from the project
// folder, or the anchor of the topic whose page it names.
TContents::TSingleHtmlReference TContents::singleHtmlReference(QStringView piece, THTMLRefer& refer, bool inRoot,
                                                               const QString& root, const TSingleHtmlLinks& links)
{
    const THTMLRefer::TReference& reference = refer.Reference(piece);
    TSingleHtmlReference one;
    one.Text = inRoot && (reference.File.isEmpty() || reference.File == reference.Path)
        ? piece.toString()
        : fromRoot(root, reference.File.isEmpty() ? reference.Path : reference.File);
    const auto target = links.First.constFind(ToLowerSameLength(ToSlashes(one.Text)));
    if (target != links.First.cend()) {
        one.Topic = true;
        one.Text = QStringLiteral("#A") + QString::number(*target);
    }
    return one;
}

namespace {

TContents::TSingleHtmlLinks topicLinks(const TContents::TItemList& items)
{
    TContents::TSingleHtmlLinks links;
    links.First.reserve(qsizetype(items.size()));
    for (const auto& item : items) {
        if (!item->Accessible || item->Url.isEmpty())
            continue;
        const QString key = ToLowerSameLength(ToSlashes(item->Url));
        if (!links.First.contains(key)) // the first topic showing a page gets its links
            links.First.insert(key, item->Index);
    }
    return links;
}

// The pieces (literal, reference, literal, ...) joined, each reference to a
// topic page turned into the topic's anchor; a reference followed by "#"
// is dropped, so "page.htm#part" becomes "#part", the page's own anchor.
QString changeLinks(const QStringList& pieces, const TContents::TSingleHtmlLinks& links)
{
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (i % 2 == 0) {
            result += piece;
            continue;
        }
        const auto target = links.First.constFind(ToLowerSameLength(ToSlashes(piece)));
        if (target == links.First.cend())
            result += piece;
        else if (!pieces[i + 1].startsWith(u'#'))
            result += QStringLiteral("#A") + QString::number(*target);
    }
    return result;
}

} // namespace

void TContents::OutputPagesSingleHTML(const QString& outputFolder)
{
    if (qrx == nullptr || qrx->RootDir.isEmpty())
        return;
    const QString& root = qrx->RootDir;
    const QString folder = WithTrailingSeparator(outputFolder);
    const QStringList files = FileListForCopy.Paths();
    for (const QString& file : files) {
        if (!file.startsWith(root, Qt::CaseInsensitive))
            continue; // the copy list keeps to the project folder; this is a second guard
        const QString target = folder + file.mid(root.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            ReadInfo(this, QStringLiteral("Cannot copy \"%1\" to \"%2\".").arg(file, target));
    }
}

QString TContents::MakeSingleHtmlTOC() const
{
    static const QString indent = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    QString toc = QStringLiteral("<div class=\"toc\"><a name=\"toc\"></a>") + CRLF;
    qsizetype expected = toc.size() + 6; // one line a topic, appended in place
    for (const auto& item : ContentsItems)
        expected += (item->Level - 1) * indent.size() + item->ChapterNumber.size() + item->Title.size() * 2 + 40;
    toc.reserve(expected);
    for (const auto& item : ContentsItems) {
        for (int level = 1; level < item->Level; ++level)
            toc += indent;
        toc += item->ChapterNumber;
        toc += u" <a href=\"#A";
        toc += QString::number(item->Index);
        toc += u"\">";
        toc += EncodeEntities(item->Title);
        toc += u"</a><BR>";
        toc += CRLF;
    }
    toc += QStringLiteral("</div>");
    return toc;
}

QString TContents::MakeSingleHtml()
{
    QString html;
    AppendSingleHtml(html);
    return html;
}

// References are written from the page's folder; the combined file sits
// where the project folder is. They are re-addressed, named as the files are
// on disk, and rewritten in the same pass; those of a page in the project
// folder whose names are exact stay as written.
void TContents::RebaseReferences(const TContentsItem& item, const QString& text, THTMLRefer& refer,
                                 QHash<QString, QString>& rebased, QStringList& pieces) const
{
    const QString& root = qrx->RootDir;
    const auto read = m_pageFiles.constFind(item.Url);
    const QString pageFile = read != m_pageFiles.cend() ? *read : ItemFilePath(item);
    const QString pageFolder = WithTrailingSeparator(QFileInfo(pageFile).absolutePath());
    const bool inRoot = pageFolder == root;
    refer.GetTemplate(text, pageFolder, pieces);
    for (qsizetype i = 1; i < pieces.size(); i += 2) {
        const QString key = pageFolder + pieces[i];
        auto known = rebased.constFind(key);
        if (known == rebased.cend()) {
            const QString path = NormalizePath(key);
            const QString file = refer.ExistingFile(path);
            known = rebased.insert(key, inRoot && (file.isEmpty() || file == path)
                                            ? pieces[i]
                                            : RelativeUrl(root, file.isEmpty() ? path : file));
        }
        pieces[i] = *known;
    }
}

void TContents::AppendSingleHtml(QString& html)
{
    if (qrx == nullptr)
        return;
    const QString& root = qrx->RootDir;
    TExtensionList scanned;
    if (ExtensionList.Count() == 0)
        scanned.ScanProjectExtensions(root);
    // One scanner for the whole file, the collection's when there is one:
    // it already knows which files exist.
    std::unique_ptr<THTMLRefer> ownRefer;
    if (!m_refer || ExtensionList.Count() == 0)
        ownRefer = std::make_unique<THTMLRefer>(ExtensionList.Count() == 0 ? scanned : ExtensionList);
    THTMLRefer& refer = ownRefer ? *ownRefer : *m_refer;
    const TExtensionList& extensions = ExtensionList.Count() == 0 ? scanned : ExtensionList;
    const TSingleHtmlLinks links = topicLinks(ContentsItems);
    const QString back = QStringLiteral("<p align=\"right\" class=\"back\">[<a href=\"#toc\">TOP</a>]</p>");
    TStringViewMap<TStringViewMap<TSingleHtmlReference>> rebased; // page folder -> reference as written -> ...

    // Finding what may be a reference in a page reads only its text: done
    // for every page ahead, on every core. What the finds name is looked up
    // as the pages are written, in the tree's order.
    struct TScannedPage {
        const TContentsItem* Item;
        bool Word = false;
        std::vector<THTMLRefer::TPosition> Candidates;
        // Where the page is written and, but for one thread, what: its
        // references rewritten (a null Text drops the reference).
        struct TPiece {
            int Start;
            int End;
            const QString* Text;
        };
        std::vector<TPiece> Pieces;
        QString Heading;
        qsizetype Offset = 0;
    };
    std::vector<TScannedPage> pages;
    pages.reserve(ContentsItems.size());
    for (const auto& item : ContentsItems)
        pages.push_back({item.get(), false, {}, {}, QString(), 0});
    const bool oneThread = OutputThreads == 1;
    ForEachPage(pages, OutputThreads, [&extensions, oneThread](TScannedPage& page) {
        const TContentsItem& item = *page.Item;
        if (!oneThread)
            page.Heading = heading(item);
        if (item.Status != StatusLinked || !item.Accessible)
            return;
        page.Word = isWordPage(item.All);
        if (page.Word || item.Style.isEmpty())
            THTMLRefer::FindCandidates(item.Content, extensions, page.Candidates);
        else
            THTMLRefer::FindCandidates(QString(item.Style + item.Content), extensions, page.Candidates);
    });

    if (!oneThread) {
        // The pages are written on every core too, each at its place in
        // the text: what each reference becomes is worked out first, in
        // the tree's order, and with it the page's length.
        const qsizetype start = html.size();
        qsizetype size = 0;
        for (TScannedPage& page : pages) {
            const TContentsItem* item = page.Item;
            page.Offset = start + size;
            size += page.Heading.size();
            if (item->Status == StatusUnsaved) {
                size += 10 + CRLF.size();
                continue;
            }
            if (item->Status != StatusLinked || !item->Accessible)
                continue;
            ReadInfo(this, item->Url);
            // The page's text is its styles and body joined, which is
            // never made here: a reference is taken from the one it lies in.
            const qsizetype styles = !page.Word ? item->Style.size() : 0;
            const auto at = [&](qsizetype i) { return i < styles ? item->Style[i] : item->Content[i - styles]; };
            QString spare;
            const auto pieceOf = [&](const THTMLRefer::TPosition& position) {
                if (position.End <= styles)
                    return QStringView(item->Style).mid(position.Start, position.End - position.Start);
                if (position.Start >= styles)
                    return QStringView(item->Content).mid(position.Start - styles, position.End - position.Start);
                spare = item->Style.mid(position.Start);
                spare += QStringView(item->Content).left(position.End - styles);
                return QStringView(spare);
            };
            const qsizetype length = styles + item->Content.size();
            size += length + CRLF.size() + (page.Word ? item->Style.size() + CRLF.size() : 0)
                + (qrx->SingleHtmlHasToc ? back.size() + CRLF.size() : 0);
            const auto read = m_pageFiles.constFind(item->Url);
            const QString pageFolder = FolderOfFile(read != m_pageFiles.cend() ? *read : ItemFilePath(*item));
            // KeepReferences, piece by piece.
            refer.SetFolder(pageFolder);
            std::vector<THTMLRefer::TPosition> positions;
            for (const THTMLRefer::TPosition& candidate : page.Candidates) {
                const THTMLRefer::TReference& reference = refer.Reference(pieceOf(candidate));
                if (reference.Relative && !reference.File.isEmpty())
                    positions.push_back(candidate);
            }
            page.Candidates = {};
            const bool inRoot = pageFolder == root;
            auto folder = rebased.find(pageFolder);
            if (folder == rebased.end())
                folder = rebased.emplace(pageFolder, TStringViewMap<TSingleHtmlReference>()).first;
            qsizetype copied = 0;
            for (size_t n = 0; n < positions.size(); ++n) {
                const THTMLRefer::TPosition& position = positions[n];
                if (position.Start < copied)
                    continue;
                copied = position.End;
                const QStringView piece = pieceOf(position);
                auto known = folder->second.find(piece);
                if (known == folder->second.end())
                    known = folder->second.emplace(piece.toString(), singleHtmlReference(piece, refer, inRoot, root, links)).first;
                const QString* written = &known->second.Text;
                if (known->second.Topic) {
                    qsizetype next = length;
                    for (size_t m = n + 1; m < positions.size(); ++m) {
                        if (positions[m].Start >= position.End) {
                            next = positions[m].Start;
                            break;
                        }
                    }
                    if (next > position.End && at(position.End) == u'#')
                        written = nullptr;
                }
                size += (written != nullptr ? written->size() : 0) - (position.End - position.Start);
                page.Pieces.push_back({position.Start, position.End, written});
            }
        }
        html.resize(start + size);
        QChar* const out = html.data();
        const bool toc = qrx->SingleHtmlHasToc;
        ForEachPage(pages, OutputThreads, [out, toc, &back](const TScannedPage& page) {
            const TContentsItem& item = *page.Item;
            QChar* to = out + page.Offset;
            const auto put = [&to](QStringView text) {
                std::copy(text.cbegin(), text.cend(), to);
                to += text.size();
            };
            put(page.Heading);
            if (item.Status == StatusUnsaved) {
                put(u"New Topic.");
                put(CRLF);
                return;
            }
            if (item.Status != StatusLinked || !item.Accessible)
                return;
            if (page.Word) {
                put(item.Style);
                put(CRLF);
            }
            const qsizetype styles = !page.Word ? item.Style.size() : 0;
            // The part from..to of the page's styles and body joined.
            const auto putText = [&](qsizetype from, qsizetype end) {
                if (from < styles)
                    put(QStringView(item.Style).mid(from, std::min(end, styles) - from));
                if (end > styles)
                    put(QStringView(item.Content).mid(std::max(from, styles) - styles, end - std::max(from, styles)));
            };
            qsizetype copied = 0;
            for (const TScannedPage::TPiece& piece : page.Pieces) {
                putText(copied, piece.Start);
                if (piece.Text != nullptr)
                    put(*piece.Text);
                copied = piece.End;
            }
            putText(copied, styles + item.Content.size());
            put(CRLF);
            if (toc) {
                put(back);
                put(CRLF);
            }
        });
        return;
    }

    qsizetype expected = html.size(); // the file is tens of megabytes: grown once, not by doubling
    for (const auto& item : ContentsItems)
        expected += item->Style.size() + item->Content.size() + item->Title.size() + 160;
    html.reserve(expected);
    QString joined; // a page's styles and body, in one buffer used for every page
    for (const TScannedPage& page : pages) {
        const TContentsItem* item = page.Item;
        const QString tag = headingTag(item->Level);
        html += u"<a name=\"A";
        html += QString::number(item->Index);
        html += u"\"></a><";
        html += tag;
        html += u'>';
        html += item->ChapterNumber;
        html += u' ';
        html += EncodeEntities(item->Title);
        html += u"</";
        html += tag;
        html += u'>';
        html += CRLF;
        if (item->Status == StatusUnsaved) {
            html += u"New Topic.";
            html += CRLF;
            continue;
        }
        if (item->Status != StatusLinked || !item->Accessible)
            continue;
        ReadInfo(this, item->Url);
        const bool word = page.Word;
        if (word) {
            html += item->Style;
            html += CRLF;
        }
        const QString* text = &item->Content;
        if (!word && !item->Style.isEmpty()) {
            joined.resize(0);
            joined += item->Style;
            joined += item->Content;
            text = &joined;
        }
        const auto read = m_pageFiles.constFind(item->Url);
        refer.KeepReferences(*text, FolderOfFile(read != m_pageFiles.cend() ? *read : ItemFilePath(*item)),
                             page.Candidates);
        appendRebased(html, *item, *text, refer, links, rebased);
        html += CRLF;
        if (qrx->SingleHtmlHasToc) {
            html += back;
            html += CRLF;
        }
    }
}

// RebaseReferences and the link rewriting in one pass, written straight
// into the file's text; each reference of a folder is worked out once.
// `refer` holds the page's references (KeepReferences).
void TContents::appendRebased(QString& html, const TContentsItem& item, const QString& text, THTMLRefer& refer,
                              const TSingleHtmlLinks& links,
                              TStringViewMap<TStringViewMap<TSingleHtmlReference>>& rebased) const
{
    const QString& root = qrx->RootDir;
    const auto read = m_pageFiles.constFind(item.Url);
    const QString pageFolder = FolderOfFile(read != m_pageFiles.cend() ? *read : ItemFilePath(item));
    const bool inRoot = pageFolder == root;
    auto folder = rebased.find(pageFolder);
    if (folder == rebased.end())
        folder = rebased.emplace(pageFolder, TStringViewMap<TSingleHtmlReference>()).first;
    const std::vector<THTMLRefer::TPosition>& positions = refer.Positions;
    const QStringView page(text);
    qsizetype copied = 0;
    for (size_t n = 0; n < positions.size(); ++n) {
        const THTMLRefer::TPosition& position = positions[n];
        // Overlapping finds (only in odd text) would repeat characters.
        if (position.Start < copied)
            continue;
        html += page.mid(copied, position.Start - copied);
        copied = position.End;
        const QStringView piece = page.mid(position.Start, position.End - position.Start);
        auto known = folder->second.find(piece);
        if (known == folder->second.end())
            known = folder->second.emplace(piece.toString(), singleHtmlReference(piece, refer, inRoot, root, links)).first;
        if (known->second.Topic) {
            // "page.htm#part" becomes "#part", the page's own anchor: the
            // literal after the reference begins with the "#".
            qsizetype next = page.size();
            for (size_t m = n + 1; m < positions.size(); ++m) {
                if (positions[m].Start >= position.End) {
                    next = positions[m].Start;
                    break;
                }
            }
            if (next > position.End && page[position.End] == u'#')
                continue;
        }
        html += known->second.Text;
    }
    html += page.mid(copied);
}

QString TContents::ChangeLinkForSingleHtml(const QString& text) const
{
    if (qrx == nullptr)
        return text;
    TExtensionList scanned;
    if (ExtensionList.Count() == 0)
        scanned.ScanProjectExtensions(qrx->RootDir);
    THTMLRefer refer(ExtensionList.Count() == 0 ? scanned : ExtensionList);
    return ChangeLinkForSingleHtml(text, topicLinks(ContentsItems), refer);
}

QString TContents::ChangeLinkForSingleHtml(const QString& text, const TSingleHtmlLinks& links,
                                           THTMLRefer& refer) const
{
    if (qrx == nullptr || links.First.isEmpty())
        return text;
    QStringList pieces;
    refer.GetTemplate(text, qrx->RootDir, pieces);
    if (pieces.size() == 1)
        return text;
    return changeLinks(pieces, links);
}
