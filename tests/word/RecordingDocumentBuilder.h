/*
 * Records every builder call as one text line in Steps, such as "MarkHeading Bookmark1 2 page",
 * and mirrors each line into Also when that is set. When a call's name equals FailAt, it throws
 * only after the line is recorded, so the failing step still shows up. Store also writes
 * StoredBytes to the given path. A test can then read back one kind of step with StepsNamed.
 */
#pragma once

#include "IDocumentBuilder.h"
#include "QuorixError.h"

#include <QFile>
#include <QStringList>

// A document builder that writes down each step it is asked for, one line
// each ("MarkHeading Bookmark1 2 page"), and stores a small file. A step
// named in FailAt throws as an office failure would.
class RecordingDocumentBuilder : public IDocumentBuilder {
public:
    QStringList Steps;
    // The builder does not own this list. It receives each line as soon as that line is recorded.
    QStringList* Also = nullptr; // a copy that outlives the builder
    // Compared with the step name alone, never with the detail. Close has no step, so it can never
    // be made to fail.
    QString FailAt;
    TDocPageSetup Page;
    // Counts Close calls, which are not recorded in Steps.
    int Closed = 0;

    void Load(const QString& htmlFile) override { step(QStringLiteral("Load"), htmlFile); }
    void SetPage(const TDocPageSetup& page) override
    {
        Page = page;
        step(QStringLiteral("SetPage"), QStringLiteral("%1x%2").arg(page.Width).arg(page.Height));
    }
    void FlattenPageHeadings(int maxPoints) override
    {
        step(QStringLiteral("FlattenPageHeadings"), QString::number(maxPoints));
    }
    void SetHeadingStyles(const std::array<TFont, 9>& fonts) override
    {
        // Only the first of the nine fonts is recorded.
        step(QStringLiteral("SetHeadingStyles"), fonts[0].Name + QLatin1Char(' ') + QString::number(fonts[0].Size));
    }
    void MarkHeading(const QString& bookmark, int styleLevel, bool newPage) override
    {
        step(QStringLiteral("MarkHeading"),
             bookmark + QLatin1Char(' ') + QString::number(styleLevel) + (newPage ? QStringLiteral(" page") : QString()));
    }
    void AddIndexMark(const QString& bookmark, const QStringList& levels) override
    {
        step(QStringLiteral("AddIndexMark"), bookmark + QLatin1Char(' ') + levels.join(QLatin1Char('|')));
    }
    void AddCover(const QString& title) override { step(QStringLiteral("AddCover"), title); }
    void AddTableOfContents(const QString& caption, int lowestLevel) override
    {
        step(QStringLiteral("AddTableOfContents"), caption + QLatin1Char(' ') + QString::number(lowestLevel));
    }
    void AddIndex(const QString& caption) override { step(QStringLiteral("AddIndex"), caption); }
    void SetHeaderFooter(const QString& header, bool pageNumbers) override
    {
        step(QStringLiteral("SetHeaderFooter"), header + (pageNumbers ? QStringLiteral(" numbers") : QString()));
    }
    void EmbedPictures(int maxWidth) override { step(QStringLiteral("EmbedPictures"), QString::number(maxWidth)); }
    void UpdateIndexes() override { step(QStringLiteral("UpdateIndexes"), QString()); }
    void Store(const QString& file, TDocFormat format) override
    {
        // Any format other than Pdf or Doc is recorded as "docx".
        step(QStringLiteral("Store"), format == TDocFormat::Pdf ? QStringLiteral("pdf")
                                          : format == TDocFormat::Doc ? QStringLiteral("doc")
                                                                      : QStringLiteral("docx"));
        QFile out(file);
        // If the file cannot be opened, nothing is written and no error is raised, but the step is
        // already recorded.
        if (out.open(QIODevice::WriteOnly))
            out.write(StoredBytes);
    }
    void Close() override { ++Closed; }

    QByteArray StoredBytes = "document";

    // The steps whose name is `name`, without it.
    QStringList StepsNamed(const QString& name) const
    {
        QStringList found;
        for (const QString& line : Steps) {
            // The name must be followed by a space. So "Mark" does not match "MarkHeading ...",
            // and a step recorded without detail, such as "UpdateIndexes", is never returned.
            if (line.startsWith(name + QLatin1Char(' ')))
                found << line.mid(name.size() + 1);
        }
        return found;
    }

private:
    void step(const QString& name, const QString& detail)
    {
        // An empty detail leaves the bare name, with no trailing space.
        Steps << (detail.isEmpty() ? name : name + QLatin1Char(' ') + detail);
        if (Also != nullptr)
            Also->append(Steps.last());
        if (name == FailAt)
            throw EQuorixError(name + QStringLiteral(" failed in the office"));
    }
};
