// Reading and writing the project file.
#include "TQrx.h"

#include "Languages.h"
#include "PageFiles.h"
#include "Paths.h"
#include "ProgramFolder.h"
#include "QuorixError.h"
#include "TAtomicFileWriter.h"
#include "TBatchQueue.h"
#include "TIniFile.h"
#include "TIniWriter.h"
#include "TStringBlock.h"
#include "TUtf16ChunkWriter.h"
#include "TextSearch.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>
#include <variant>
#include <vector>

namespace {

const QString GeneralSection = QStringLiteral("GENERAL");
const QString ChmSection = QStringLiteral("CHMSetting");
const QString DocSection = QStringLiteral("DocSetting");
const QString TopicsSection = QStringLiteral("TOPICS");
const QString TopicsName = QStringLiteral("TitleList");
const QString KeywordSeparator = QStringLiteral("`\\");

// A project file is written in parts of this many units (256 KB), each
// handed to the kernel while it is still in the cache, and while the next
// is made.
constexpr qsizetype WriteChunkUnits = 128 * 1024;

// From a file of this many units (2 MB) on, its topics are placed in the
// tree while the rest of them is read.
constexpr qsizetype ReadInBackgroundUnits = 1024 * 1024;

// Larger files are no project files; refusing them keeps memory bounded.
constexpr qint64 MaxProjectFileSize = 256ll * 1024 * 1024;

// "GENERAL" keys in write order. A missing key reads as empty text, or as the
// value the model holds ("current").
enum class Missing { Empty, Current };
using GeneralField = std::variant<QString TQrx::*, bool TQrx::*, int TQrx::*>;
struct GeneralKey {
    const char16_t* name;
    GeneralField field;
    Missing missing;
};
// "Ver", "Title", "RootDir" and "Dictionary" come first and are handled on their own.
const GeneralKey GeneralKeys[] = {
    {u"DefaultTopic", &TQrx::DefaultTopic, Missing::Empty},
    {u"CompiledFile", &TQrx::CompiledFile, Missing::Current},
    {u"CustomTemplate", &TQrx::CustomTemplate, Missing::Empty},
    {u"DefaultTemplate", &TQrx::DefaultTemplate, Missing::Current},
    {u"Language", &TQrx::Language, Missing::Current},
    {u"Encoding", &TQrx::Encoding, Missing::Current},
    {u"DeleteProject", &TQrx::DeleteProject, Missing::Current},
    {u"ViewCompiledFile", &TQrx::ViewCompiledFile, Missing::Current},
    {u"HasChild", &TQrx::HasChild, Missing::Current},
    {u"NoChild", &TQrx::NoChild, Missing::Current},
    {u"HtmlHelpTemplate", &TQrx::HtmlHelpTemplate, Missing::Empty},
    {u"HtmlHelpTitle", &TQrx::HtmlHelpTitle, Missing::Empty},
    {u"HtmlHelpTitleSame", &TQrx::HtmlHelpTitleSame, Missing::Current},
    {u"HtmlHelpOutputEncoding", &TQrx::HtmlHelpOutputEncoding, Missing::Current},
    {u"WebHelpDefault", &TQrx::WebHelpDefault, Missing::Empty},
    {u"WebHelpOutputFolder", &TQrx::WebHelpOutputFolder, Missing::Empty},
    {u"WebHelpTemplate", &TQrx::WebHelpTemplate, Missing::Empty},
    {u"WebHelpTitle", &TQrx::WebHelpTitle, Missing::Empty},
    {u"WebHelpDefaultSame", &TQrx::WebHelpDefaultSame, Missing::Current},
    {u"WebHelpTemplateSame", &TQrx::WebHelpTemplateSame, Missing::Current},
    {u"WebHelpTilteSame", &TQrx::WebHelpTilteSame, Missing::Current},
    {u"WebHelpLanguage", &TQrx::WebHelpLanguage, Missing::Current},
    {u"StartFromRoot", &TQrx::StartFromRoot, Missing::Current},
    {u"AutoCollapse", &TQrx::AutoCollapse, Missing::Current},
    {u"DrawLines", &TQrx::DrawLines, Missing::Current},
    {u"SingleHtmlFilename", &TQrx::SingleHtmlFilename, Missing::Current},
    {u"SingleHtmlOutputFolder", &TQrx::SingleHtmlOutputFolder, Missing::Current},
    {u"SingleHtmlTitle", &TQrx::SingleHtmlTitle, Missing::Empty},
    {u"SingleHtmlHasToc", &TQrx::SingleHtmlHasToc, Missing::Current},
    {u"SingleHtmlSame", &TQrx::SingleHtmlSame, Missing::Current},
    {u"WordFileTitle", &TQrx::WordFileTitle, Missing::Current},
    {u"WordFileTitleSame", &TQrx::WordFileTitleSame, Missing::Current},
    {u"WordFile", &TQrx::WordFile, Missing::Current},
    {u"PDFfile", &TQrx::PDFfile, Missing::Current},
    {u"HeadProperties", &TQrx::HeadProperties, Missing::Current},
    {u"PageProperties", &TQrx::PageProperties, Missing::Current},
    {u"RealColorIcon", &TQrx::RealColorIcon, Missing::Current},
    {u"ShowIndex", &TQrx::ShowIndex, Missing::Current},
    {u"NavWidth", &TQrx::NavWidth, Missing::Current},
    {u"WebFontColor", &TQrx::WebFontColor, Missing::Current},
    {u"WebBackColor", &TQrx::WebBackColor, Missing::Current},
    {u"WebBackground", &TQrx::WebBackground, Missing::Current},
    {u"HHPFolder", &TQrx::HHPFolder, Missing::Empty},
};

// "CHMSetting" keys in write order with the fixed values a missing key reads as.
template <typename T>
struct ChmKey {
    const char16_t* name;
    T TCHMProject::*field;
    T missing;
};
const ChmKey<int> ChmIntegers[] = {
    {u"Top", &TCHMProject::Top, 50},
    {u"Left", &TCHMProject::Left, 50},
    {u"Height", &TCHMProject::Height, 500},
    {u"Width", &TCHMProject::Width, 700},
    {u"PaneWidth", &TCHMProject::PaneWidth, 270},
    {u"DefaultTab", &TCHMProject::DefaultTab, 0},
};
const ChmKey<bool> ChmBooleans[] = {
    {u"ShowMSDNMenu", &TCHMProject::ShowMSDNMenu, false},
    {u"ShowPanesToolbar", &TCHMProject::ShowPanesToolbar, true},
    {u"ShowPane", &TCHMProject::ShowPane, true},
    {u"HideToolbar", &TCHMProject::HideToolbar, false},
    {u"HideToolbarText", &TCHMProject::HideToolbarText, false},
    {u"StayOnTop", &TCHMProject::StayOnTop, false},
    {u"Maximize", &TCHMProject::Maximize, false},
    {u"Hide", &TCHMProject::Hide, true},
    {u"Locate", &TCHMProject::Locate, true},
    {u"Back", &TCHMProject::Back, true},
    {u"bForward", &TCHMProject::bForward, true},
    {u"Stop", &TCHMProject::Stop, true},
    {u"Refresh", &TCHMProject::Refresh, true},
    {u"Home", &TCHMProject::Home, true},
    {u"Print", &TCHMProject::Print, true},
    {u"Option", &TCHMProject::Option, true},
    {u"Jump1", &TCHMProject::Jump1, false},
    {u"Jump2", &TCHMProject::Jump2, false},
    {u"AutoShowHide", &TCHMProject::AutoShowHide, false},
    {u"AutoSync", &TCHMProject::AutoSync, true},
    {u"Content", &TCHMProject::Content, true},
    {u"Index", &TCHMProject::Index, true},
    {u"Search", &TCHMProject::Search, true},
    {u"Favorite", &TCHMProject::Favorite, true},
    {u"UseFolder", &TCHMProject::UseFolder, false},
    {u"AutoTrack", &TCHMProject::AutoTrack, false},
    {u"SelectRow", &TCHMProject::SelectRow, false},
    {u"PlusMinus", &TCHMProject::PlusMinus, true},
    {u"ShowSelection", &TCHMProject::ShowSelection, true},
    {u"ShowRoot", &TCHMProject::ShowRoot, true},
    {u"DrawLines", &TCHMProject::DrawLines, true},
    {u"AutoExpand", &TCHMProject::AutoExpand, false},
    {u"RightToLeft", &TCHMProject::RightToLeft, false},
    {u"LeftScroll", &TCHMProject::LeftScroll, false},
    {u"Border", &TCHMProject::Border, false},
    {u"DialogFrame", &TCHMProject::DialogFrame, false},
    {u"RaisedEdge", &TCHMProject::RaisedEdge, false},
    {u"SunkenEdge", &TCHMProject::SunkenEdge, false},
    {u"SavePosition", &TCHMProject::SavePosition, false},
};
const ChmKey<QString> ChmStrings[] = {
    {u"ContentsFont", &TCHMProject::ContentsFont, QStringLiteral(",8,0")},
    {u"IndexFont", &TCHMProject::IndexFont, QStringLiteral(",8,0")},
    {u"Title", &TCHMProject::Title, QString()},
    {u"Language", &TCHMProject::Language, QString()},
    {u"Font", &TCHMProject::Font, QString()},
    {u"DefaultTopic", &TCHMProject::DefaultTopic, QString()},
};

// Written only when the project names its HTML Help compiler.
constexpr const char16_t* CompilerKey = u"Compiler";

// "DocSetting" keys in write order; a missing key keeps the value held.
using DocField = std::variant<QString TDocPDFSettings::*, bool TDocPDFSettings::*, int TDocPDFSettings::*>;
struct DocKey {
    const char16_t* name;
    DocField field;
};
// "PaperSize" comes first and is handled on its own.
const DocKey DocKeys[] = {
    {u"Height", &TDocPDFSettings::Height},
    {u"Width", &TDocPDFSettings::Width},
    {u"Top", &TDocPDFSettings::Top},
    {u"Bottom", &TDocPDFSettings::Bottom},
    {u"Left", &TDocPDFSettings::Left},
    {u"Right", &TDocPDFSettings::Right},
    {u"Cover", &TDocPDFSettings::Cover},
    {u"Header", &TDocPDFSettings::Header},
    {u"Footer", &TDocPDFSettings::Footer},
    {u"Toc", &TDocPDFSettings::Toc},
    {u"XE", &TDocPDFSettings::XE},
    {u"ShowLevel", &TDocPDFSettings::ShowLevel},
    {u"TOCCaption", &TDocPDFSettings::TOCCaption},
    {u"TitleNumber", &TDocPDFSettings::TitleNumber},
    {u"AddHint", &TDocPDFSettings::AddHint},
    {u"HintFormat", &TDocPDFSettings::HintFormat},
    {u"StartNewPage", &TDocPDFSettings::StartNewPage},
    {u"Discard", &TDocPDFSettings::Discard},
    {u"Addenda", &TDocPDFSettings::Addenda},
    {u"Panes", &TDocPDFSettings::Panes},
    {u"Magnification", &TDocPDFSettings::Magnification},
    {u"PageLayout", &TDocPDFSettings::PageLayout},
};

// The file stores the paper list index; the model holds Word's paper code.
int paperCodeForIndex(int index)
{
    return TDocPDFSettings::PaperCodeForIndex(index);
}
int paperIndexForCode(int code)
{
    return TDocPDFSettings::PaperIndexForCode(code);
}

template <typename Object, typename Field>
void writeField(TIniWriter& ini, const char16_t* name, const Object& object, const Field& field)
{
    std::visit([&](auto member) { ini.Key(name, object.*member); }, field);
}

template <typename Object, typename Field>
void readField(const TIniFile& ini, const QString& section, const char16_t* name, Object& object,
    const Field& field, bool emptyWhenMissing)
{
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(object.*member)>;
            if constexpr (std::is_same_v<Value, QString>)
                object.*member = ini.ReadString(section, name, emptyWhenMissing ? QString() : object.*member);
            else if constexpr (std::is_same_v<Value, bool>)
                object.*member = ini.ReadBool(section, name, emptyWhenMissing ? false : object.*member);
            else
                object.*member = ini.ReadInteger(section, name, emptyWhenMissing ? 0 : object.*member);
        },
        field);
}

// The keywords as the file stores them (`stored`) with each separator back
// as the line break it stands for, into `out`, which has room for as many
// units: the separator is as long as the line break.
void keywordsFromFile(QStringView stored, char16_t* out)
{
    static_assert(sizeof(u"\r\n") == sizeof(u"`\\"));
    const char16_t* in = stored.utf16();
    const qsizetype size = stored.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i] == u'`' && i + 1 < size && in[i + 1] == u'\\') {
            out[i] = u'\r';
            out[++i] = u'\n';
        } else {
            out[i] = in[i];
        }
    }
}

QString keywordsFromFile(QStringView stored)
{
    // The separator starts with "`": a list without one is taken as it is.
    if (NextUnit(stored, u'`', 0) < 0)
        return stored.toString();
    QString text(stored.size(), Qt::Uninitialized);
    keywordsFromFile(stored, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

// A project file read and parsed, with what the author should hear about it.
struct ParsedProjectFile {
    TIniFile ini;
    int version = 0;
    QStringList warnings;
};

// Reads and parses a project file; refuses what cannot be one. A file of
// version 2 or later is UTF-8 and gets the UTF-8 mark written in, but only
// when its bytes really are UTF-8: a rewrite never changes the author's text.
ParsedProjectFile parseProjectFile(const QString& fileName)
{
    QFileInfo info(fileName);
    if (!info.exists())
        throw EQuorixError(fileName + QStringLiteral(" doesn't exist!"));
    if (info.isDir())
        throw EQuorixError(fileName + QStringLiteral(" is a folder, not a project file."));
    // A pipe or a device would never end, or block the read.
    if (!info.isFile())
        throw EQuorixError(fileName + QStringLiteral(" is not a regular file (a device or a pipe), so it is no project file."));
    if (info.size() > MaxProjectFileSize)
        throw EQuorixError(fileName + QStringLiteral(" is too large (%1 MB) to be a project file.")
                                          .arg(info.size() / (1024 * 1024)));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EQuorixError(QStringLiteral("Cannot read ") + fileName + QStringLiteral(": ") + file.errorString());
    const auto readFailed = [&] {
        return EQuorixError(QStringLiteral("Cannot read ") + fileName + QStringLiteral(": ") + file.errorString());
    };
    ParsedProjectFile parsed;
    // The file Quorix writes, UTF-16 in this machine's order, is read
    // straight into its text rather than through a copy of its bytes.
    const QByteArray mark = file.peek(2);
    if (mark == QByteArrayLiteral("\xFF\xFE") && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        file.skip(2);
        QString text((info.size() - 2) / 2, Qt::Uninitialized);
        const qint64 wanted = 2 * qint64(text.size());
        const qint64 got = file.read(reinterpret_cast<char*>(text.data()), wanted);
        if (got < 0 || file.error() != QFileDevice::NoError)
            throw readFailed();
        if (got < wanted || !file.atEnd()) {
            // The file changed size since it was asked: read what it holds now.
            file.seek(0);
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                throw readFailed();
            parsed.ini = TIniFile::FromBytes(bytes);
        } else {
            parsed.ini = TIniFile::FromText(std::move(text), TIniFile::Decoded::Utf16Mark);
        }
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw readFailed();
        parsed.ini = TIniFile::FromBytes(bytes);
    }
    file.close();

    const TIniFile& ini = parsed.ini;
    // Opened as an empty project, anything else would be overwritten by the next save.
    if (!ini.HasSection(GeneralSection) && !ini.HasSection(TopicsSection))
        throw EQuorixError(fileName + QStringLiteral(" is not a project file: it has neither a [GENERAL] nor a [TOPICS] section."));
    parsed.version = ini.ReadInteger(GeneralSection, u"Ver", 0);
    if (parsed.version >= 2) {
        if (ini.DecodedAs() == TIniFile::Decoded::Utf8) {
            // The rewrite is a convenience: a read-only project still opens.
            SaveTextFile(ini.Text(), fileName, EncodingUtf8);
        } else if (ini.DecodedAs() == TIniFile::Decoded::Ansi) {
            parsed.warnings << QStringLiteral("The project file says it is UTF-8 (version %1) but is not; it was read in "
                                              "code page %2 and left as it was.")
                                   .arg(parsed.version)
                                   .arg(SystemAnsiCodePage());
        }
    }
    return parsed;
}

// One topic of a "TOPICS" section.
struct StoredTopic {
    QString title;
    TLeftTreeData entry;
};

// Reads the topics of a list such as "TitleList.Title.0", "TitleList.Level.0", ...
class TopicReader {
public:
    TopicReader(const TIniFile& ini, const QString& section, const QString& name)
        : m_ini(ini)
        , m_section(section)
        , m_name(name)
    {
        m_key.reserve(name.size() + 32);
    }

    StoredTopic read(int n)
    {
        m_number = QString::number(n);
        StoredTopic topic;
        TLeftTreeData& entry = topic.entry;
        entry.Keywords = keywordsFromFile(m_ini.ReadString(m_section, key(u"Keywords"), QString()));
        topic.title = m_ini.ReadString(m_section, key(u"Title"), QString());
        entry.Level = m_ini.ReadInteger(m_section, key(u"Level"), 0);
        entry.Url = m_ini.ReadString(m_section, key(u"Url"), QString());
        entry.Icon = m_ini.ReadInteger(m_section, key(u"Icon"), 0);
        entry.Status = m_ini.ReadInteger(m_section, key(u"Status"), 0);
        entry.ContextNumber = m_ini.ReadString(m_section, key(u"ContextNumber"), QString());
        entry.Kind = m_ini.ReadInteger(m_section, key(u"Kind"), 0);
        entry.ApplyTemp = m_ini.ReadBool(m_section, key(u"ApplyTemp"), false);
        entry.Expanded = m_ini.ReadBool(m_section, key(u"Expanded"), false);
        return topic;
    }

private:
    QStringView key(QStringView field)
    {
        m_key.resize(0);
        m_key += m_name;
        m_key += u'.';
        m_key += field;
        m_key += u'.';
        m_key += m_number;
        return m_key;
    }

    const TIniFile& m_ini;
    const QString& m_section;
    const QString& m_name;
    QString m_number;
    QString m_key;
};

// The fields every topic of a list has, as in "TitleList.Title.0".
const QStringView TopicFields[] = {u"Title", u"Level", u"Url", u"Icon", u"Status", u"Keywords",
    u"ContextNumber", u"ApplyTemp", u"Expanded", u"Kind"};

// The index of a key such as "TitleList.Url.12" (after `prefix`, "TitleList."),
// or -1 when the key is not one of a topic's.
// `nextField`, when given, is the field expected next (the one after the
// last found), tried first; it is moved on past the field found.
int topicIndexOfKey(QStringView key, QStringView prefix, int* fieldIndex = nullptr, size_t* nextField = nullptr)
{
    // Written files spell the prefix as it is: compared exactly first.
    if (!key.startsWith(prefix) && !TIniFile::StartsWithFolded(key, prefix))
        return -1;
    const QStringView rest = key.sliced(prefix.size());
    qsizetype dot = rest.size() - 1;
    while (dot >= 0 && rest[dot] != u'.')
        --dot;
    if (dot < 0)
        return -1;
    const QStringView field = rest.first(dot);
    // Files spell the fields as they are written, in the order they are written.
    const auto* known = std::end(TopicFields);
    if (nextField != nullptr && field == TopicFields[*nextField])
        known = std::begin(TopicFields) + *nextField;
    else
        known = std::find_if(std::begin(TopicFields), std::end(TopicFields),
            [field](QStringView name) { return field == name; });
    if (known != std::end(TopicFields) && nextField != nullptr)
        *nextField = size_t(known - std::begin(TopicFields) + 1) % std::size(TopicFields);
    if (known == std::end(TopicFields))
        known = std::find_if(std::begin(TopicFields), std::end(TopicFields),
            [field](QStringView name) { return field.compare(name, Qt::CaseInsensitive) == 0; });
    if (known == std::end(TopicFields))
        return -1;
    if (fieldIndex != nullptr)
        *fieldIndex = int(known - std::begin(TopicFields));
    // Only the form the reader asks for: decimal without leading zeros.
    const QStringView number = rest.sliced(dot + 1);
    if (number.isEmpty() || number.size() > 10 || (number.size() > 1 && number.front() == u'0'))
        return -1;
    qint64 n = 0;
    for (QChar c : number) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n <= std::numeric_limits<int>::max() ? int(n) : -1;
}

// The topics a list holds, in order: every index with at least one key.
// The count the file states is not trusted: a count too small (or missing)
// would drop topics, one too large (two billion with three entries) would
// make empty ones.
struct TopicList {
    std::vector<int> indices;
    QString countWarning; // empty when the file's count was right
};

QString topicsText(int count)
{
    return count == 1 ? QStringLiteral("1 topic") : QStringLiteral("%1 topics").arg(count);
}

QString topicCountWarning(bool hasCount, int stated, int held)
{
    if (hasCount ? stated == held : held == 0)
        return QString();
    const QString read = held == 1 ? QStringLiteral("the one topic was read") : QStringLiteral("all %1 were read").arg(held);
    if (!hasCount)
        return QStringLiteral("The project file does not say how many topics it holds; %1.").arg(read);
    if (held == 0)
        return QStringLiteral("The project file says it holds %1 but holds none.").arg(topicsText(stated));
    return QStringLiteral("The project file says it holds %1 but holds %2; %3.").arg(topicsText(stated)).arg(held).arg(read);
}

TopicList topicList(const TIniFile& ini, const QString& section, const QString& name)
{
    TopicList list;
    const QString prefix = name + QLatin1Char('.');
    ini.ForEachKey(section, [&](QStringView key) {
        const int n = topicIndexOfKey(key, prefix);
        if (n >= 0)
            list.indices.push_back(n);
    });
    if (!std::is_sorted(list.indices.begin(), list.indices.end())) // written files list them in order
        std::sort(list.indices.begin(), list.indices.end());
    list.indices.erase(std::unique(list.indices.begin(), list.indices.end()), list.indices.end());
    int stated = 0;
    const bool hasCount = TIniFile::ParseInteger(ini.ReadString(section, name, QString()), stated);
    list.countWarning = topicCountWarning(hasCount, stated, int(list.indices.size()));
    return list;
}

// A topic's fields as the file has them, views into its text.
struct TopicFieldsRead {
    QStringView title;
    QStringView url;
    QStringView keywords;
    QStringView contextNumber;
    int level = 0;
    int icon = 0;
    int status = 0;
    int kind = 0;
    bool applyTemp = false;
    bool expanded = false;

    // The topic with its four texts made in one allocation: 20,000 topics
    // are 20,000 allocations to make and free, not 80,000.
    StoredTopic stored() const
    {
        StoredTopic topic;
        TStringBlock block(title.size() + url.size() + keywords.size() + contextNumber.size(), 4);
        topic.title = block.Add(title);
        TLeftTreeData& entry = topic.entry;
        entry.Url = block.Add(url);
        if (NextUnit(keywords, u'`', 0) < 0)
            entry.Keywords = block.Add(keywords);
        else
            entry.Keywords = block.Add(keywords.size(), [this](char16_t* out) { keywordsFromFile(keywords, out); });
        entry.ContextNumber = block.Add(contextNumber);
        entry.Level = level;
        entry.Icon = icon;
        entry.Status = status;
        entry.Kind = kind;
        entry.ApplyTemp = applyTemp;
        entry.Expanded = expanded;
        return topic;
    }
};

// The topics of a list read in one pass over its section, in the order of
// their indices: what topicList and TopicReader give, without looking each
// of a topic's ten keys up in the file's table. The views point into the
// file's text.
// `Topics` is a vector of TopicFieldsRead, or a TBatchQueue of them taken
// as they are read.
template <typename Topics>
void readTopics(const TIniFile& ini, const QString& section, const QString& name, Topics& topics,
                QString& countWarning)
{
    struct Field {
        int topic;
        int field; // in TopicFields
        QStringView value;
    };
    const auto integer = [](QStringView text) {
        // Most are one digit.
        if (text.size() == 1 && text.front() >= u'0' && text.front() <= u'9')
            return int(text.front().unicode() - u'0');
        int value = 0;
        return TIniFile::ParseInteger(text, value) ? value : 0;
    };
    int last = -1;
    unsigned read = 0; // the fields of the topic at hand met so far: a repeated key counts once
    const auto take = [&](const Field& field) {
        if (field.topic != last) {
            topics.emplace_back();
            last = field.topic;
            read = 0;
        }
        if (read & (1u << field.field))
            return;
        read |= 1u << field.field;
        TopicFieldsRead& topic = topics.back();
        switch (field.field) {
        case 0: topic.title = field.value; break;
        case 1: topic.level = integer(field.value); break;
        case 2: topic.url = field.value; break;
        case 3: topic.icon = integer(field.value); break;
        case 4: topic.status = integer(field.value); break;
        case 5: topic.keywords = field.value; break;
        case 6: topic.contextNumber = field.value; break;
        case 7: topic.applyTemp = integer(field.value) != 0; break;
        case 8: topic.expanded = integer(field.value) != 0; break;
        case 9: topic.kind = integer(field.value); break;
        }
    };

    const QString prefix = name + QLatin1Char('.');
    // "TitleList.Title.", ... : a written file's next key is the one written
    // after the last, compared whole before it is taken apart.
    QString starts[std::size(TopicFields)];
    for (size_t i = 0; i < std::size(TopicFields); ++i)
        starts[i] = prefix + TopicFields[i].toString() + u'.';
    int expectedTopic = 0;
    size_t expectedField = 0;
    char16_t digits[12];
    QStringView expectedDigits = TIniWriter::Digits(digits, 0);
    const auto expectNext = [&](int topic, int field) {
        expectedField = size_t(field + 1);
        if (expectedField < std::size(TopicFields) && topic == expectedTopic)
            return;
        if (expectedField == std::size(TopicFields)) {
            expectedField = 0;
            if (topic < std::numeric_limits<int>::max())
                ++topic;
        }
        expectedTopic = topic;
        expectedDigits = TIniWriter::Digits(digits, topic);
    };
    const auto isExpected = [&](QStringView key) {
        const QStringView start = starts[expectedField];
        return key.size() == start.size() + expectedDigits.size()
            && std::memcmp(start.utf16(), key.utf16(), sizeof(char16_t) * size_t(start.size())) == 0
            && std::memcmp(expectedDigits.utf16(), key.utf16() + start.size(),
                   sizeof(char16_t) * size_t(expectedDigits.size())) == 0;
    };

    QStringView count;
    bool counted = false;
    // Written files list the topics in order: each is taken as it comes.
    bool ordered = true;
    size_t nextField = 0;
    ini.ForEachLine(section, [&](QStringView key, QStringView value) {
        if (!ordered)
            return;
        if (isExpected(key)) {
            const int field = int(expectedField);
            take({expectedTopic, field, value});
            expectNext(expectedTopic, field);
            return;
        }
        int field = 0;
        const int n = topicIndexOfKey(key, prefix, &field, &nextField);
        if (n >= 0) {
            if (n < last) {
                ordered = false;
            } else {
                take({n, field, value});
                expectNext(n, field);
            }
        } else if (!counted && key.size() == name.size() && TIniFile::StartsWithFolded(key, name)) {
            counted = true;
            count = value;
            int stated = 0;
            // Room for the topics the file says it holds, within what its text can hold.
            if (TIniFile::ParseInteger(value, stated) && stated > 0)
                topics.reserve(size_t(std::min<qsizetype>(stated, ini.Text().size() / 64)));
        }
    });
    if (!ordered) {
        // Topics out of order: all their fields, ordered by topic.
        topics.clear();
        last = -1;
        std::vector<Field> fields;
        ini.ForEachLine(section, [&](QStringView key, QStringView value) {
            int field = 0;
            const int n = topicIndexOfKey(key, prefix, &field);
            if (n >= 0)
                fields.push_back({n, field, value});
            else if (!counted && key.size() == name.size() && TIniFile::StartsWithFolded(key, name)) {
                counted = true;
                count = value;
            }
        });
        std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.topic < b.topic; });
        for (const Field& field : fields)
            take(field);
    }
    int stated = 0;
    const bool hasCount = counted && TIniFile::ParseInteger(count, stated);
    countWarning = topicCountWarning(hasCount, stated, int(topics.size()));
}

// Places topics read in file order by their levels. Levels that jump are
// taken as one level deeper; nothing lands outside the three roots.
class TopicPlacer {
public:
    TopicPlacer(TopicTree& tree)
        : m_tree(tree)
    {
    }

    // Places the next topic as the first.
    void restart() { m_path.clear(); }

    TopicNode* place(StoredTopic topic, TopicNode* levelZeroParent)
    {
        const int level = std::clamp(topic.entry.Level, 0, int(m_path.size()));
        TopicNode* parent = level == 0 ? levelZeroParent : m_path[size_t(level - 1)];
        TopicNode* node = m_tree.appendNode(parent, std::move(topic.title), std::move(topic.entry));
        m_path.resize(size_t(level));
        m_path.push_back(node);
        return node;
    }

private:
    TopicTree& m_tree;
    std::vector<TopicNode*> m_path; // the last topic placed at each level
};

} // namespace

void TQrx::CHMProjectSaveToIni(const TCHMProject& project, TIniWriter& ini, const QString& section)
{
    ini.Section(section);
    for (const auto& key : ChmIntegers)
        ini.Key(key.name, project.*key.field);
    for (const auto& key : ChmBooleans)
        ini.Key(key.name, project.*key.field);
    for (const auto& key : ChmStrings)
        ini.Key(key.name, project.*key.field);
    // Only a project that chose leaves a trace: every other file stays as it was.
    if (!project.Compiler.isEmpty())
        ini.Key(CompilerKey, project.Compiler);
    ini.EndSection();
}

void TQrx::CHMProjectReadFromIni(TCHMProject& project, const TIniFile& ini, const QString& section)
{
    for (const auto& key : ChmIntegers)
        project.*key.field = ini.ReadInteger(section, key.name, key.missing);
    for (const auto& key : ChmBooleans)
        project.*key.field = ini.ReadBool(section, key.name, key.missing);
    for (const auto& key : ChmStrings)
        project.*key.field = ini.ReadString(section, key.name, key.missing);
    project.Compiler = ini.ReadString(section, CompilerKey, QString());
}

void TQrx::DocSettingSaveToIni(const TDocPDFSettings& settings, TIniWriter& ini, const QString& section)
{
    ini.Section(section);
    ini.Key(u"PaperSize", paperIndexForCode(settings.PaperSize));
    for (const DocKey& key : DocKeys)
        writeField(ini, key.name, settings, key.field);
    ini.EndSection();
}

void TQrx::DocSettingReadFromIni(TDocPDFSettings& settings, const TIniFile& ini, const QString& section)
{
    // A missing key leaves the held code, which is then taken as an index too.
    settings.PaperSize = paperCodeForIndex(ini.ReadInteger(section, u"PaperSize", settings.PaperSize));
    for (const DocKey& key : DocKeys)
        readField(ini, section, key.name, settings, key.field, false);
}

void TQrx::WriteTreeToIni(const QString& section, const QString& name, TIniWriter& ini) const
{
    ini.Section(section);
    ini.Key(name, m_tree->topicCount());
    // "TitleList.Title.", ... in the order TopicFields lists them and the lines are written.
    QString starts[std::size(TopicFields)];
    for (size_t i = 0; i < std::size(TopicFields); ++i)
        starts[i] = name + u'.' + TopicFields[i].toString() + u'.';
    int n = 0;
    int kind = -1;
    // The nodes from the current root down to the one before, so that a
    // node's depth costs nothing however deep the tree is.
    std::vector<const TopicNode*> path;
    m_tree->forEachNode([&](const TopicNode* node) {
        while (!path.empty() && path.back() != node->parent())
            path.pop_back();
        path.push_back(node);
        if (node->isRoot()) {
            ++kind;
            return true;
        }
        const TLeftTreeData& entry = node->entry();
        char16_t digits[12];
        const QStringView number = TIniWriter::Digits(digits, n);
        ini.IndexedKeys(starts, number,
            {node->text(), int(path.size()) - 2, entry.Url, entry.Icon, entry.Status,
                {entry.Keywords, KeywordSeparator}, entry.ContextNumber, entry.ApplyTemp, node->expanded(), kind});
        ++n;
        return true;
    });
    ini.EndSection();
}

void TQrx::ReadTreeFromIni(const QString& section, const QString& name, const TIniFile& ini)
{
    QString countWarning;
    TopicNode* first = nullptr;
    {
        TopicTree::BulkChange bulk(*m_tree);
        ClearTreeView();
        TopicPlacer placer(*m_tree);
        const auto place = [&](StoredTopic&& topic) {
            TopicNode* root = m_tree->root(topic.entry.Kind);
            const bool linked = topic.entry.Status == StatusLinked && !topic.entry.Url.isEmpty();
            TopicNode* node = placer.place(std::move(topic), root ? root : tnTableOfContents);
            if (first == nullptr && linked)
                first = node;
        };
        if (ini.Text().size() < ReadInBackgroundUnits) {
            std::vector<TopicFieldsRead> topics;
            readTopics(ini, section, name, topics, countWarning);
            for (const TopicFieldsRead& topic : topics)
                place(topic.stored());
        } else {
            // The file's lines are cut and the topics' texts made on a thread
            // of their own while the topics already read are placed; nothing
            // else uses `ini` meanwhile.
            TBatchQueue<TopicFieldsRead, StoredTopic> queue([](TopicFieldsRead&& topic) { return topic.stored(); });
            std::thread reader([&] {
                try {
                    readTopics(ini, section, name, queue, countWarning);
                    queue.finish();
                } catch (...) {
                    queue.finish(std::current_exception());
                }
            });
            const auto joined = qScopeGuard([&] {
                queue.cancel();
                reader.join();
            });
            std::vector<StoredTopic> batch;
            bool restart = false;
            while (queue.next(batch, restart)) {
                if (restart) {
                    // Topics out of order: read again in order.
                    ClearTreeView();
                    placer.restart();
                    first = nullptr;
                }
                for (StoredTopic& topic : batch)
                    place(std::move(topic));
            }
            queue.rethrow();
        }
        // The icons are part of the one reset: set one by one after it, each
        // would tell the views of a change.
        SetIcon();
        m_tree->setExpanded(tnTableOfContents, true);
    }
    if (!countWarning.isEmpty())
        LoadWarnings << countWarning;
    m_tree->select(first ? first : tnTableOfContents);
}

void TQrx::SaveToIni(const QString& fileName)
{
    const auto failed = [&](const QString& error) {
        return EQuorixError(QStringLiteral("Cannot save the project ") + fileName + QStringLiteral(": ") + error);
    };
    QString error;
    TAtomicFileWriter file(fileName);
    if (!file.Open(&error))
        throw failed(error);
    // UTF-16 with its mark, written as it is made.
    file.Write(QByteArrayView("\xFF\xFE", 2));
    TUtf16ChunkWriter chunks(file);
    TIniWriter ini(WriteChunkUnits, [&chunks](QString& buffer, qsizetype size) { chunks.Write(buffer, size); });
    ini.Section(GeneralSection);
    ini.Key(u"Ver", 1);
    ini.Key(u"Title", Title);
    // Relative to the project file, which callers name before saving; a
    // project never saved yet is placed relative to its new file.
    const QString base = IsAbsolutePath(ProjectFilename) ? ProjectFilename : QFileInfo(fileName).absoluteFilePath();
    ini.Key(u"RootDir", RootDir.isEmpty() ? QString() : RelativePath(base, RootDir));
    ini.Key(u"Dictionary", Dictionary);
    for (const GeneralKey& key : GeneralKeys)
        writeField(ini, key.name, *this, key.field);
    ini.EndSection();
    CHMProjectSaveToIni(CHMSetting, ini, ChmSection);
    DocSettingSaveToIni(DocSetting, ini, DocSection);
    WriteTreeToIni(TopicsSection, TopicsName, ini);
    ini.Flush();
    chunks.Finish();
    if (!file.Commit(&error))
        throw failed(error);
    ProjectChanged = false;
    ProjectFilename = fileName;
    IsNew = false;
}

bool TQrx::Save()
{
    SaveToIni(ProjectFilename);
    return true;
}

void TQrx::ReadFromIni(const QString& fileName)
{
    const QString absoluteName = QFileInfo(fileName).absoluteFilePath();
    ParsedProjectFile parsed = parseProjectFile(absoluteName);
    const TIniFile& ini = parsed.ini;
    Ver = parsed.version;
    LoadWarnings = std::move(parsed.warnings);

    // The language decides the dictionary a file without one gets.
    Language = ini.ReadString(GeneralSection, u"Language", Language);
    Dictionary = ini.ReadString(GeneralSection, u"Dictionary", LanguageTable().GetDictionaryById(Language));
    Title = ini.ReadString(GeneralSection, u"Title", QString());
    for (const GeneralKey& key : GeneralKeys)
        readField(ini, GeneralSection, key.name, *this, key.field, key.missing == Missing::Empty);

    QString root = ini.ReadString(GeneralSection, u"RootDir", QString());
    root.replace(QStringLiteral("$AppDir$"), ProgramDataFolder(), Qt::CaseInsensitive);
    if (IsWindowsAbsolutePath(root))
        RootDir = root; // kept as written; outputs say so where they use it
    else if (IsAbsolutePath(root))
        RootDir = WithTrailingSeparator(NormalizePath(root));
    else
        RootDir = WithTrailingSeparator(
            NormalizePath(QFileInfo(absoluteName).absolutePath() + QLatin1Char('/') + root));

    CHMProjectReadFromIni(CHMSetting, ini, ChmSection);
    DocSettingReadFromIni(DocSetting, ini, DocSection);
    ReadTreeFromIni(TopicsSection, TopicsName, ini);

    ProjectChanged = false;
    ProjectFilename = absoluteName;
    IsNew = false;
    if (FOnLoad)
        FOnLoad(this);
}

void TQrx::ImportTocFromAnotherIni(const QString& fileName)
{
    ParsedProjectFile parsed = parseProjectFile(QFileInfo(fileName).absoluteFilePath());
    const TIniFile& ini = parsed.ini;
    Ver = parsed.version;
    LoadWarnings = std::move(parsed.warnings);
    const TopicList list = topicList(ini, TopicsSection, TopicsName);
    if (!list.countWarning.isEmpty())
        LoadWarnings << list.countWarning;

    QList<TopicNode*> imported;
    TopicPlacer placer(*m_tree);
    TopicReader reader(ini, TopicsSection, TopicsName);
    for (int n : list.indices) {
        const StoredTopic topic = reader.read(n);
        if (topic.entry.Kind > 0)
            break; // the table of contents comes first in the file
        TopicNode* node = placer.place(topic, tnTableOfContents);
        if (node->parent() == tnTableOfContents)
            imported.append(node);
    }
    m_tree->setSelection(imported);
    ProjectChanged = true;
    SetIcon();
    if (FOnLoad)
        FOnLoad(this);
}
