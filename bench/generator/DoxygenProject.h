#pragma once

#include <QString>

// A real HTML Help project: Doxygen's API reference of a source folder,
// written as HTML pages with a ".hhp", ".hhc" and ".hhk" (Doxygen does not
// compile it). The result names the ".hhp"; on failure it is empty and
// `error` says why (no doxygen, a failed run).
struct TDoxygenProject {
    QString hhpFile;
    QString error;
};
TDoxygenProject WriteDoxygenHelpProject(const QString& sourceFolder, const QString& outputFolder);
