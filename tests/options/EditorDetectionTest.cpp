// External editors detected from the desktop's associations into the
// options file.
#include "EditorDetection.h"
#include "TEnvironmentOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Parent folders are made first; executable adds the owner's execute bit. ASSERT_TRUE in a void
// helper only leaves the helper, so a failed open lets the test go on.
void Write(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

} // namespace

TEST(EditorDetection, RebuildsTheEditorsFromTheDesktopKeepingOtherSections)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath("bin");
    // Three executable scripts under bin, which the desktop entries below run.
    for (const char* program : {"zeditor", "bluefish", "notes"})
        Write(bin + "/" + program, "#!/bin/sh\n", true);
    const QString config = dir.filePath("config");
    const QString data = dir.filePath("data");
    // The desktop's defaults: one program for pages, another for plain text.
    Write(config + "/mimeapps.list", "[Default Applications]\ntext/html=zeditor.desktop;\ntext/plain=notes.desktop;\n");
    const auto entry = [&](const char* id, const QByteArray& exec, const QByteArray& types) {
        Write(data + "/applications/" + id, "[Desktop Entry]\nType=Application\nName=" + QByteArray(id) + "\nExec="
                                                 + exec + "\nMimeType=" + types + "\n");
    };
    entry("zeditor.desktop", bin.toUtf8() + "/zeditor %U", "text/html;");
    entry("bluefish.desktop", bin.toUtf8() + "/bluefish %F", "text/html;text/plain;");
    entry("notes.desktop", bin.toUtf8() + "/notes %f", "text/plain;");
    // This entry's program does not exist: DetectEditorsFor still lists it, while
    // RebuildExternalEditors leaves it out.
    entry("gone.desktop", "/no/such/program %f", "text/html;");
    const TDesktopFolders folders{{config}, {data}};

    QStringList html;
    // The extension matches without regard to case, each Exec field code (%U, %F, %f) becomes %1,
    // and the desktop's default for text/html comes first.
    DetectEditorsFor(".HTM", html, folders);
    EXPECT_EQ(html, QStringList({bin + "/zeditor %1", bin + "/bluefish %1", "/no/such/program %1"}))
        << "the desktop's default first";
    QStringList none;
    DetectEditorsFor(".png", none, folders);
    EXPECT_TRUE(none.isEmpty());

    // The editor section comes before General here, so the rebuild can be seen to keep General's
    // value.
    TOptionsFile file = TOptionsFile::FromBytes("[ExternalEditor]\nCount=1\nEditor0=old %1\nDefault=old %1\n"
                                                "[General]\nPreviewWithTemplate=0\n");
    RebuildExternalEditors(file, folders);
    const TEnvironmentOptions options = TEnvironmentOptions::Read(file);
    EXPECT_EQ(options.Editors, QStringList({bin + "/bluefish %1", bin + "/notes %1", bin + "/zeditor %1"}))
        << "sorted, once, only programs that are there";
    EXPECT_EQ(options.DefaultEditor, bin + "/bluefish %1") << "a known HTML editor before the desktop's default";
    EXPECT_FALSE(options.PreviewWithTemplate);

    // Without a known editor the desktop's first program for pages is the default.
    QFile::remove(data + "/applications/bluefish.desktop");
    RebuildExternalEditors(file, folders);
    EXPECT_EQ(TEnvironmentOptions::Read(file).DefaultEditor, bin + "/zeditor %1");
    // General now leads the bytes, so the editor section was removed and written again after it
    // rather than rewritten in place.
    EXPECT_TRUE(file.ToBytes().startsWith("[General]\n")) << "the old section went";
}
