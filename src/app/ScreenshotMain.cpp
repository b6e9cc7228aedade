// Opens a project in the main window, offscreen, and writes a picture of
// the window: the screenshots of the README (scripts/screenshot). The topic
// named (its Url, else the first of the table of contents) is open in the
// editor, or with --preview in the preview. With --new-project-dialog, a
// picture of the new-project dialog as "新建" opens it; with --picture-dialog,
// one of the picture-properties dialog filled for a picture; with
// --hyperlink-dialog, one of the hyperlink dialog editing a link of a page;
// with --settings-dialog, one page of the project settings of a project;
// with --window-designer, the window designer on a project's window settings;
// with --options-dialog, the environment options on their external editors;
// with --table-dialog, the insert-table dialog with a column's width set;
// with --import-chm-dialog, the new-project dialog on a help file to import,
// its title and language proposed from the file.
#include "CaptionTranslation.h"
#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLTxtRange.h"
#include "ITopicPageViews.h"
#include "Paths.h"
#include "PlatformFactory.h"
#include "TCommandLine.h"
#include "TDHTMLEditOperation.h"
#include "TDialogPrompts.h"
#include "TPagePanel.h"
#include "TQuorixStyle.h"
#include "TTopicTreeView.h"
#include "TfrmInsertHyperlink.h"
#include "TfrmMain.h"
#include "TfrmNew.h"
#include "TfrmPictureProperties.h"
#include "TfrmSettings.h"
#include "TfrmWindowDesigner.h"
#include "AppImages.h"
#include "TInsertTable.h"
#include "TfrmOptions.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>
#include <QTabWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

void wait(int ms)
{
    // Runs a nested event loop for `ms` milliseconds, so layouts, painting and loading go on while
    // the caller waits.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& widget, const QString& file)
{
    // grab() renders the widget as it is now, so the callers wait first to let it lay out and
    // paint.
    if (widget.grab().save(file))
        return true;
    QTextStream(stderr) << "quorix-screenshot: cannot write " << file << "\n";
    return false;
}

// Each dialog writer waits half a second after show() before grabbing, and returns 0 on a written
// picture and 1 otherwise.
int newProjectDialog(const QString& file)
{
    TDialogPrompts prompts;
    TfrmNew dialog(TNewProject::DefaultFolder(DocumentsFolder()), prompts);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

int importChmDialog(const QString& chm, const QString& file)
{
    TDialogPrompts prompts;
    TfrmNew dialog(TNewProject::DefaultFolder(DocumentsFolder()), prompts);
    dialog.SetKind(NewFromChmFile);
    dialog.SetChmFile(chm);
    // Ticking the extract box makes that option appear checked in the picture.
    dialog.extractBox()->setChecked(true);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

int pictureDialog(const QString& file)
{
    TDialogPrompts prompts;
    TfrmPictureProperties dialog(TPictureBrowsing(), prompts);
    TPictureProperties picture;
    picture.Source = QStringLiteral("../images/editor-toolbar.png");
    picture.Alt = QStringLiteral("The editor's tool bars");
    picture.Alignment = TPictureProperties::AlignmentOf(QStringLiteral("left"));
    picture.Border = QStringLiteral("1");
    picture.HSpace = QStringLiteral("8");
    picture.VSpace = QStringLiteral("4");
    dialog.Load(picture);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

int optionsDialog(const QString& file)
{
    // Three editor command lines are set, the third a quoted path with a space. The second line is
    // made the default, and row 1 is selected so the list shows it current.
    TEnvironmentOptions options;
    options.SourceFont = QStringLiteral("DejaVu Sans Mono,10,0,[]");
    options.FontList = {QStringLiteral("Arial"), QStringLiteral("Georgia"), QStringLiteral("Verdana"),
                        QStringLiteral("宋体")};
    options.Editors = {QStringLiteral("bluefish %1"), QStringLiteral("gedit --new-window %1"),
                       QStringLiteral("\"/opt/My Editor/edit\" %1")};
    options.DefaultEditor = options.Editors[1];
    TfrmOptions dialog(options, QFontDatabase::families());
    dialog.ShowPage(TfrmOptions::EditorsPage);
    dialog.Editors()->setCurrentRow(1);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

int tableDialog(const QString& file)
{
    TInsertTable dialog;
    // This is a three-by-three table whose first column is 30% wide.
    TTableProperties table;
    table.Rows = 3;
    table.SetColumns(3);
    table.ColumnWidths[0] = QStringLiteral("30%");
    dialog.Load(table, true);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    // Missing parent folders are created first. A write of zero bytes still counts as success.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(text.toUtf8()) >= 0;
}

// A page of a small project with a link to a section of another page, the
// caret in the link, and the dialog open on it.
int hyperlinkDialog(const QString& file)
{
    // The pages live in a temporary folder that is removed when the function returns, after the
    // picture is saved.
    QTemporaryDir project;
    const QString topics = project.filePath(QStringLiteral("topics"));
    const QString page = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><title>Welcome</title></head><body>"
        "<h1>Welcome</h1><p>Before you start, read <a href=\"install.htm#requirements\" target=\"_blank\">"
        "what Quorix needs</a>.</p></body></html>");
    // install.htm carries the anchors "requirements", "steps" and "first-start", so the link's
    // "#requirements" points at a real section of a real page.
    if (!writeFile(topics + QStringLiteral("/welcome.htm"), page)
        || !writeFile(topics + QStringLiteral("/install.htm"),
                      QStringLiteral("<html><body><h1>Installing</h1><a name=\"requirements\"></a><h2>Requirements</h2>"
                                     "<a name=\"steps\"></a><h2>Steps</h2><a name=\"first-start\"></a></body></html>"))) {
        QTextStream(stderr) << "quorix-screenshot: cannot write the sample pages\n";
        return 1;
    }
    // The platform and the edit operation both get the temporary project folder, so the link's
    // relative target resolves inside it.
    SetPlatformProjectFolder(project.path());
    QWidget host;
    host.resize(700, 300);
    IDHTMLEdit* edit = CreateDHTMLEdit(&host);
    edit->widget()->resize(700, 300);
    host.show();
    TDHTMLEditOperation operation(*edit);
    operation.ProjectFolder = [&] { return WithTrailingSeparator(project.path()); };
    operation.TopicUnsaved = [] { return false; };
    operation.Load(page, WithTrailingSeparator(topics));
    QElapsedTimer loading;
    loading.start();
    // The editor is polled every 100 ms until it stops being busy, for at most 20 seconds. After a
    // timeout the code goes on, and the link check below then reports an unloaded page.
    do
        wait(100);
    while (edit->Busy() && !loading.hasExpired(20000));
    const QList<std::shared_ptr<IHTMLElement>> links = edit->DOM()->getElementsByTagName(QStringLiteral("A"));
    if (links.isEmpty()) {
        QTextStream(stderr) << "quorix-screenshot: the page did not load\n";
        return 1;
    }
    // Selecting the first link's text places the selection in it, so the dialog opens on that
    // link.
    links.front()->createTextRange()->select();
    TDialogPrompts prompts;
    TfrmInsertHyperlink dialog(operation, prompts, nullptr);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

// The project of a picture, read from its file.
bool readProject(TQrx& project, const QString& file)
{
    // A project that cannot be read is reported through its std::exception message, and the caller
    // exits with 1.
    try {
        project.ReadFromIni(file);
        return true;
    } catch (const std::exception& error) {
        QTextStream(stderr) << "quorix-screenshot: " << error.what() << "\n";
        return false;
    }
}

int settingsDialog(const QString& projectFile, int page, const QString& file)
{
    TQrx project;
    if (!readProject(project, projectFile))
        return 1;
    TDialogPrompts prompts;
    TfrmSettings dialog(project, prompts, nullptr, &AppImages::TreeImage);
    // The page number comes from the command line through toInt(), so text that is not a number
    // gives page 0.
    dialog.SetPage(page);
    dialog.show();
    wait(500);
    return save(dialog, file) ? 0 : 1;
}

int windowDesigner(const QString& projectFile, const QString& file)
{
    TQrx project;
    if (!readProject(project, projectFile))
        return 1;
    TfrmWindowDesigner designer;
    // The window settings are copied and fixed at 760 by 560, so the picture does not depend on
    // the project's size. The project itself is left unchanged.
    TCHMProject chm = project.CHMSetting;
    chm.Width = 760;
    chm.Height = 560;
    designer.ClassToControl(chm, true);
    designer.show();
    // This wait is longer than the dialogs' half second so the designer can show before its
    // position is read by TrackPosition().
    wait(800);
    designer.TrackPosition();
    return save(designer, file) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    PreparePlatformBeforeApplication();
    QApplication app(argc, argv);
    PreparePlatformAfterApplication();
    QApplication::setStyle(new TQuorixStyle);
    InstallCaptionTranslation(app);
    QStringList args = QApplication::arguments().mid(1);
    // Each special form is chosen by its first argument together with the exact argument count.
    // Anything else falls through to the main-window picture.
    if (args.size() == 2 && args[0] == QStringLiteral("--new-project-dialog"))
        return newProjectDialog(args[1]);
    if (args.size() == 3 && args[0] == QStringLiteral("--import-chm-dialog"))
        return importChmDialog(args[1], args[2]);
    if (args.size() == 2 && args[0] == QStringLiteral("--picture-dialog"))
        return pictureDialog(args[1]);
    if (args.size() == 2 && args[0] == QStringLiteral("--hyperlink-dialog"))
        return hyperlinkDialog(args[1]);
    if (args.size() == 4 && args[0] == QStringLiteral("--settings-dialog"))
        return settingsDialog(args[1], args[2].toInt(), args[3]);
    if (args.size() == 3 && args[0] == QStringLiteral("--window-designer"))
        return windowDesigner(args[1], args[2]);
    if (args.size() == 2 && args[0] == QStringLiteral("--options-dialog"))
        return optionsDialog(args[1]);
    if (args.size() == 2 && args[0] == QStringLiteral("--table-dialog"))
        return tableDialog(args[1]);
    // "--preview" is accepted anywhere among the arguments and is removed before the remaining
    // ones are counted.
    const bool preview = args.removeAll(QStringLiteral("--preview")) > 0;
    // Two or three arguments remain: the project, the output picture and an optional topic Url.
    // Any other count prints the usage and exits with status 2.
    if (args.size() != 2 && args.size() != 3) {
        QTextStream(stderr) << "Usage: quorix-screenshot [--preview] PROJECT.qrx OUTPUT.png [TOPIC-URL]\n"
                               "       quorix-screenshot --new-project-dialog OUTPUT.png\n"
                               "       quorix-screenshot --import-chm-dialog FILE.chm OUTPUT.png\n"
                               "       quorix-screenshot --picture-dialog OUTPUT.png\n"
                               "       quorix-screenshot --hyperlink-dialog OUTPUT.png\n"
                               "       quorix-screenshot --settings-dialog PROJECT.qrx PAGE OUTPUT.png\n"
                               "       quorix-screenshot --window-designer PROJECT.qrx OUTPUT.png\n"

                               "       quorix-screenshot --options-dialog OUTPUT.png\n"
                               "       quorix-screenshot --table-dialog OUTPUT.png\n";
        return 2;
    }

    // Settings of its own: a window in normal state, the user's untouched.
    QTemporaryDir folder;
    // The settings file sits in a temporary folder, so the window starts at a fixed 1100 by 760
    // geometry, not maximised, and the user's own settings are neither read nor written.
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    const std::pair<const char*, int> state[] = {{"Left", 0}, {"Top", 0}, {"Height", 760}, {"Width", 1100},
                                                 {"NavWidth", 280}, {"Maximized", 0}, {"ShowBorder", 1},
                                                 {"ShowDetail", 0}};
    for (const auto& [name, value] : state)
        settings.setValue(QLatin1String(name), value);

    TCommandLine line;
    line.ProjectFile = args[0];
    TfrmMain window(line, &settings);
    window.Start();
    window.resize(1100, 720);
    TopicTree& tree = window.Qrx.Tree();
    // The first entry of the table of contents is the default. It may be null for an empty table,
    // in which case nothing is selected unless a Url matches.
    TopicNode* topic = window.Qrx.tnTableOfContents->firstChild();
    // Every node is checked against the topic Url, and a match replaces the default. The lambda
    // returns true for every node.
    tree.forEachNode([&](TopicNode* node) {
        if (args.size() == 3 && node->entry().Url == args[2])
            topic = node;
        return true;
    });
    window.TopicTreeView()->expandAll();
    if (topic != nullptr)
        tree.select(topic);
    window.TopicTreeView()->setFocus();
    // The page loaded into the editor first: the tabs change only then.
    QElapsedTimer loading;
    loading.start();
    do
        wait(100);
    while (window.Editor()->Busy() && !loading.hasExpired(20000));
    // The preview tab is chosen only after loading has finished, since the tabs change only once
    // the page is in the editor.
    if (preview)
        window.findChild<TPagePanel*>()->Tabs()->setCurrentIndex(int(TPageTab::Preview));
    // The pause lets the page and preview paint, UpdateIdle() refreshes the window's state, and a
    // short wait lets that repaint before the grab.
    wait(1500);
    window.UpdateIdle();
    wait(200);
    return save(window, args[1]) ? 0 : 1;
}
