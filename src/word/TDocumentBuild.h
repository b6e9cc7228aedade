#pragma once

#include <QString>
#include <functional>
#include <memory>

class IDocumentBuilder;
class TContents;
class TQrx;

// The Word or PDF output of a build: the project's pages and the files they
// use copied into a working folder, the combined page written there, and
// the document made from it through a builder (TChmToDocPDF). The working
// folder is deleted whatever happens.
class TDocumentBuild {
public:
    using TLineEvent = std::function<void(const QString& line)>;
    // Makes the builder for a document of that many entries.
    using TBuilderFactory = std::function<std::unique_ptr<IDocumentBuilder>(int entries)>;

    // `log` receives progress and "Error: " lines; `error` what the window
    // shows in a message box (no target, an empty table of contents).
    TDocumentBuild(TQrx& project, TContents& contents, TBuilderFactory factory, TLineEvent log, TLineEvent error);

    // Progress lines that start like the line before (their first ten
    // characters, without case) replace it where the log can; unset, they
    // go to `log` like the others.
    TLineEvent OnReplaceLine;
    // The locked-target question: true to try again.
    std::function<bool(const QString& message)> OnRetry;
    std::function<void(const QString& file)> OnShowResult;
    std::function<bool()> Cancelled;

    // True when the document was written.
    bool Run(bool onlyWord);
    QString OutputFile; // known once Run has resolved the target

private:
    TQrx& m_project;
    TContents& m_contents;
    TBuilderFactory m_factory;
    TLineEvent m_log;
    TLineEvent m_error;
    QString m_lastLine;
};
