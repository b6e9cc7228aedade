#pragma once

#include "TCHMDistill.h"

#include <QString>

class IUserPrompts;

// Existing help made a project: a compiled help file unpacked (and, when
// asked, its pages distilled) or an HTML Help Workshop project read in
// place, then a project file written into the folder, which opens like any
// other project. Only the title, the language, the default topic, the
// output places and the contents are written; every other setting is the
// reader's default.
class Tchm2qrx : public TCHMDistill {
public:
    // Full path of the project file written.
    QString projectFile;
    // The project language ("0x0804"); empty: the help file's own.
    QString Language;
    // Asked before an existing project file is replaced; none: it is never
    // replaced and the import fails.
    IUserPrompts* Prompts = nullptr;

    // Writes the project file as UTF-16 with its byte-order mark. False when
    // the author declined to replace an existing one. Throws EQuorixError
    // when it cannot be written.
    bool output();
    // Whether the project file may be written (absent, or the author agreed
    // to replace it); sets projectFile. An HTML Help project's import asks
    // before it changes any page.
    bool mayWriteProject();
    // The project file's text, lines ending in CR LF.
    QString GetTitleList() const;

    // The two imports, each ending with output(). A compiled help file is
    // unpacked into `folder`; `title` and `language` replace its own when
    // not empty. Throws EQuorixError when the help cannot be read or holds
    // no contents, so nothing empty is ever opened as a project.
    bool ImportChm(const QString& chm, const QString& folder, const QString& title, const QString& language,
                   bool extract);
    // The project file goes beside the ".hhp"; the pages stay where they
    // are, their links made to point into the folder.
    bool ImportHhp(const QString& hhp);

private:
    bool writeProject();
    void requireContents(const QString& source) const;
};
