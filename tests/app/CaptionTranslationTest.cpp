#include "CaptionTranslation.h"
#include "TCommandTable.h"

#include <QFileInfo>
#include <QTranslator>
#include <gtest/gtest.h>

// Which captions an environment asks for: LANGUAGE's first English or
// Chinese entry, then the first message locale that is set.
TEST(CaptionTranslationTest, LanguageFollowsTheEnvironment)
{
    struct Case {
        QStringList variables;
        QString language;
    };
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
            const QString translated = english.translate("TCommandTable", caption.toUtf8().constData());
            EXPECT_FALSE(translated.isEmpty() || untranslated(translated))
                << caption.toStdString() << " -> " << translated.toStdString();
        }
    }
    for (const char* menu : {"文件", "新建项目", "最近的项目", "构建...", "视图", "编译", "工具", "帮助"})
        EXPECT_EQ(english.translate("TMainActions", menu).isEmpty(), false) << menu;
}
