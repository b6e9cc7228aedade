/*
 * Adds or refreshes one entry in the desktop's recently used bookmark list, an XML file that other
 * programs share. Add reads the whole list, or starts an empty one when the file is absent, then
 * finds or creates the bookmark for the file by its URL. It updates that entry's times, type and
 * this program's application record, then writes the whole document back through a temporary file.
 * The helpers child and desktopMetadata return an existing element or append a new one, so
 * repeated calls update entries in place instead of duplicating them.
 */
#include "TDesktopRecentFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Declared on the root under the bookmark and mime prefixes, so the prefixed tags written below
// are valid; added only when the root lacks them.
const QString BookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString MimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
// Compared with each application record's name attribute to find this program's record.
const QString ApplicationName = QStringLiteral("Quorix");

// Times are written in UTC with milliseconds and a trailing Z, whatever zone `time` was given in.
QString stamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// Returns the first child with that tag, appending an empty one when there is none, so later calls
// find that same element.
QDomElement child(QDomElement parent, const QString& tag)
{
    QDomElement element = parent.firstChildElement(tag);
    if (element.isNull())
        element = parent.appendChild(parent.ownerDocument().createElement(tag)).toElement();
    return element;
}

// The metadata block the desktop reads the type and the programs from.
QDomElement desktopMetadata(QDomElement bookmark)
{
    // The info element is created if it is missing. The block used is the one whose owner is the
    // desktop; if there is none, a new block is appended, and other owners' blocks are left alone.
    QDomElement info = child(bookmark, QStringLiteral("info"));
    for (QDomElement metadata = info.firstChildElement(QStringLiteral("metadata")); !metadata.isNull();
         metadata = metadata.nextSiblingElement(QStringLiteral("metadata"))) {
        if (metadata.attribute(QStringLiteral("owner")) == QStringLiteral("http://freedesktop.org"))
            return metadata;
    }
    QDomElement metadata = info.appendChild(info.ownerDocument().createElement(QStringLiteral("metadata"))).toElement();
    metadata.setAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    return metadata;
}

} // namespace

TDesktopRecentFiles::TDesktopRecentFiles(const QString& listFile)
    : m_listFile(listFile)
{
}

// Under the generic data location, for example ~/.local/share/recently-used.xbel on a typical
// Linux desktop.
QString TDesktopRecentFiles::DefaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/recently-used.xbel");
}

bool TDesktopRecentFiles::Add(const QString& file, const QString& mimeType, const QDateTime& now)
{
    QDomDocument document;
    QFile existing(m_listFile);
    // An unreadable or malformed file, or one whose root is not xbel, returns false before
    // anything is written, so the existing list stays as it is.
    if (existing.exists()) {
        // Prefixes are kept as written: the list is handed back as it came.
        if (!existing.open(QIODevice::ReadOnly) || !document.setContent(&existing, false))
            return false;
        if (document.documentElement().tagName() != QStringLiteral("xbel"))
            return false;
    } else {
        // A new list starts with the XML declaration and an xbel root of version 1.0.
        document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                                  QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = document.createElement(QStringLiteral("xbel"));
        root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        document.appendChild(root);
    }
    // Closed before the same path is rewritten below; this does nothing when the file was never
    // opened.
    existing.close();
    QDomElement root = document.documentElement();
    // Namespace processing is off, so the tags below are found by their literal bookmark: and
    // mime: prefix strings.
    if (!root.hasAttribute(QStringLiteral("xmlns:bookmark")))
        root.setAttribute(QStringLiteral("xmlns:bookmark"), BookmarkNamespace);
    if (!root.hasAttribute(QStringLiteral("xmlns:mime")))
        root.setAttribute(QStringLiteral("xmlns:mime"), MimeNamespace);

    const QString href = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded());
    const QString time = stamp(now);
    // The first bookmark with the same href is reused, and any later duplicate is left as it is.
    QDomElement bookmark;
    for (QDomElement entry = root.firstChildElement(QStringLiteral("bookmark")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("bookmark"))) {
        if (entry.attribute(QStringLiteral("href")) == href) {
            bookmark = entry;
            break;
        }
    }
    // `added` is written only when the entry is created, while modified and visited move to `time`
    // on every call.
    if (bookmark.isNull()) {
        bookmark = root.appendChild(document.createElement(QStringLiteral("bookmark"))).toElement();
        bookmark.setAttribute(QStringLiteral("href"), href);
        bookmark.setAttribute(QStringLiteral("added"), time);
    }
    bookmark.setAttribute(QStringLiteral("modified"), time);
    bookmark.setAttribute(QStringLiteral("visited"), time);

    QDomElement metadata = desktopMetadata(bookmark);
    // The type is overwritten every time with the given mimeType.
    child(metadata, QStringLiteral("mime:mime-type")).setAttribute(QStringLiteral("type"), mimeType);
    QDomElement applications = child(metadata, QStringLiteral("bookmark:applications"));
    QDomElement application;
    for (QDomElement entry = applications.firstChildElement(QStringLiteral("bookmark:application")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("bookmark:application"))) {
        if (entry.attribute(QStringLiteral("name")) == ApplicationName) {
            application = entry;
            break;
        }
    }
    // A new application record gets the launch command once; the exec attribute of an existing
    // record is never changed.
    if (application.isNull()) {
        application = applications.appendChild(document.createElement(QStringLiteral("bookmark:application"))).toElement();
        application.setAttribute(QStringLiteral("name"), ApplicationName);
        application.setAttribute(QStringLiteral("exec"), QStringLiteral("'quorix %u'"));
    }
    application.setAttribute(QStringLiteral("modified"), time);
    // A missing or non-numeric count reads as 0, so the first call writes 1, and an entry at 4
    // becomes 5.
    application.setAttribute(QStringLiteral("count"),
                             QString::number(application.attribute(QStringLiteral("count")).toInt() + 1));

    // Other programs read the list at any time: it is replaced whole.
    QDir().mkpath(QFileInfo(m_listFile).absolutePath());
    // QSaveFile writes a temporary file and renames it on commit; if open or commit fails, the
    // result is false and the old list remains.
    QSaveFile out(m_listFile);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Indented by two spaces.
    out.write(document.toByteArray(2));
    return out.commit();
}
