// Opens a 20,000-topic project in the main window (offscreen unless a display
// is set) until its tree is shown and painted, against reading the same
// project file into the model alone (TQrx::ReadFromIni). Prints both times
// (the fastest of five runs each) and their ratio; the goal is 3 or less.
// Then expands the project's branch of 5,000 topics and paints it, which
// should take no longer than a glance (goal: 100 ms or less).
#include "BenchProject.h"
#include "PlatformFactory.h"
#include "TCommandLine.h"
#include "TConsolePrompts.h"
#include "TQrx.h"
#include "TTopicTreeView.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Each measure keeps the fastest of this many runs.
constexpr int Runs = 5;
// The generated project needs more than WideChildren + 1 topics, or writeWideProject refuses it.
constexpr int WideChildren = 5000;
const QString WideTitle = QStringLiteral("Wide branch");

// The generated topics with the last ones gathered below one branch.
bool writeWideProject(const GeneratedProject& generated, const QString& file)
{
    const int total = int(generated.topics.size());
    if (total <= WideChildren + 1)
        return false;
    TQrx project;
    project.RootDir = generated.rootDir;
    project.Title = generated.title;
    std::vector<TopicNode*> path{project.tnTableOfContents};
    const auto entryOf = [](const GeneratedTopic& topic) {
        TLeftTreeData entry;
        entry.Url = topic.url;
        entry.Status = StatusLinked;
        entry.Keywords = topic.keywords.join(QStringLiteral("\r\n"));
        entry.ContextNumber = topic.contextNumber;
        return entry;
    };
    const int regular = total - WideChildren - 1;
    for (int i = 0; i < regular; ++i) {
        const GeneratedTopic& topic = generated.topics[size_t(i)];
        // `path` holds the current ancestors, one per level. Clamping the level and truncating
        // `path` makes `path.back()` the parent, so a topic can sit at most one level below the
        // one before it. For example, with [root, A, B] and level 1 the path becomes [root, A] and
        // the topic goes under A. Level 5 clamps to 2, so the topic goes under B.
        path.resize(size_t(std::clamp(topic.level, 0, int(path.size()) - 1) + 1));
        path.push_back(project.Tree().appendNode(path.back(), topic.title, entryOf(topic)));
    }
    TopicNode* wide = project.Tree().appendNode(project.tnTableOfContents, WideTitle, TLeftTreeData{});
    for (int i = regular; i < total - 1; ++i)
        project.Tree().appendNode(wide, generated.topics[size_t(i)].title, entryOf(generated.topics[size_t(i)]));
    project.ProjectFilename = file;
    project.SaveToIni(file);
    // regular + WideChildren + 1 equals `total`, so this holds only when the branch node itself is
    // counted.
    return project.Tree().topicCount() == total;
}

// Finds the branch by its title as the last top-level node; returns null when the last node has
// another title or there is none.
TopicNode* wideBranch(TQrx& project)
{
    TopicNode* last = project.tnTableOfContents->lastChild();
    return last != nullptr && last->text() == WideTitle ? last : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is chosen only when no platform is set and there is no X display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PreparePlatformBeforeApplication();
    QApplication app(argc, argv);
    PreparePlatformAfterApplication();

    const int topics = BenchTopicCount(argc, argv);
    TBenchProject bench;
    QString error;
    if (!PrepareBenchProject(topics, bench, &error)) {
        std::fprintf(stderr, "bench-openwindow: cannot generate the project: %s\n", qPrintable(error));
        return 1;
    }
    const QString projectFile = bench.dir.filePath(QStringLiteral("wide.qrx"));
    if (!writeWideProject(bench.generated, projectFile)) {
        std::fprintf(stderr, "bench-openwindow: cannot write the project with a branch of %d topics\n", WideChildren);
        return 1;
    }

    // The window reads and writes a settings file inside the bench folder, not the user's.
    QSettings settings(bench.dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    TConsolePrompts prompts(QStringLiteral("bench-openwindow"));
    TCommandLine line;
    line.ProjectFile = projectFile;
    TfrmMain window(line, &settings, &prompts);
    window.Start();
    window.resize(1100, 720);
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench-openwindow: the window does not show\n");
        return 1;
    }
    TTopicTreeView* view = window.TopicTreeView();
    TopicTree& tree = window.Qrx.Tree();

    qint64 reading = std::numeric_limits<qint64>::max();
    qint64 opening = reading;
    qint64 expanding = reading;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            TQrx model;
            model.ReadFromIni(projectFile);
        }
        reading = std::min(reading, timer.nsecsElapsed());

        window.Qrx.ProjectChanged = false; // the expansion of the run before is no change to ask about
        timer.restart();
        if (!window.OpenProjectFile(projectFile)) {
            std::fprintf(stderr, "bench-openwindow: the project does not open\n");
            return 1;
        }
        // Pending events are handled and the viewport repainted inside the timed span, so the time
        // covers the tree laid out and painted.
        QApplication::processEvents();
        view->viewport()->repaint();
        opening = std::min(opening, timer.nsecsElapsed());
        // Checks that every topic was loaded and that a row is drawn at the viewport's top-left
        // corner.
        if (tree.topicCount() != topics || !view->indexAt(QPoint(4, 4)).isValid()) {
            std::fprintf(stderr, "bench-openwindow: the tree does not show the project\n");
            return 1;
        }

        TopicNode* wide = wideBranch(window.Qrx);
        if (wide == nullptr || wide->childCount() != WideChildren) {
            std::fprintf(stderr, "bench-openwindow: the wide branch is missing\n");
            return 1;
        }
        const QModelIndex index = tree.indexOf(wide);
        // Moving the branch to the top happens before the timer restarts, so only the expansion,
        // the scroll and the paint are timed.
        view->scrollTo(index, QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        timer.restart();
        view->expand(index);
        // Scrolling to the middle child, number 2,500, makes the view lay out rows deep inside the
        // branch.
        view->scrollTo(tree.indexOf(wide->child(WideChildren / 2)));
        view->viewport()->repaint();
        expanding = std::min(expanding, timer.nsecsElapsed());
        if (!view->isExpanded(index)) {
            std::fprintf(stderr, "bench-openwindow: the wide branch does not expand\n");
            return 1;
        }
    }
    // Cleared again so that the last run's expansion is not treated as an unsaved change when the
    // window closes.
    window.Qrx.ProjectChanged = false;

    PrintBenchCores(1);
    std::printf("project of %d topics, one branch of %d\n", topics, WideChildren);
    std::printf("ReadFromIni alone:            %8.2f ms\n", reading / 1e6);
    std::printf("opening it in the window:     %8.2f ms\n", opening / 1e6);
    // The ratio compares the fastest opening with the fastest ReadFromIni; for example, 300 ms
    // against 120 ms prints 2.50.
    std::printf("ratio: %.2f (goal: 3 or less)\n", double(opening) / double(reading));
    std::printf("expanding the wide branch:    %8.2f ms (goal: 100 or less)\n", expanding / 1e6);
    return 0;
}
