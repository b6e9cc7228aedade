#pragma once

#include "IDocumentBuilder.h"

#include <QString>
#include <chrono>
#include <memory>

// How the office is run for one document.
struct TOfficeOptions {
    QString Program;                            // the office's start program
    std::chrono::milliseconds ConnectDeadline{60000}; // until it answers
    std::chrono::milliseconds JobDeadline{120000};    // for the whole document
};

// The options for a document of `entries` entries: the program from
// QUORIX_SOFFICE, else "soffice" on the path; the document's deadline grows
// with its size.
TOfficeOptions OfficeOptionsFor(int entries);

// The document builder on LibreOffice: a private profile per document, the
// office in a process group of its own that Close (or the deadline) ends.
std::unique_ptr<IDocumentBuilder> MakeOfficeDocumentBuilder(const TOfficeOptions& options);
