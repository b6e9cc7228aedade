/*
 * Tests that TDesktopRecentFiles records project uses in an XBEL recently-used list. Each test
 * lets Add write the list in a temporary folder, sometimes over a list written by hand. It then
 * reads the list back through readList, which keys entries by href and collects each entry's
 * stamps, mime type and per-program use counts. The three tests cover starting a new list, merging
 * into another program's list and refusing to touch a damaged one.
 */
#include "TDesktopRecentFiles.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Elements are matched by these URIs rather than by prefix, so a list that binds other prefixes
// still reads the same.
const QString BookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString MimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

// What readList gathers for one bookmark, kept as the raw attribute strings.
struct Entry {
    QString added;
    QString modified;
    QString mimeType;
    QMap<QString, int> counts; // program name -> uses
};

// The list as a desktop reads it: namespaces resolved, whatever the prefixes.
QMap<QString, Entry> readList(const QString& file)
{
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    QMap<QString, Entry> entries;
    // Kept across elements: the mime-type and application elements that follow a bookmark are
    // filed under the most recent bookmark's href.
    QString href;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        // The XBEL bookmark element has no namespace here, which keeps it apart from the
        // namespaced elements whose names are checked below.
        if (xml.name() == QLatin1String("bookmark") && xml.namespaceUri().isEmpty()) {
            href = attributes.value(QLatin1String("href")).toString();
            entries[href].added = attributes.value(QLatin1String("added")).toString();
            entries[href].modified = attributes.value(QLatin1String("modified")).toString();
        } else if (xml.name() == QLatin1String("mime-type") && xml.namespaceUri() == MimeNs) {
            entries[href].mimeType = attributes.value(QLatin1String("type")).toString();
        } else if (xml.name() == QLatin1String("application") && xml.namespaceUri() == BookmarkNs) {
            // A program named twice under one bookmark keeps the later count.
            entries[href].counts[attributes.value(QLatin1String("name")).toString()] =
                attributes.value(QLatin1String("count")).toInt();
        }
    }
    // A parse error fails the test, yet the entries read before the error are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

QString href(const QString& file)
{
    // Percent-encoded, so a path with a space becomes %20 and a '#' becomes %23, as the first test
    // checks.
    return QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded());
}

const QDateTime First = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
// Two days after First: a second use should move modified but leave added at First.
const QDateTime Second = First.addDays(2);

} // namespace

// A first use makes the list (and its folder); the file's name is stored as a
// URL, however it is spelt.
TEST(DesktopRecentFilesTest, StartsTheListWithAnEncodedFileUrl)
{
    QTemporaryDir dir;
    // The data folder does not exist yet, so Add has to create it.
    const QString list = dir.filePath(QStringLiteral("data/recently-used.xbel"));
    // Non-ASCII letters, spaces and a '#', which would begin a fragment if left unencoded.
    const QString project = dir.filePath(QStringLiteral("帮助 工程/help #1.qrx"));
    ASSERT_TRUE(TDesktopRecentFiles(list).Add(project, TDesktopRecentFiles::ProjectMimeType, First));

    const QMap<QString, Entry> entries = readList(list);
    ASSERT_EQ(entries.keys(), QStringList{href(project)});
    EXPECT_TRUE(href(project).contains(QLatin1String("%23"))) << href(project).toStdString();
    EXPECT_EQ(QUrl::fromEncoded(href(project).toLatin1()).toLocalFile(), project);
    const Entry& entry = entries.first();
    EXPECT_EQ(entry.mimeType, QStringLiteral("application/x-quorix-project"));
    EXPECT_EQ(entry.counts, (QMap<QString, int>{{QStringLiteral("Quorix"), 1}}));
    // Added is read with milliseconds and must equal First exactly.
    EXPECT_EQ(QDateTime::fromString(entry.added, Qt::ISODateWithMs), First);
}

// The list as another program wrote it: its entries stay, a file it used
// gains Quorix beside it, and using a project again counts up without a
// second entry.
TEST(DesktopRecentFilesTest, KeepsOtherProgramsEntriesAndCountsUses)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("recently-used.xbel"));
    const QString shared = dir.filePath(QStringLiteral("shared.qrx"));
    const QString ours = dir.filePath(QStringLiteral("ours.qrx"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The stamps carry microseconds and the namespaces use the bookmark: and mime: prefixes, as
    // another program might write them.
    file.write(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\" xmlns:bookmark=\"%1\" xmlns:mime=\"%2\">\n"
        "  <bookmark href=\"file:///home/a/notes.txt\" added=\"2025-01-01T00:00:00.000000Z\""
        " modified=\"2025-01-01T00:00:00.000000Z\" visited=\"2025-01-01T00:00:00.000000Z\">\n"
        "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
        "<bookmark:applications><bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\""
        " modified=\"2025-01-01T00:00:00.000000Z\" count=\"3\"/></bookmark:applications></metadata></info>\n"
        "  </bookmark>\n"
        "  <bookmark href=\"%3\" added=\"2025-02-02T00:00:00.000000Z\" modified=\"2025-02-02T00:00:00.000000Z\""
        " visited=\"2025-02-02T00:00:00.000000Z\">\n"
        "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
        "<bookmark:applications><bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\""
        " modified=\"2025-02-02T00:00:00.000000Z\" count=\"5\"/></bookmark:applications></metadata></info>\n"
        "  </bookmark>\n"
        "</xbel>\n")
                   .arg(BookmarkNs, MimeNs, href(shared))
                   .toUtf8());
    file.close();

    TDesktopRecentFiles recent(list);
    // Ours is used twice and shared once, so ours should count 2 under Quorix and shared should
    // count gedit 5 plus Quorix 1.
    ASSERT_TRUE(recent.Add(ours, TDesktopRecentFiles::ProjectMimeType, First));
    ASSERT_TRUE(recent.Add(shared, TDesktopRecentFiles::ProjectMimeType, First));
    ASSERT_TRUE(recent.Add(ours, TDesktopRecentFiles::ProjectMimeType, Second));

    const QMap<QString, Entry> entries = readList(list);
    ASSERT_EQ(entries.size(), 3);
    const Entry& notes = entries[QStringLiteral("file:///home/a/notes.txt")];
    EXPECT_EQ(notes.counts, (QMap<QString, int>{{QStringLiteral("gedit"), 3}}));
    EXPECT_EQ(notes.mimeType, QStringLiteral("text/plain"));
    // The untouched entry's stamp survives character for character, microseconds included.
    EXPECT_EQ(notes.modified, QStringLiteral("2025-01-01T00:00:00.000000Z"));

    const Entry& both = entries[href(shared)];
    EXPECT_EQ(both.counts, (QMap<QString, int>{{QStringLiteral("gedit"), 5}, {QStringLiteral("Quorix"), 1}}));
    // Adding Quorix to an existing entry keeps that entry's original added stamp.
    EXPECT_EQ(both.added, QStringLiteral("2025-02-02T00:00:00.000000Z"));

    const Entry& again = entries[href(ours)];
    EXPECT_EQ(again.counts, (QMap<QString, int>{{QStringLiteral("Quorix"), 2}}));
    EXPECT_EQ(QDateTime::fromString(again.added, Qt::ISODateWithMs), First);
    EXPECT_EQ(QDateTime::fromString(again.modified, Qt::ISODateWithMs), Second);
}

// A list that cannot be read as one is not replaced by a list of one entry:
// the other programs' history would be lost.
TEST(DesktopRecentFilesTest, LeavesAnUnreadableListAlone)
{
    // The first list is cut off inside a tag. The second is well-formed XML but not a bookmark
    // list.
    const QList<QByteArray> damaged = {
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n  <bookmark href=\"file:///a\"",
        "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
    };
    for (const QByteArray& content : damaged) {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("recently-used.xbel"));
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Called with the default mime type and time, and it must report failure.
        EXPECT_FALSE(TDesktopRecentFiles(list).Add(dir.filePath(QStringLiteral("p.qrx"))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The damaged file must still hold exactly the bytes written to it.
        EXPECT_EQ(file.readAll(), content);
    }
}
