/*
 * Maps the environment options to and from the INI-style options file, and finds, opens and saves
 * that file for the user. Read and Write go through TOptionsFile's section and key calls. Each
 * list is stored as a Count key plus numbered keys such as Font0 and Font1. TOptionsStore::Open
 * reads the bytes, seeds a missing file from the installation's copy and falls back to an empty
 * file when the file is damaged. Save replaces the whole file through QSaveFile, after keeping a
 * damaged original aside.
 */
#include "TEnvironmentOptions.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <QStandardPaths>

namespace {

const QString General = QStringLiteral("General");
const QString FontListSection = QStringLiteral("FONTLIST");
const QString EditorSection = QStringLiteral("ExternalEditor");
const QString Count = QStringLiteral("Count");

// Reads entries name0 up to name(count-1), and a missing entry reads as an empty string. Example:
// a section holding Count=5, Editor0 and Editor1 has three keys, so the count becomes 3 and the
// third entry reads empty.
QStringList ReadList(const TOptionsFile& file, const QString& section, const QString& name)
{
    QStringList list;
    // A count edited by hand can say anything: never more entries than keys.
    const int count = std::clamp(file.ReadInteger(section, Count, 0), 0, int(file.Keys(section).size()));
    for (int n = 0; n < count; ++n)
        list.append(file.ReadString(section, name + QString::number(n)));
    return list;
}

// Count and the numbered keys; numbered keys past the list go, other keys stay.
void WriteList(TOptionsFile& file, const QString& section, const QString& name, const QStringList& list)
{
    file.WriteInteger(section, Count, int(list.size()));
    for (int n = 0; n < list.size(); ++n)
        file.WriteString(section, name + QString::number(n), list[n]);
    // Example: writing two fonts over Count=4 and Font0 to Font3 sets Count=2, rewrites Font0 and
    // Font1, then deletes Font2 and Font3. A bare "Font" or a "Fonts" key stays, because its
    // suffix is not a number.
    for (const QString& key : file.Keys(section)) {
        bool number = false;
        const int n = key.mid(name.size()).toInt(&number);
        if (key.startsWith(name, Qt::CaseInsensitive) && number && n >= list.size())
            file.DeleteKey(section, key);
    }
}

// What ReadBytes found. Exists false means there is no file. A set Error means the file exists but
// would not open. Otherwise Bytes holds at most MaxFileSize + 1 bytes.
struct TReadBytes {
    bool Exists = false;
    QByteArray Bytes;
    QString Error;
};

TReadBytes ReadBytes(const QString& path)
{
    TReadBytes read;
    QFile file(path);
    if (!file.exists())
        return read;
    read.Exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    // One byte past the limit is enough to call it too large.
    read.Bytes = file.read(TOptionsFile::MaxFileSize + 1);
    return read;
}

} // namespace

TEnvironmentOptions TEnvironmentOptions::Read(const TOptionsFile& file)
{
    TEnvironmentOptions options;
    options.SourceFont = file.ReadString(General, QStringLiteral("SourceFont"));
    options.PreviewWithTemplate = file.ReadBool(General, QStringLiteral("PreviewWithTemplate"), true);
    options.FontList = ReadList(file, FontListSection, QStringLiteral("Font"));
    options.Editors = ReadList(file, EditorSection, QStringLiteral("Editor"));
    options.DefaultEditor = file.ReadString(EditorSection, QStringLiteral("Default"));
    return options;
}

void TEnvironmentOptions::Write(TOptionsFile& file) const
{
    file.WriteString(General, QStringLiteral("SourceFont"), SourceFont);
    file.WriteBool(General, QStringLiteral("PreviewWithTemplate"), PreviewWithTemplate);
    WriteList(file, FontListSection, QStringLiteral("Font"), FontList);
    // Default is written before the list, so in a newly made section it comes first, above Count
    // and the numbered keys.
    file.WriteString(EditorSection, QStringLiteral("Default"), DefaultEditor);
    WriteList(file, EditorSection, QStringLiteral("Editor"), Editors);
}

// The user's file lives in a fixed vendor and program folder under the generic data location. The
// seed copy is options.ini in ProgramDataFolder().
TOptionsStore TOptionsStore::ForUser()
{
    // The application data folder of the program "Quorix" of "Brellan",
    // whatever the running program is called.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Brellan/Quorix");
    return TOptionsStore(folder + QStringLiteral("/options.ini"), ProgramDataFolder() + QStringLiteral("/options.ini"));
}

TOptionsStore::TOptionsStore(QString path, QString installCopy)
    : m_path(std::move(path))
    , m_installCopy(std::move(installCopy))
{
}

TOptionsFile TOptionsStore::Open(QString* message) const
{
    if (message)
        message->clear();
    TReadBytes read = ReadBytes(m_path);
    if (!read.Exists) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // A missing file is seeded from the installation's copy when that copy exists, and the
        // copy then gets owner read/write plus read for group and others. If no copy is made, the
        // second read finds nothing and the result is an empty file with no message.
        if (!m_installCopy.isEmpty() && QFile::exists(m_installCopy) && QFile::copy(m_installCopy, m_path))
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        read = ReadBytes(m_path);
    }
    // An open error and a parse error both end up in damage, and either way the result is an empty
    // file, so the caller always gets a usable file.
    QString damage = read.Error;
    TOptionsFile file = damage.isEmpty() ? TOptionsFile::FromBytes(read.Bytes, &damage) : TOptionsFile();
    if (!damage.isEmpty() && message)
        *message = QStringLiteral("The options file \"%1\" cannot be read: %2. The default options are used.")
                       .arg(QDir::toNativeSeparators(m_path), damage);
    return file;
}

bool TOptionsStore::Save(const TOptionsFile& file, QString* error) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The file on disk is parsed again only to decide whether it is damaged. A file that could not
    // be opened at all is not kept aside.
    const TReadBytes old = ReadBytes(m_path);
    QString damage;
    if (old.Exists && old.Error.isEmpty())
        TOptionsFile::FromBytes(old.Bytes, &damage);
    if (!damage.isEmpty()) {
        // Only one .damaged copy is kept. An older one is removed first because QFile::copy does
        // not overwrite an existing file.
        const QString kept = m_path + QStringLiteral(".damaged");
        QFile::remove(kept);
        QFile::copy(m_path, kept);
    }
    QSaveFile out(m_path);
    // QSaveFile writes to a temporary file and replaces m_path only on commit, so a failed write
    // leaves the old file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.ToBytes()) < 0 || !out.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write the options file \"%1\": %2")
                         .arg(QDir::toNativeSeparators(m_path), out.errorString());
        return false;
    }
    return true;
}
