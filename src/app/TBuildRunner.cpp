/*
 * Runs the requested build outputs one after another against a single table of contents filled at
 * the start, sending progress to the log callback and errors to the error callback. Run fills the
 * contents, hands each output to runOutput, which picks the CHM, web help, single HTML or Word/PDF
 * path, and collects the names of outputs that were not written in m_failed. The optional hooks
 * (OnShowResult, OnRetryDelete, OnReplaceLine, Compiler, DocumentBuilders) are passed to each
 * build object just before it runs, so they must be set before Run is called.
 */
#include "TBuildRunner.h"

#include "BuildSwitches.h"
#include "ProgramFolder.h"
#include "QuorixError.h"
#include "TChmBuild.h"
#include "TCompilerOutputHost.h"
#include "IDocumentBuilder.h"
#include "OfficeDocumentBuilder.h"
#include "TContents.h"
#include "TDocumentBuild.h"
#include "TQrx.h"
#include "TSingleHtmlBuild.h"
#include "TWebHelpBuild.h"

#include <memory>

TBuildRunner::TBuildRunner(TQrx& project, TCompilerLineFilter& compilerLines, TLineEvent log, TLineEvent error)
    : m_project(project)
    , m_compilerLines(compilerLines)
    , m_log(std::move(log))
    , m_error(std::move(error))
{
}

bool TBuildRunner::Run(int outputs)
{
    // Cleared first, so FailedOutputs and FailedLine describe only this call.
    m_failed.clear();
    // The bits of `outputs` become a list in build order, and `done` is an index into this list.
    const QList<TBuildOutput> requested = OutputsInBuildOrder(outputs);
    qsizetype done = 0; // outputs run so far, in build order
    try {
        m_log(QStringLiteral("Reading TOC..."));
        TContents contents;
        contents.qrx = &m_project;
        // The program data folder with a trailing slash, so a file name can be joined straight
        // onto it.
        contents.CDir = ProgramDataFolder() + QLatin1Char('/');
        contents.FOnInfo = [this](TThcObject*, const QString& info) { m_log(info); };
        // Filled once, and every output below reads the same contents; an error thrown here skips
        // every output and leaves done at 0.
        contents.Fill();
        for (const TBuildOutput output : requested) {
            bool written = false;
            // An output that cannot be made is reported; the next one still runs.
            try {
                // A false return and a caught error both leave written false, so either way the
                // output's name is recorded.
                written = runOutput(output, contents);
            } catch (const EQuorixError& error) {
                m_error(error.message());
            }
            // Counted whether or not the output succeeded, so the tail loop below marks only
            // outputs that never started.
            ++done;
            if (!written)
                m_failed << BuildOutputName(output);
        }
    } catch (const EQuorixError& error) {
        m_error(error.message());
    } catch (const std::bad_alloc&) {
        // Out of memory in any output is caught only here and ends the loop; because done was not
        // yet increased, that output and every later one count as failed.
        m_error(QStringLiteral("Not enough memory to build the project."));
    }
    // What an error that ended the build kept from running failed too.
    for (qsizetype n = done; n < requested.size(); ++n)
        m_failed << BuildOutputName(requested[n]);
    // An empty line separates the outputs' messages from the summary.
    m_log(QString());
    // Example: if CHM and PDF are requested and Fill throws, done is 0, both names are added, and
    // the summary is the failed line instead of Completed.
    if (!m_failed.isEmpty()) {
        m_log(FailedLine());
        return false;
    }
    m_log(QStringLiteral("Completed."));
    return true;
}

QString TBuildRunner::FailedLine() const
{
    return QStringLiteral("Failed: ") + m_failed.join(QStringLiteral(", "));
}

bool TBuildRunner::runOutput(TBuildOutput output, TContents& contents)
{
    switch (output) {
    case boCHM:
        return runChm(contents);
    case boWebHelp: {
        TWebHelpBuild web(m_project, contents, m_log, m_error);
        web.OnShowResult = OnShowResult;
        return web.Run();
    }
    case boSingleHtml: {
        TSingleHtmlBuild single(m_project, contents, m_log, m_error);
        single.OnShowResult = OnShowResult;
        return single.Run();
    }
    // Word and PDF share one path; the flag tells runDocument to make only the Word document.
    case boWord:
        return runDocument(contents, true);
    case boPDF:
        return runDocument(contents, false);
    }
    // Reached only for a value outside the listed outputs.
    return false;
}

bool TBuildRunner::runDocument(TContents& contents, bool onlyWord)
{
    // A caller's DocumentBuilders wins; otherwise each builder is made from office options for the
    // given entry count.
    auto factory = DocumentBuilders;
    if (!factory)
        factory = [](int entries) { return MakeOfficeDocumentBuilder(OfficeOptionsFor(entries)); };
    TDocumentBuild document(m_project, contents, factory, m_log, m_error);
    document.OnReplaceLine = OnReplaceLine;
    document.OnShowResult = OnShowResult;
    document.OnRetry = OnRetryDelete;
    m_log(QString());
    return document.Run(onlyWord);
}

bool TBuildRunner::runChm(TContents& contents)
{
    // Declared before host and chm, so a compiler made here is destroyed only after both of them.
    std::unique_ptr<IHTMLHelpCompiler> ownCompiler;
    IHTMLHelpCompiler* compiler = Compiler;
    if (compiler == nullptr) {
        // A compiler given by the caller wins; otherwise CompilerChoice, and when that is empty
        // the project's CHM setting, picks the one made.
        ownCompiler = MakeHTMLHelpCompiler(
            CompilerChoice.value_or(HTMLHelpCompilerOfProject(m_project.CHMSetting.Compiler)));
        compiler = ownCompiler.get();
    }
    // Lines the filter rejects go nowhere; accepted lines reach the log and then OnCompilerLine.
    const auto compilerLine = [this](const QString& line) {
        if (!m_compilerLines.Accept(line))
            return;
        m_log(line);
        if (OnCompilerLine)
            OnCompilerLine(line);
    };
    // Both host callbacks go through the same filter; the second one always returns true.
    TCompilerOutputHost host(*compiler, compilerLine, [compilerLine](const QString& line) {
        compilerLine(line);
        return true;
    });
    // Hooks are handed on only when set, so otherwise the host keeps its own.
    if (OnShowResult)
        host.OnShowCompiledFile = OnShowResult;
    if (OnRetryDelete)
        host.OnRetryDelete = OnRetryDelete;
    TChmBuild chm(m_project, contents, host, m_log);
    // Compiled() too: a help file left from an earlier build is not this one.
    if (chm.Run() && host.Compiled()) {
        m_log(QStringLiteral("Wrote ") + m_project.CHMSetting.CHM);
        return true;
    }
    // The host's own message, when it has one, is appended after a colon.
    QString message = QStringLiteral("The CHM file was not written");
    if (!host.Result().Message.isEmpty())
        message += QStringLiteral(": ") + host.Result().Message;
    m_error(message);
    return false;
}
