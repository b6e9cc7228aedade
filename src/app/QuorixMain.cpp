/*
 * Starts the desktop program. Exactly one argument of "--version" or "--help" prints text and
 * exits before any display is opened. Otherwise the application, its identity, style and caption
 * translation are set up, and the program stops with status 1 if required components are missing.
 * A splash screen shows until the main window, built from the parsed command line, takes its
 * place. The exit status is the event loop's, or else the one the window reports.
 */
#include "AppImages.h"
#include "CaptionTranslation.h"
#include "Languages.h"
#include "PlatformFactory.h"
#include "ProductInfo.h"
#include "RequiredComponents.h"
#include "TCommandLine.h"
#include "TQuorixApplication.h"
#include "TQuorixStyle.h"
#include "TfrmMain.h"
#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QSplashScreen>

#include <cstdio>
#include <cstring>

namespace {

// Answered before any window or display is touched, so they work on a
// terminal without a desktop.
bool printInformation(int argc, char** argv)
{
    // Only a lone argument is checked. "quorix --version x" goes on to open the window.
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("Quorix " QUORIX_VERSION "\n", stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs("Usage: quorix [PROJECT.qrx] [/SWITCH]\n"
                   "       quorix FILE.chm|PROJECT.hhp\n"
                   "  Opens the project, or imports the help file or HTML Help project.\n"
                   "  /SWITCH builds it once the window shows and closes the window afterwards;\n"
                   "  SWITCH is up to three of h (CHM), w (web help), d (Word), p (PDF),\n"
                   "  s (single HTML), e.g. /hws.\n"
                   "  --version  prints the version\n"
                   "  --help     prints this text\n"
                   "LANGUAGE=en shows the captions in English.\n"
                   "Builds without a window: quorix-build --help\n",
                   stdout);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (printInformation(argc, argv))
        return 0;
    // The platform is prepared in two steps around the application's construction; the call order
    // here is the one those steps need.
    PreparePlatformBeforeApplication();
    TQuorixApplication app(argc, argv);
    PreparePlatformAfterApplication();
    QApplication::setOrganizationName(QStringLiteral("Brellan"));
    QApplication::setApplicationName(ProductInfo::Name());
    QApplication::setApplicationVersion(ProductInfo::Version());
    // The desktop matches the window to its menu entry and icon (installed by the package).
    QGuiApplication::setDesktopFileName(QStringLiteral("quorix"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quorix")));
    QApplication::setStyle(new TQuorixStyle);
    InstallCaptionTranslation(app);

    // The module-level tables, built once before any window needs them.
    LanguageTable();

    // This check runs before the splash or window is shown, so a missing component only produces
    // the error box and exit status 1.
    const QStringList missing = MissingComponents();
    if (!missing.isEmpty()) {
        QMessageBox::critical(nullptr, ProductInfo::Name(), MissingComponentsMessage(missing));
        return 1;
    }

    QSplashScreen splash(AppImages::SplashPicture());
    splash.show();
    // Processing events once lets the splash paint before building the main window blocks the
    // event loop.
    app.processEvents();

    // The arguments after the program name are parsed against the current folder, so relative
    // project paths resolve from where the program was started.
    TfrmMain window(TCommandLine::Parse(QApplication::arguments().mid(1), QDir::currentPath()));
    // finish() keeps the splash up until the window is shown.
    splash.finish(&window);
    window.Start();
    const int status = app.exec();
    // A command-line build reports whether it wrote every output.
    return status != 0 ? status : window.ExitStatus();
}
