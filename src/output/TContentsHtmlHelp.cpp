// The HTML Help lists of TContents: the bodies of the contents and index
// files and the context map.
#include "TContents.h"

#include "CodePages.h"
#include "Entities.h"
#include "IndexKeywords.h"
#include "Languages.h"
#include "PageThreads.h"
#include "Paths.h"
#include "TCHMProject.h"
#include "TLeftTreeData.h"
#include "TextSearch.h"

#include <QFile>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

const QLatin1String CrLf("\r\n");

// A list's bytes appended in room made ahead: the lists append short
// pieces tens of thousands of times, and QByteArray checks each one for
// overlap and sharing.
class TByteWriter {
public:
    explicit TByteWriter(qsizetype expected)
        : m_bytes(expected, Qt::Uninitialized)
        , m_data(m_bytes.data())
    {
    }
    template <size_t N>
    void operator<<(const char (&markup)[N])
    {
        Append(markup, qsizetype(N - 1));
    }
    void operator<<(const QByteArray& bytes) { Append(bytes.constData(), bytes.size()); }
    void Append(const char* data, qsizetype size)
    {
        if (m_bytes.size() - m_size < size) {
            m_bytes.resize(std::max(m_bytes.size() * 2, m_size + size));
            m_data = m_bytes.data();
        }
        std::memcpy(m_data + m_size, data, size_t(size));
        m_size += size;
    }
    QByteArray Take()
    {
        m_bytes.truncate(m_size);
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    char* m_data;
    qsizetype m_size = 0;
};

// Topics whose titles are converted through one converter, on one thread.
constexpr size_t TopicsPerSlice = 512;

// An empty keyword has no levels here.
QStringList HtmlHelpKeywordLevels(const QString& keyword)
{
    return keyword.isEmpty() ? QStringList() : KeywordLevels(keyword);
}

// Appends `text` as ASCII bytes, its entities encoded as EncodeEntities
// does when asked and "\" as "/" when asked; false, leaving `bytes` alone,
// when the text holds a character beyond ASCII.
bool AppendAscii(const QString& text, bool entities, bool slashes, QByteArray& bytes)
{
    if (!QtPrivate::isAscii(text))
        return false;
    // A text with nothing to encode, as nearly every one, is not copied;
    // it is narrowed by Qt many units at a time.
    const QString encoded = entities ? EncodeEntities(text) : text;
    const qsizetype start = bytes.size();
    if (start == 0)
        bytes = encoded.toLatin1();
    else
        bytes += encoded.toLatin1();
    if (slashes)
        std::replace(bytes.data() + start, bytes.data() + bytes.size(), '\\', '/');
    return true;
}

// Texts of a list turned into its bytes: ASCII at once, the rest gathered
// and converted through one converter at the end.
class TListBytes {
public:
    explicit TListBytes(int codePage)
        : m_codePage(codePage)
    {
    }
    // What a reader sees, in the help's code page; `encode`: entities encoded.
    void Text(const QString& text, bool encode, QByteArray& bytes)
    {
        if (AppendAscii(text, encode, false, bytes))
            return;
        m_texts.push_back(encode ? EncodeEntities(text) : text);
        m_targets.push_back(&bytes);
    }
    // A page address (entities encoded, "/" separators) as the file system
    // names files.
    static void Address(const QString& address, QByteArray& bytes)
    {
        if (!AppendAscii(address, true, true, bytes))
            bytes = QFile::encodeName(ToSlashes(EncodeEntities(address)));
    }
    // Converts what was gathered; the targets must still be where they were.
    void Finish()
    {
        std::vector<QByteArray> converted = TextsToAnsi(m_texts, m_codePage);
        for (size_t i = 0; i < converted.size(); ++i)
            *m_targets[i] = std::move(converted[i]);
        m_texts.clear();
        m_targets.clear();
    }

private:
    int m_codePage;
    std::vector<QString> m_texts;
    std::vector<QByteArray*> m_targets;
};

// What the contents and the index write of each topic, by its place in the
// list: made once, for both lists, on every core.
struct TTopicBytes {
    QByteArray Name;  // the title
    QByteArray Local; // the page address
};

std::vector<TTopicBytes> TopicBytes(const TContents::TItemList& items, int codePage, int threads)
{
    std::vector<TTopicBytes> topics(items.size());
    std::vector<std::pair<size_t, size_t>> slices;
    for (size_t start = 0; start < items.size(); start += TopicsPerSlice)
        slices.emplace_back(start, std::min(items.size(), start + TopicsPerSlice));
    ForEachPage(slices, threads, [&](const std::pair<size_t, size_t>& slice) {
        TListBytes bytes(codePage);
        for (size_t i = slice.first; i < slice.second; ++i) {
            bytes.Text(items[i]->Title, true, topics[i].Name);
            TListBytes::Address(items[i]->Url, topics[i].Local);
        }
        bytes.Finish();
    });
    return topics;
}

// The code page the lists are written in: 0 the system's ANSI code page.
int ListCodePage(int codePage)
{
    return codePage == 0 ? SystemAnsiCodePage() : codePage;
}

QByteArray ContentsList(const TContents::TItemList& items, const std::vector<TTopicBytes>& topics)
{
    if (items.empty())
        return QByteArray();
    qsizetype size = 16;
    for (const TTopicBytes& topic : topics)
        size += topic.Name.size() + topic.Local.size() + 160;
    TByteWriter list(size);
    list << "<UL>";
    int prev = items.front()->Level;
    for (size_t i = 0; i < items.size(); ++i) {
        const TContentsItem& item = *items[i];
        for (int n = prev; n > item.Level; --n)
            list << "</UL>";
        for (int n = prev; n < item.Level; ++n)
            list << "<UL>";
        list << "<LI><OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"";
        // Encoded before the conversion: a trail byte of a double-byte
        // character must never be taken for a character to encode.
        list << topics[i].Name;
        list << "\">\r\n<param name=\"Local\" value=\"";
        list << topics[i].Local;
        list << "\">\r\n";
        if (item.Icon != -1) {
            list << "<param name=\"ImageNumber\" value=\"";
            char number[16];
            list.Append(number, std::to_chars(number, number + sizeof number, item.Icon).ptr - number);
            list << "\">\r\n";
        }
        list << "</OBJECT>\r\n";
        prev = item.Level;
    }
    for (int n = prev; n >= 2; --n)
        list << "</UL>";
    list << "</UL>";
    return list.Take();
}

// What the index writes of a keyword, made once however many topics share it.
struct TKeywordBytes {
    QStringList Levels;
    QByteArray Name;                 // of the last level, without its anchor
    QByteArray Anchor;               // "#..." after each topic's address, or nothing
    std::vector<QByteArray> Parents; // the levels above, written as they are
};

std::vector<TKeywordBytes> KeywordBytes(const std::vector<TIndexEntry>& entries, int codePage)
{
    int count = 0;
    for (const TIndexEntry& entry : entries)
        count = std::max(count, entry.Number + 1);
    std::vector<TKeywordBytes> keywords(static_cast<size_t>(count));
    std::vector<bool> made(static_cast<size_t>(count), false);
    TListBytes bytes(codePage);
    for (const TIndexEntry& entry : entries) {
        if (made[size_t(entry.Number)])
            continue;
        made[size_t(entry.Number)] = true;
        TKeywordBytes& keyword = keywords[size_t(entry.Number)];
        keyword.Levels = HtmlHelpKeywordLevels(entry.Keyword);
        const QString& last = keyword.Levels.back();
        const TUrlAnchor parts = SplitUrlAnchor(last);
        // A last level that is only "#text" is a name, not an anchor.
        bytes.Text(parts.Page.isEmpty() ? last : parts.Page, true, keyword.Name);
        if (!parts.Page.isEmpty() && !parts.Anchor.isEmpty())
            TListBytes::Address(QLatin1Char('#') + parts.Anchor, keyword.Anchor);
        keyword.Parents.resize(size_t(keyword.Levels.size() - 1));
    }
    // Apart: the parents' bytes are targets that must not move.
    for (TKeywordBytes& keyword : keywords)
        for (size_t j = 0; j < keyword.Parents.size(); ++j)
            bytes.Text(keyword.Levels[qsizetype(j)], false, keyword.Parents[j]);
    bytes.Finish();
    return keywords;
}

// What closes the entries of the previous keyword that the current one does
// not share and opens the levels of the current one above its own entry.
void AppendLevelTransition(TByteWriter& list, const QStringList& from, const TKeywordBytes* to)
{
    static const QStringList None;
    const QStringList& levels = to != nullptr ? to->Levels : None;
    qsizetype shared = 0;
    while (shared < from.size() && shared < levels.size() && from[shared] == levels[shared])
        ++shared;
    for (qsizetype n = from.size() - shared - 1; n > 0; --n)
        list << "</UL>\r\n";
    if (!from.isEmpty() && shared == from.size() && levels.size() > from.size())
        list << "<UL>\r\n";
    for (qsizetype j = shared; j < levels.size() - 1; ++j) {
        list << "<LI> <OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"";
        list << to->Parents[size_t(j)];
        list << "\">\r\n<param name=\"See Also\" value=\"";
        list << to->Parents[size_t(j)];
        list << "\">\r\n</OBJECT>\r\n<UL>\r\n";
    }
}

QByteArray IndexList(const std::vector<TIndexEntry>& entries, const std::vector<TTopicBytes>& topics, int codePage)
{
    const std::vector<TKeywordBytes> keywords = KeywordBytes(entries, codePage);
    qsizetype size = 16;
    for (const TIndexEntry& entry : entries)
        size += topics[size_t(entry.Item->Index)].Name.size() + topics[size_t(entry.Item->Index)].Local.size() + 160;
    TByteWriter list(size);
    list << "<UL>";
    const QString* prev = nullptr;
    const TKeywordBytes* prevKeyword = nullptr;
    for (const TIndexEntry& entry : entries) {
        const TKeywordBytes& keyword = keywords[size_t(entry.Number)];
        // Topics that share a keyword share its levels and anchor.
        if (prev == nullptr || entry.Keyword != *prev) {
            if (prev != nullptr)
                list << "</OBJECT>";
            AppendLevelTransition(list, prevKeyword != nullptr ? prevKeyword->Levels : QStringList(), &keyword);
            list << "<LI><OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"";
            list << keyword.Name;
            list << "\">\r\n";
            prevKeyword = &keyword;
        }
        const TTopicBytes& topic = topics[size_t(entry.Item->Index)];
        list << "<param name=\"Name\" value=\"";
        list << topic.Name;
        list << "\">\r\n<param name=\"Local\" value=\"";
        list << topic.Local;
        list << prevKeyword->Anchor;
        list << "\">\r\n";
        prev = &entry.Keyword;
    }
    if (prev != nullptr)
        list << "</OBJECT>";
    if (prevKeyword != nullptr)
        AppendLevelTransition(list, prevKeyword->Levels, nullptr);
    list << "</UL>";
    return list.Take();
}

// "/" like the contents and the index: chmcmd finds no page for a target
// written with "\".
void AppendSlashes(QString& text, const QString& path)
{
    const qsizetype at = text.size();
    text += path;
    std::replace(text.begin() + at, text.end(), QChar(u'\\'), QChar(u'/'));
}

} // namespace

QByteArray TContents::MakeHHCList(int ansiCodePage) const
{
    const int codePage = ListCodePage(HtmlHelpCodepage != 0 ? HtmlHelpCodepage : ansiCodePage);
    return ContentsList(ContentsItems, TopicBytes(ContentsItems, codePage, OutputThreads));
}

QByteArray TContents::MakeHHKList() const
{
    const int codePage = ListCodePage(HtmlHelpCodepage);
    return IndexList(SortedIndexKeywords(ContentsItems, Qt::CaseInsensitive),
                     TopicBytes(ContentsItems, codePage, OutputThreads), codePage);
}

void TContents::MakeHtmlHelpLists(TCHMProject& chm, int ansiCodePage) const
{
    const int contentsPage = ListCodePage(HtmlHelpCodepage != 0 ? HtmlHelpCodepage : ansiCodePage);
    const int indexPage = ListCodePage(HtmlHelpCodepage);
    const auto sort = [this] { return SortedIndexKeywords(ContentsItems, Qt::CaseInsensitive); };
    // The index's keywords are sorted on a thread of their own meanwhile:
    // they need nothing else. Each topic's title and address is encoded
    // once for both lists, on every core.
    QFuture<std::vector<TIndexEntry>> sorting;
    if (OutputThreads != 1)
        sorting = QtConcurrent::run(sort);
    try {
        const std::vector<TTopicBytes> topics = TopicBytes(ContentsItems, contentsPage, OutputThreads);
        chm.TOC = ContentsList(ContentsItems, topics);
        MakeContextSensitive(chm.Alias, chm.Map);
        const std::vector<TIndexEntry> entries = OutputThreads != 1 ? sorting.takeResult() : sort();
        chm.IndexList = indexPage == contentsPage
            ? IndexList(entries, topics, indexPage)
            : IndexList(entries, TopicBytes(ContentsItems, indexPage, OutputThreads), indexPage);
    } catch (...) {
        sorting.waitForFinished();
        throw;
    }
}

void TContents::MakeContextSensitive(QString& Alias, QString& Map) const
{
    Alias.clear();
    Map.clear();
    for (const TItemList* items : {&ContentsItems, &NonContentsItems}) {
        for (const auto& item : *items) {
            if (item->Status != StatusLinked || !item->Accessible)
                continue;
            const QStringView number = TrimBlanksView(item->ContextNumber);
            if (number.isEmpty())
                continue;
            Alias += QLatin1String("IDH_ID");
            Alias += number;
            Alias += QLatin1Char('=');
            AppendSlashes(Alias, item->Url);
            Alias += CrLf;
            Map += QLatin1String("#define IDH_ID");
            Map += number;
            Map += QLatin1Char(' ');
            Map += number;
            Map += CrLf;
        }
    }
}
