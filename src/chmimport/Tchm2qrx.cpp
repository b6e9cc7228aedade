#include "Tchm2qrx.h"

#include "IUserPrompts.h"
#include "PageFiles.h"
#include "QuorixError.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString LineEnd = QStringLiteral("\r\n");
// What the lines of one topic usually take.
constexpr qsizetype TopicLinesSize = 320;

// A value must stay on its line: a line break in a title would start a
// line of its own and be read as a key.
QString OneLine(QString value)
{
    if (!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')))
        return value;
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

QString Backslashed(QString path)
{
    return OneLine(path.replace(QLatin1Char('/'), QLatin1Char('\\')));
}

} // namespace

QString Tchm2qrx::GetTitleList() const
{
    QStringList lines{
        QStringLiteral("[GENERAL]"),
        QStringLiteral("ver=1"),
        QStringLiteral("Title=") + OneLine(Title),
        QStringLiteral("RootDir="),
        QStringLiteral("DefaultTopic=") + Backslashed(DefaultPage),
        QStringLiteral("Encoding=UTF-8"),
    };
    // An empty language would leave the project without one; the help
    // file's own is taken, and with none the reader's default.
    const QString language = Language.isEmpty() ? LangID : Language;
    if (!language.isEmpty())
        lines << QStringLiteral("Language=") + OneLine(language);
    lines << QStringLiteral("CompiledFile=<Project_Folder>_output\\HTML Help\\") + OneLine(FileName) +
                 QStringLiteral(".chm")
          << QStringLiteral("WebHelpOutputFolder=<Project_Folder>_output\\Web Help\\")
          << QStringLiteral("SingleHtmlFilename=") + OneLine(FileName) + QStringLiteral(".htm")
          << QStringLiteral("SingleHtmlOutputFolder=<Project_Folder>_output\\SingleHTML\\")
          << QStringLiteral("[TOPICS]") << QStringLiteral("TitleList=") + QString::number(List.Count());
    // The ten lines of each topic go straight into the text: a large help
    // file has hundreds of thousands of them.
    QString text = lines.join(LineEnd) + LineEnd;
    text.reserve(text.size() + qsizetype(List.Count()) * TopicLinesSize);
    const auto line = [&](QLatin1StringView key, QStringView index, QStringView value) {
        text += key;
        text += index;
        text += value;
        text += LineEnd;
    };
    for (int n = 0; n < List.Count(); ++n) {
        const TTitleList& entry = List.Item(n);
        const QString index = QString::number(n) + QLatin1Char('=');
        line(QLatin1StringView("TitleList.Title."), index, OneLine(entry.Topic));
        line(QLatin1StringView("TitleList.Level."), index, QString::number(entry.Level));
        line(QLatin1StringView("TitleList.Url."), index, Backslashed(entry.Url));
        line(QLatin1StringView("TitleList.Icon."), index, QString::number(entry.Icon));
        line(QLatin1StringView("TitleList.Status."), index, QString::number(entry.Status));
        line(QLatin1StringView("TitleList.Keywords."), index, OneLine(entry.Keywords));
        line(QLatin1StringView("TitleList.ContextNumber."), index, OneLine(entry.ContextNumber));
        line(QLatin1StringView("TitleList.ApplyTemp."), index, u"0");
        line(QLatin1StringView("TitleList.Expanded."), index, u"0");
        line(QLatin1StringView("TitleList.Kind."), index, u"0");
    }
    return text;
}

// Asked before any page is changed: an author who keeps the project file
// keeps the pages too. With nobody to ask, a project file is never replaced.
bool Tchm2qrx::mayWriteProject()
{
    projectFile = QDir::toNativeSeparators(QDir(rootFolder).filePath(FileName + QStringLiteral(".qrx")));
    if (!QFileInfo::exists(projectFile))
        return true;
    if (Prompts == nullptr)
        throw EQuorixError(QStringLiteral("%1 exists already; remove it to import again.").arg(projectFile));
    return Prompts->Confirm(QStringLiteral("The project file is existing, overwrite it?"),
                            IUserPrompts::Yes | IUserPrompts::Cancel) == IUserPrompts::Yes;
}

bool Tchm2qrx::output()
{
    return mayWriteProject() && writeProject();
}

bool Tchm2qrx::writeProject()
{
    QString error;
    if (!SaveTextFile(GetTitleList(), projectFile, EncodingUtf16, &error))
        throw EQuorixError(QStringLiteral("The project file \"%1\" could not be written: %2").arg(projectFile, error));
    return true;
}

void Tchm2qrx::requireContents(const QString& source) const
{
    if (List.Count() == 0)
        throw EQuorixError(
            QStringLiteral("\"%1\" has no table of contents: there is nothing to make a project of.").arg(source));
}

bool Tchm2qrx::ImportChm(const QString& chm, const QString& folder, const QString& title, const QString& language,
                         bool extract)
{
    LoadFromCHM(chm);
    rootFolder = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    if (!rootFolder.endsWith(QDir::separator()))
        rootFolder += QDir::separator();
    KeepPages = extract;
    decompile();
    requireContents(chm);
    if (!title.trimmed().isEmpty())
        Title = title.trimmed();
    Language = language;
    if (extract)
        Execute2();
    return output();
}

bool Tchm2qrx::ImportHhp(const QString& hhp)
{
    if (!QFileInfo(hhp).isFile())
        throw EQuorixError(QStringLiteral("\"%1\" is not a file.").arg(hhp));
    LoadFromHHP(hhp);
    requireContents(hhp);
    if (!mayWriteProject())
        return false;
    ProcessTocLink();
    FillFileList();
    return writeProject();
}
