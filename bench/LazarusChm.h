#pragma once

// The real compiled help file the import benchmarks read: lcl.chm of
// Debian's lazarus-doc-2.2 (about 20,000 files), fetched with apt-get
// download into a folder; never committed.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace LazarusChm {

constexpr int CommandTimeout = 600000;

inline bool Run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(CommandTimeout) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

inline QString FetchChm(const QString& folder)
{
    if (!Run(QStringLiteral("apt-get"), {QStringLiteral("download"), QStringLiteral("lazarus-doc-2.2")}, folder))
        return QString();
    const QStringList debs = QDir(folder).entryList({QStringLiteral("*.deb")});
    if (debs.isEmpty() ||
        !Run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), debs.front(), QStringLiteral("x")}, folder))
        return QString();
    QDirIterator it(folder + QStringLiteral("/x"), {QStringLiteral("lcl.chm")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// The help file a benchmark reads: the one named on its command line, else
// lcl.chm fetched into `folder`; empty, with the reason on stderr, when
// there is none.
inline QString ChmToRead(const QStringList& arguments, const QString& folder)
{
    QString chm = arguments.value(1);
    if (!chm.isEmpty())
        chm = QFileInfo(chm).absoluteFilePath();
    if (chm.isEmpty()) {
        std::printf("Fetching lazarus-doc-2.2 ...\n");
        chm = FetchChm(folder);
    }
    if (chm.isEmpty() || !QFileInfo::exists(chm)) {
        std::fprintf(stderr, "No CHM to read: name one, or let apt-get download lazarus-doc-2.2.\n");
        return QString();
    }
    return chm;
}

} // namespace LazarusChm
