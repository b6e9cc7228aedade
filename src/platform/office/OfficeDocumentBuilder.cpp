/*
 * Builds the office's run options from the environment and the document's size, and hands them to
 * the builder that drives the office over UNO.
 */
#include "OfficeDocumentBuilder.h"

#include "TUnoDocumentBuilder.h"

#include <QByteArray>
#include <algorithm>

// With 300 entries the deadline is 120 s plus 210 s, so 330 s; a negative count adds nothing.
TOfficeOptions OfficeOptionsFor(int entries)
{
    TOfficeOptions options;
    const QByteArray program = qgetenv("QUORIX_SOFFICE");
    options.Program = program.isEmpty() ? QStringLiteral("soffice") : QString::fromLocal8Bit(program);
    // 300 topics take about 20 seconds; a slow machine gets ten times that.
    options.JobDeadline = std::chrono::milliseconds(120000) + std::chrono::milliseconds(std::max(0, entries) * 700);
    return options;
}

std::unique_ptr<IDocumentBuilder> MakeOfficeDocumentBuilder(const TOfficeOptions& options)
{
    return std::make_unique<TUnoDocumentBuilder>(options);
}
