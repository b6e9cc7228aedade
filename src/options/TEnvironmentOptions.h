#pragma once

#include "TOptionsFile.h"

#include <QString>
#include <QStringList>

// What the user's options file holds for the main window.
struct TEnvironmentOptions {
    QString SourceFont;              // the source view's font as text; empty: left as it is
    bool PreviewWithTemplate = true;
    QStringList FontList;            // the editor's font box
    QStringList Editors;             // external editors' command lines
    QString DefaultEditor;           // the entry of Editors that is the default, as written there

    bool operator==(const TEnvironmentOptions&) const = default;

    static TEnvironmentOptions Read(const TOptionsFile& file);
    // Writes the three sections; keys and sections not named here stay.
    void Write(TOptionsFile& file) const;
};

// Where the user's options file lives and how it is opened and saved.
class TOptionsStore {
public:
    // The file in this user's application data ("Brellan/Quorix"); `installCopy`
    // is the installation's "options.ini" that starts a missing one.
    static TOptionsStore ForUser();
    TOptionsStore(QString path, QString installCopy);

    const QString& Path() const { return m_path; }

    // The file as it is now. A missing one is made from the installation's
    // copy (or empty); a damaged one gives an empty file and `message`.
    TOptionsFile Open(QString* message = nullptr) const;
    // Written to a temporary file and renamed over the old one. A damaged
    // file is kept beside it as "options.ini.damaged". False with `error`.
    bool Save(const TOptionsFile& file, QString* error = nullptr) const;

private:
    QString m_path;
    QString m_installCopy;
};
