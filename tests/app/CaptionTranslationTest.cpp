/*
 * Checks the English captions from several sides: which caption language an environment selects,
 * whether the compiled English file covers the command table and menus, and whether the committed
 * translations/quorix_en.ts matches what lupdate collects from the sources. A last test checks
 * that installing the translator changes captions handed out by library code. readTs turns a .ts
 * file into a map keyed by context and source, so freshly collected and committed entries can be
 * compared key by key.
 */
#include "CaptionTranslation.h"
#include "HTMLHelpCompilers.h"
#include "TCommandTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// One <translation> element of a .ts file, with its text and its type attribute.
struct TsEntry {
    QString Translation;
    QString Type; // "unfinished", "vanished", "obsolete" or empty when finished
};
// "context\nsource" -> entry
using TsEntries = QMap<QString, TsEntry>;

// Walks the XML in document order, keeping the latest <name> as context and the latest <source>,
// and stores an entry on each <translation>, so it relies on name, source and translation
// appearing in that order. A file that cannot be opened gives an empty map. A repeated key keeps
// the later entry, since QMap::insert replaces.
TsEntries readTs(const QString& file)
{
    TsEntries entries;
    QFile ts(file);
    if (!ts.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&ts);
    QString context, source;
    while (!xml.atEnd()) {
        // Only start tags matter; text, end tags and other tokens are passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            TsEntry entry;
            // The attribute is read before readElementText, which moves the reader past the
            // element's end tag.
            entry.Type = xml.attributes().value(QStringLiteral("type")).toString();
            entry.Translation = xml.readElementText();
            // Key example: context "TTopicPanel" and source "Title:" give "TTopicPanel\nTitle:".
            entries.insert(context + QLatin1Char('\n') + source, entry);
        }
    }
    return entries;
}

// Makes a key readable in failure messages: "TTopicPanel\nTitle:" becomes "TTopicPanel: Title:".
QString shown(const QString& key)
{
    return QString(key).replace(QLatin1Char('\n'), QStringLiteral(": "));
}

bool hasChinese(const QString& text)
{
    // Static so the pattern is compiled once; \p{Han} matches any character of the Han script.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

} // namespace

// Which captions an environment asks for: LANGUAGE's first English or
// Chinese entry, then the first message locale that is set.
TEST(CaptionTranslationTest, LanguageFollowsTheEnvironment)
{
    struct Case {
        QStringList variables;
        QString language;
    };
    // An empty expected language means neither English captions nor a chosen language. For
    // example, "LANGUAGE=de:en_US" skips de and takes en_US as "en". "LANGUAGE=de" with an English
    // LANG falls through to the locale. An empty LANGUAGE with a French LANG gives nothing. LC_ALL
    // wins over LANG, and so does LC_MESSAGES.
    const QList<Case> cases = {
        {{}, {}},
        {{"LANGUAGE=en"}, "en"},
        {{"LANGUAGE=en_GB:en", "LANG=zh_CN.UTF-8"}, "en"},
        {{"LANGUAGE=de:en_US"}, "en"},
        {{"LANGUAGE=zh_CN:en", "LANG=en_US.UTF-8"}, {}},
        {{"LANGUAGE=de", "LANG=en_US.UTF-8"}, "en"},
        {{"LANG=en_US.UTF-8"}, "en"},
        {{"LANG=C.UTF-8"}, {}},
        {{"LC_ALL=zh_CN.UTF-8", "LANG=en_US.UTF-8"}, {}},
        {{"LC_MESSAGES=en_US.UTF-8", "LANG=zh_CN.UTF-8"}, "en"},
        {{"LANGUAGE=", "LANG=fr_FR.UTF-8"}, {}},
    };
    for (const Case& c : cases) {
        // Starts from an empty environment, so the runner's own variables cannot sway the result.
        QProcessEnvironment environment;
        for (const QString& variable : c.variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        EXPECT_EQ(CaptionLanguage(environment), c.language) << c.variables.join(QLatin1Char(' ')).toStdString();
    }
}

// The English file built beside the programs has a caption for every
// Chinese caption of the command table, menus and tool bars.
TEST(CaptionTranslationTest, EnglishCoversEveryCommandCaption)
{
    const QString file = CaptionTranslationFile(QStringLiteral("en"));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QTranslator english;
    ASSERT_TRUE(english.load(file));
    // Any character above 0x7f counts as still untranslated, so pure-ASCII captions are skipped
    // and a translation must be pure ASCII.
    auto untranslated = [](const QString& text) {
        for (const QChar c : text)
            if (c.unicode() > 0x7f)
                return true;
        return false;
    };
    for (const TCommand& command : CommandTable::All()) {
        for (const QString& caption : {command.Caption, command.ToolCaption}) {
            if (!untranslated(caption))
                continue;
            // QTranslator::translate returns an empty string when it has no entry, which the check
            // below treats as a failure.
            const QString translated = english.translate("TCommandTable", caption.toUtf8().constData());
            EXPECT_FALSE(translated.isEmpty() || untranslated(translated))
                << caption.toStdString() << " -> " << translated.toStdString();
        }
    }
    // Menu and tool bar titles live under the TMainActions context rather than TCommandTable.
    for (const char* menu : {"文件", "新建项目", "最近的项目", "构建...", "视图", "编译", "工具", "帮助"})
        EXPECT_EQ(english.translate("TMainActions", menu).isEmpty(), false) << menu;
}

// Every text the sources mark for translation has a finished English
// translation in translations/quorix_en.ts, and the file holds nothing else:
// lupdate collects the marked texts anew and the two lists are compared.
TEST(CaptionTranslationTest, EnglishFileMatchesTheSources)
{
    const QString committed = QStringLiteral(QUORIX_SOURCE_DIR "/translations/quorix_en.ts");
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString collected = work.filePath(QStringLiteral("collected.ts"));
    QProcess lupdate;
    // The -locations none option keeps line references out of the collected file, and -silent
    // leaves only lupdate's complaints on standard error.
    lupdate.start(QStringLiteral(QUORIX_LUPDATE),
                  {QStringLiteral("-extensions"), QStringLiteral("cpp,h"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral("-silent"), QStringLiteral(QUORIX_SOURCE_DIR "/src"),
                   QStringLiteral("-ts"), collected});
    // Waits up to 120000 ms; a timeout fails the test.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    // The streamed message is evaluated only on failure, so on success standard error is still
    // unread for the check below.
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // A text lupdate cannot place (tr() outside a class, a class without
    // Q_OBJECT) would be looked up under another context when shown.
    const QString complaints = QString::fromUtf8(lupdate.readAllStandardError()).trimmed();
    EXPECT_TRUE(complaints.isEmpty()) << complaints.toStdString();

    const TsEntries sources = readTs(collected);
    const TsEntries english = readTs(committed);
    // A non-empty list keeps a broken lupdate run from passing vacuously.
    ASSERT_FALSE(sources.isEmpty());
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    // Matches an accelerator such as the "&C" in "&Close".
    static const QRegularExpression accelerator(QStringLiteral("&\\w"));
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // Everything after the first newline, so a source that itself spans lines stays whole.
        const QString source = it.key().section(QLatin1Char('\n'), 1);
        const auto found = english.constFind(it.key());
        if (found == english.cend()) {
            ADD_FAILURE() << "no English for " << shown(it.key()).toStdString();
            continue;
        }
        const QString& text = found->Translation;
        // Finished means no type attribute, non-empty text and no Han characters left.
        EXPECT_TRUE(found->Type.isEmpty() && !text.isEmpty() && !hasChinese(text))
            << "unfinished English for " << shown(it.key()).toStdString();
        QStringList wanted, given;
        for (const auto& match : placeholder.globalMatch(source))
            wanted.append(match.captured());
        for (const auto& match : placeholder.globalMatch(text))
            given.append(match.captured());
        // Sorted before comparing, so "%2 … %1" may be reordered, but dropping or duplicating a
        // placeholder fails.
        wanted.sort();
        given.sort();
        EXPECT_EQ(wanted, given) << "placeholders of " << shown(it.key()).toStdString();
        // Only whether an accelerator exists is compared, not which letter it uses.
        EXPECT_EQ(source.contains(accelerator), text.contains(accelerator))
            << "accelerator of " << shown(it.key()).toStdString();
    }
    // The reverse direction: committed entries, vanished or obsolete ones included, must still be
    // collected from the sources.
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_TRUE(sources.contains(it.key())) << "no longer in the sources: " << shown(it.key()).toStdString();
}

// The compiled English file turns captions of every part of the program
// into English: the topic panel, dialogs, the prompts' captions, messages.
TEST(CaptionTranslationTest, EnglishFileTranslatesEveryPart)
{
    QTranslator english;
    ASSERT_TRUE(english.load(CaptionTranslationFile(QStringLiteral("en"))));
    struct Case {
        const char* context;
        const char* source;
        const char* translation;
    };
    const Case cases[] = {
        {"TTopicPanel", "标题:", "Title:"},
        {"TTopicPanel", "文件列表", "File List"},
        {"TBuildDialogModel", "构建帮助文件", "Build Help File"},
        {"TfrmSettings", "常规", "General"},
        {"TfrmBuildOutput", "关闭(&C)", "&Close"},
        {"DialogButtons", "取消", "Cancel"},
        {"TProjectSession", "选择 Quorix 项目文件", "Select a Quorix Project File"},
        {"TfrmBookmark",
         "要找到书签, 请按下\"显示详细信息\"按钮. 之后, 书签将显示为红色框 （无内容) 或点状红色下划线 (有内容).",
         "To find bookmarks, press the \"Show details\" button. Bookmarks then show as red boxes (without content) or "
         "dotted red underlines (with content)."},
        // The charset's number leads the entry: the font string is read from it.
        {"TChmFontString", "134 GB2312 - (中国) 中文 (简体)", "134 GB2312 - (PRC) Chinese (Simplified)"},
        {"TCommandTable", "构建项目", "Build Project"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(english.translate(c.context, c.source), QString::fromUtf8(c.translation)) << c.source;

    // Installed, it reaches the texts the library hands the windows.
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    EXPECT_EQ(HTMLHelpCompilerCaption(EHTMLHelpCompiler::Native), QStringLiteral("Quorix built-in compiler"));
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(HTMLHelpCompilerCaption(EHTMLHelpCompiler::Native), QStringLiteral("Quorix 内置编译器"));
}
