#pragma once

#include "OperationTestSupport.h"
#include "RecordingPrompts.h"

#include <QFile>
#include <QTemporaryDir>

// The command layer over a page of a project on disk: "help project/topics/page.htm",
// with other pages beside it and below "other".
class LinkTest : public OperationTest {
protected:
    void SetUp() override
    {
        OperationTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        project = temp.filePath(QStringLiteral("help project"));
        topics = project + QStringLiteral("/topics");
        ASSERT_TRUE(QDir().mkpath(topics));
        ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/other")));
        op->ProjectFolder = [this] { return project + QLatin1Char('/'); };
        op->TopicUnsaved = [this] { return unsaved; };
    }

    static void write(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Loads a page of the body's HTML as the topic's page in "topics".
    void openPage(const QString& body)
    {
        loaded = page(body);
        op->Load(loaded, topics + QLatin1Char('/'));
        ASSERT_TRUE(edit->WaitUntilLoaded());
        ASSERT_TRUE(QTest::qWaitFor([&] { return op->History().Position == 0; })) << "no first snapshot";
        before = edit->DocumentHTML();
    }

    QString body()
    {
        const QString html = edit->DocumentHTML();
        const qsizetype start = html.indexOf(QStringLiteral("<body>"));
        const qsizetype end = html.lastIndexOf(QStringLiteral("</body>"));
        return start < 0 || end < 0 ? html : html.mid(start + 6, end - start - 6);
    }

    // Selects an element itself, as a click on a picture does.
    void selectElement(const QString& selector)
    {
        pageScript(QStringLiteral("var r = document.createRange(); r.selectNode(document.querySelector('%1'));"
                                  "getSelection().removeAllRanges(); getSelection().addRange(r);")
                       .arg(selector));
    }

    QTemporaryDir temp;
    QString project, topics;
    bool unsaved = false;
    TRecordingPrompts prompts;
    QString loaded; // the page as loaded
    QString before; // and as the control read it then
};
