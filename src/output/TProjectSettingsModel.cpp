/*
 * Turns the project settings dialog's values into a project and back, with no window involved.
 * FromProject copies the project's fields into a TProjectSettingsValues through tables of member
 * pointers. StoreInProject then writes back only the fields whose edited value differs from the
 * value shown when the dialog opened. The same tables drive both directions, so a field is covered
 * by both once it is listed. The rest of the file serves the dialog's combo boxes: fixed lists
 * that are built once, lookups into them, and the rule that picks the fonts when a language is
 * chosen.
 */
#include "TProjectSettingsModel.h"

#include "CodePages.h"
#include "Languages.h"
#include "ProgramFolder.h"
#include "TBuildDialogModel.h"
#include "TIniWriter.h"
#include "TQrx.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

using Values = TProjectSettingsValues;

// The project fields the dialog edits, each beside its value.
template <typename T>
struct Field {
    // The same setting in the project and in the dialog's values. Both member pointers have type
    // T, so a pair whose types differ does not compile.
    T TQrx::*project;
    T Values::*value;
};
// The order of the table does not matter. A string field the dialog edits but this table lacks is
// neither shown from the project nor stored back.
const Field<QString> StringFields[] = {
    {&TQrx::Title, &Values::Title},
    {&TQrx::RootDir, &Values::RootDir},
    {&TQrx::Encoding, &Values::Encoding},
    {&TQrx::CustomTemplate, &Values::CustomTemplate},
    {&TQrx::CompiledFile, &Values::CompiledFile},
    {&TQrx::HtmlHelpTitle, &Values::HtmlHelpTitle},
    {&TQrx::HtmlHelpTemplate, &Values::HtmlHelpTemplate},
    {&TQrx::DefaultTopic, &Values::DefaultTopic},
    {&TQrx::Language, &Values::Language},
    {&TQrx::HtmlHelpOutputEncoding, &Values::HtmlHelpOutputEncoding},
    {&TQrx::WebHelpOutputFolder, &Values::WebHelpOutputFolder},
    {&TQrx::WebHelpTitle, &Values::WebHelpTitle},
    {&TQrx::WebHelpTemplate, &Values::WebHelpTemplate},
    {&TQrx::WebHelpDefault, &Values::WebHelpDefault},
    {&TQrx::WebFontColor, &Values::WebFontColor},
    {&TQrx::WebBackColor, &Values::WebBackColor},
    {&TQrx::WordFile, &Values::WordFile},
    {&TQrx::WordFileTitle, &Values::WordFileTitle},
    {&TQrx::PDFfile, &Values::PDFfile},
    {&TQrx::SingleHtmlOutputFolder, &Values::SingleHtmlOutputFolder},
    {&TQrx::SingleHtmlTitle, &Values::SingleHtmlTitle},
    {&TQrx::SingleHtmlFilename, &Values::SingleHtmlFilename},
};
// The boolean fields. Each is copied and compared in the same way as the string fields.
const Field<bool> BoolFields[] = {
    {&TQrx::DefaultTemplate, &Values::DefaultTemplate},
    {&TQrx::HtmlHelpTitleSame, &Values::HtmlHelpTitleSame},
    {&TQrx::WebHelpTilteSame, &Values::WebHelpTilteSame},
    {&TQrx::WebHelpTemplateSame, &Values::WebHelpTemplateSame},
    {&TQrx::WebHelpDefaultSame, &Values::WebHelpDefaultSame},
    {&TQrx::ShowIndex, &Values::ShowIndex},
    {&TQrx::StartFromRoot, &Values::StartFromRoot},
    {&TQrx::DrawLines, &Values::DrawLines},
    {&TQrx::AutoCollapse, &Values::AutoCollapse},
    {&TQrx::RealColorIcon, &Values::RealColorIcon},
    {&TQrx::WordFileTitleSame, &Values::WordFileTitleSame},
    {&TQrx::SingleHtmlSame, &Values::SingleHtmlSame},
    {&TQrx::SingleHtmlHasToc, &Values::SingleHtmlHasToc},
};
// The integer fields. Each is copied and compared in the same way as the string fields.
const Field<int> IntFields[] = {
    {&TQrx::HasChild, &Values::HasChild},
    {&TQrx::NoChild, &Values::NoChild},
    {&TQrx::WebHelpLanguage, &Values::WebHelpLanguage},
    {&TQrx::NavWidth, &Values::NavWidth},
    {&TQrx::WebBackground, &Values::WebBackground},
};

// The Word and PDF settings the dialog edits ("XE" has no control).
template <typename T>
using DocField = T TDocPDFSettings::*;
// Only the members listed here and in the next two tables are compared in StoreInProject.
// FromProject copies DocSetting whole, so an unlisted member shows the project's value but is
// never written back.
const DocField<int> DocInts[] = {
    &TDocPDFSettings::PaperSize, &TDocPDFSettings::Height, &TDocPDFSettings::Width, &TDocPDFSettings::Top,
    &TDocPDFSettings::Bottom, &TDocPDFSettings::Left, &TDocPDFSettings::Right, &TDocPDFSettings::ShowLevel,
    &TDocPDFSettings::StartNewPage, &TDocPDFSettings::Panes, &TDocPDFSettings::Magnification,
    &TDocPDFSettings::PageLayout,
};
const DocField<bool> DocBools[] = {
    &TDocPDFSettings::Cover, &TDocPDFSettings::Header, &TDocPDFSettings::Footer, &TDocPDFSettings::Toc,
    &TDocPDFSettings::TitleNumber, &TDocPDFSettings::AddHint, &TDocPDFSettings::Discard,
};
const DocField<QString> DocStrings[] = {
    &TDocPDFSettings::TOCCaption, &TDocPDFSettings::HintFormat, &TDocPDFSettings::Addenda,
};

// Writes edited's member into target only when it differs from shown's, and returns whether it
// wrote. For example, shown Title "A", edited Title "A" and project Title "B" leave "B" in place,
// because the dialog made no change to it.
template <typename T, typename Object>
bool storeChanged(T& target, const Object& shown, const Object& edited, T Object::*member)
{
    if (shown.*member == edited.*member)
        return false;
    target = edited.*member;
    return true;
}

// The window settings a project file keeps, as it keeps them.
QString storedWindowSettings(const TCHMProject& chm)
{
    // Two window settings count as equal when they save the same INI text under "CHMSetting".
    // Comparing them needs no equality operator on TCHMProject, only the saving code.
    TIniWriter ini;
    TQrx::CHMProjectSaveToIni(chm, ini, QStringLiteral("CHMSetting"));
    return ini.Text();
}

// Both lists have 26 entries. The editor's list has "UTF-8" after the first 22 entries and no
// entry with an empty name. The output list instead ends with an entry whose name is empty.
QList<TCharsetEntry> charsets(bool editorList)
{
    QList<TCharsetEntry> list = {
        {QCoreApplication::translate("TProjectSettingsModel", "阿拉伯语"), QStringLiteral("Windows-1256")},
        {QCoreApplication::translate("TProjectSettingsModel", "波罗的海 (ISO)"), QStringLiteral("iso-8859-4")},
        {QCoreApplication::translate("TProjectSettingsModel", "波罗的海 (Windows)"), QStringLiteral("Windows-1257")},
        {QCoreApplication::translate("TProjectSettingsModel", "中欧 (ISO)"), QStringLiteral("iso-8859-2")},
        {QCoreApplication::translate("TProjectSettingsModel", "中欧 (Windows)"), QStringLiteral("Windows-1250")},
        {QCoreApplication::translate("TProjectSettingsModel", "西里尔 (ISO)"), QStringLiteral("iso_8859-5")},
        {QCoreApplication::translate("TProjectSettingsModel", "西里尔 (KOI8-R)"), QStringLiteral("koi8-r")},
        {QCoreApplication::translate("TProjectSettingsModel", "西里尔 (Windows)"), QStringLiteral("Windows-1251")},
        {QCoreApplication::translate("TProjectSettingsModel", "希腊语 (ISO)"), QStringLiteral("iso-8859-7")},
        {QCoreApplication::translate("TProjectSettingsModel", "希腊语 (Windows)"), QStringLiteral("Windows-1253")},
        {QCoreApplication::translate("TProjectSettingsModel", "希伯来语 (ISO-视觉)"), QStringLiteral("iso-8859-8")},
        {QCoreApplication::translate("TProjectSettingsModel", "视觉效果 (ISO-逻辑)"), QStringLiteral("Windows-1255")},
        {QCoreApplication::translate("TProjectSettingsModel", "日语 (EUC)"), QStringLiteral("euc-jp")},
        {QCoreApplication::translate("TProjectSettingsModel", "日语 (JIS)"), QStringLiteral("iso-2022-jp")},
        {QCoreApplication::translate("TProjectSettingsModel", "日语 (Shift-JIS)"), QStringLiteral("shift_jis")},
        {QCoreApplication::translate("TProjectSettingsModel", "韩语 (EUC)"), QStringLiteral("euc-kr")},
        {QCoreApplication::translate("TProjectSettingsModel", "韩语 (KSC5601)"), QStringLiteral("ks_c_5601")},
        {QCoreApplication::translate("TProjectSettingsModel", "简体中文(GB2312)"), QStringLiteral("gb2312")},
        {QCoreApplication::translate("TProjectSettingsModel", "繁体中文 (BIG5)"), QStringLiteral("big5")},
        {QCoreApplication::translate("TProjectSettingsModel", "泰语"), QStringLiteral("Windows-874")},
        {QCoreApplication::translate("TProjectSettingsModel", "土耳其语 (ISO)"), QStringLiteral("iso-8859-9")},
        {QCoreApplication::translate("TProjectSettingsModel", "土耳其语 (Windows)"), QStringLiteral("Windows-1254")},
    };
    if (editorList)
        list.append({QStringLiteral("Unicode UTF-8"), QStringLiteral("UTF-8")});
    list.append({
        {QCoreApplication::translate("TProjectSettingsModel", "越南语"), QStringLiteral("Windows-1258")},
        {QCoreApplication::translate("TProjectSettingsModel", "西欧 (ISO)"), QStringLiteral("iso-8859-1")},
        {QCoreApplication::translate("TProjectSettingsModel", "西欧 (Windows)"), QStringLiteral("Windows-1252")},
    });
    if (!editorList)
        list.append({QCoreApplication::translate("TProjectSettingsModel", "保持原始"), QString()});
    return list;
}

} // namespace

// QT_TRANSLATE_NOOP only marks the text for extraction, so Caption holds the untranslated text and
// callers must translate it themselves.
const QString TProjectSettingsModel::Caption = QStringLiteral(QT_TRANSLATE_NOOP("TProjectSettingsModel", "项目设置"));

QString TCharsetEntry::Text() const
{
    // Trimming drops the space left by an empty name. For example, caption "X" with name "" gives
    // "X; " and then "X;".
    return (Caption + QStringLiteral("; ") + Name).trimmed();
}

TProjectSettingsValues TProjectSettingsModel::FromProject(const TQrx& project)
{
    // The two nested settings objects are copied whole, not field by field.
    Values values;
    for (const auto& field : StringFields)
        values.*field.value = project.*field.project;
    for (const auto& field : BoolFields)
        values.*field.value = project.*field.project;
    for (const auto& field : IntFields)
        values.*field.value = project.*field.project;
    values.CHMSetting = project.CHMSetting;
    values.DocSetting = project.DocSetting;
    return values;
}

// A field counts as changed only against `shown`, never against the project's current value. A
// field the dialog cannot round-trip therefore stays as the project holds it while the user leaves
// it alone.
bool TProjectSettingsModel::StoreInProject(const Values& shown, const Values& edited, TQrx& project)
{
    bool changed = false;
    for (const auto& field : StringFields)
        changed |= storeChanged(project.*field.project, shown, edited, field.value);
    for (const auto& field : BoolFields)
        changed |= storeChanged(project.*field.project, shown, edited, field.value);
    for (const auto& field : IntFields)
        changed |= storeChanged(project.*field.project, shown, edited, field.value);

    // Writes go to the project's own DocSetting member by member. Members that are not in the
    // tables keep the project's value even if the edited copy holds something else.
    TDocPDFSettings& doc = project.DocSetting;
    for (const auto member : DocInts)
        changed |= storeChanged(doc.*member, shown.DocSetting, edited.DocSetting, member);
    for (const auto member : DocBools)
        changed |= storeChanged(doc.*member, shown.DocSetting, edited.DocSetting, member);
    for (const auto member : DocStrings)
        changed |= storeChanged(doc.*member, shown.DocSetting, edited.DocSetting, member);
    // The number of heading levels comes from the project's array, and the shown and edited copies
    // are indexed with that same number.
    for (size_t level = 0; level < doc.HeadingFont.size(); ++level) {
        if (shown.DocSetting.HeadingFont[level] != edited.DocSetting.HeadingFont[level]) {
            doc.HeadingFont[level] = edited.DocSetting.HeadingFont[level];
            changed = true;
        }
    }

    // The window settings are compared as a unit: one differing value stores the whole edited
    // CHMSetting through Assign.
    if (storedWindowSettings(shown.CHMSetting) != storedWindowSettings(edited.CHMSetting)) {
        project.CHMSetting.Assign(edited.CHMSetting);
        changed = true;
    }
    // The flag is only ever set here, never cleared. An earlier unsaved change stays marked after
    // a dialog that made none.
    if (changed)
        project.ProjectChanged = true;
    return changed;
}

const QList<TCharsetEntry>& TProjectSettingsModel::EditorCharsets()
{
    // Built on the first call only, so the translated captions are those of the language active at
    // that moment.
    static const QList<TCharsetEntry> list = charsets(true);
    return list;
}

const QList<TCharsetEntry>& TProjectSettingsModel::OutputCharsets()
{
    static const QList<TCharsetEntry> list = charsets(false);
    return list;
}

int TProjectSettingsModel::CharsetIndex(const QList<TCharsetEntry>& entries, const QString& name)
{
    // The first pass looks for an exact name, the second ignores case, so an exact match wins when
    // both would fit. For example, " utf-8 " is trimmed to "utf-8", finds no exact entry, and then
    // matches "UTF-8" in the second pass. An empty name matches the output list's last entry in
    // the first pass.
    const QString wanted = name.trimmed();
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int index = 0; index < entries.size(); ++index)
            if (entries[index].Name.compare(wanted, sensitivity) == 0)
                return index;
    return -1;
}

QString TProjectSettingsModel::LanguageChosen(int languageIndex, TCHMProject& chm)
{
    const TLanguages& table = LanguageTable();
    // An index outside the table returns an empty name and leaves both fonts of `chm` unchanged.
    if (languageIndex < 0 || languageIndex >= table.GetCount())
        return QString();
    const int codePage = table.GetItem(languageIndex).CodePage;
    // The contents font and the index font get the same text, built from the code page's font
    // charset.
    const QString font = QStringLiteral(",8,") + FontCharsetForCodePage(codePage);
    chm.ContentsFont = font;
    chm.IndexFont = font;
    return CharsetForCodePage(codePage);
}

int TProjectSettingsModel::PageOfBuildPage(int buildPage)
{
    // Every build page that is not listed, the HTML Help page among them, maps to the HTML Help
    // settings page. spGeneral is never returned.
    switch (buildPage) {
    case bpWebHelp:
        return spWebHelp;
    case bpWord:
        return spWord;
    case bpPdf:
        return spPdf;
    case bpSingleHtml:
        return spSingleHtml;
    default:
        return spHtmlHelp;
    }
}

const QStringList& TProjectSettingsModel::WebHelpLanguages()
{
    static const QStringList list = {
        QCoreApplication::translate("TProjectSettingsModel", "与用户浏览器相同"),
        QCoreApplication::translate("TProjectSettingsModel", "英语"),
        QCoreApplication::translate("TProjectSettingsModel", "荷兰语"),
        QCoreApplication::translate("TProjectSettingsModel", "法语"),
        QCoreApplication::translate("TProjectSettingsModel", "德语"),
        QCoreApplication::translate("TProjectSettingsModel", "意大利语"),
        QCoreApplication::translate("TProjectSettingsModel", "西班牙语"),
        QCoreApplication::translate("TProjectSettingsModel", "葡萄牙语"),
        QCoreApplication::translate("TProjectSettingsModel", "日语"),
        QCoreApplication::translate("TProjectSettingsModel", "韩语"),
        QCoreApplication::translate("TProjectSettingsModel", "中文(繁体)"),
        QCoreApplication::translate("TProjectSettingsModel", "中文(简体)"),
    };
    return list;
}

const QStringList& TProjectSettingsModel::WebBackgrounds()
{
    // Position 0 is the "none" caption, and positions 1 to 9 name back1.jpg to back9.jpg, so the
    // list has 10 entries.
    static const QStringList list = [] {
        QStringList names = {QCoreApplication::translate("TProjectSettingsModel", "无图像")};
        for (int n = 1; n <= 9; ++n)
            names.append(QStringLiteral("back%1.jpg").arg(n));
        return names;
    }();
    return list;
}

QString TProjectSettingsModel::BackgroundPicture(int position)
{
    // Only positions 1 to 9 can name a picture. For example, position 3 gives ProgramDataFolder()
    // + "/webhelp/bg/back3.jpg", which is returned only when that path is an existing file.
    // Positions 0 and 10 give an empty string.
    if (position < 1 || position >= WebBackgrounds().size())
        return QString();
    const QString file = ProgramDataFolder() + QStringLiteral("/webhelp/bg/back%1.jpg").arg(position);
    return QFileInfo(file).isFile() ? file : QString();
}

const QStringList& TProjectSettingsModel::PaperSizes()
{
    // Seven entries, the last of them the custom size. CustomWidth and CustomHeight are the size
    // that entry presents.
    static const QStringList list = {
        QCoreApplication::translate("TProjectSettingsModel", "文字"),
        QCoreApplication::translate("TProjectSettingsModel", "小报"),
        QCoreApplication::translate("TProjectSettingsModel", "合法"),
        QStringLiteral("A3"),
        QStringLiteral("A4"),
        QStringLiteral("B5"),
        QCoreApplication::translate("TProjectSettingsModel", "自定义大小..."),
    };
    return list;
}
