/*
 * Declares a document builder that implements IDocumentBuilder on LibreOffice through UNO. Its
 * office state sits in a privately declared TState held behind a pointer, and the options given at
 * construction are kept beside it.
 */
#pragma once

#include "IDocumentBuilder.h"
#include "OfficeDocumentBuilder.h"

#include <memory>

// The document builder on LibreOffice through UNO. Its office types stay in
// the source file: nothing outside sees a UNO header.
class TUnoDocumentBuilder : public IDocumentBuilder {
public:
    explicit TUnoDocumentBuilder(TOfficeOptions options);
    // Declared here but defined elsewhere, because unique_ptr can only delete TState where that
    // type is complete.
    ~TUnoDocumentBuilder() override;

    void Load(const QString& htmlFile) override;
    void SetPage(const TDocPageSetup& page) override;
    void FlattenPageHeadings(int maxPoints) override;
    void SetHeadingStyles(const std::array<TFont, 9>& fonts) override;
    void MarkHeading(const QString& bookmark, int styleLevel, bool newPage) override;
    void AddIndexMark(const QString& bookmark, const QStringList& levels) override;
    void AddCover(const QString& title) override;
    void AddTableOfContents(const QString& caption, int lowestLevel) override;
    void AddIndex(const QString& caption) override;
    void SetHeaderFooter(const QString& header, bool pageNumbers) override;
    void EmbedPictures(int maxWidth) override;
    void UpdateIndexes() override;
    void Store(const QString& file, TDocFormat format) override;
    void Close() override;

private:
    struct TState;
    std::unique_ptr<TState> d;
    TOfficeOptions m_options;
};
