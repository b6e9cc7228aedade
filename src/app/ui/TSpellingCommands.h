#pragma once

#include <QObject>
#include <functional>
#include <memory>

class IDHTMLEdit;
class IUserPrompts;
class QDialog;
class QUrl;
class QWidget;
class TQrx;
class TSpellChecker;
class TfrmSpellChecker;

// The main window's spelling commands: the engine held for the whole run
// with the project's dictionary, the spell-check window made once, and the
// options dialog.
class TSpellingCommands : public QObject {
    Q_OBJECT
public:
    // `showEditor` brings the editor's tab to the front; false when no page
    // is shown.
    TSpellingCommands(TQrx& project, IUserPrompts& prompts, std::function<IDHTMLEdit*()> editor,
                      std::function<bool()> showEditor, std::function<int(QDialog&)>& execDialog, QWidget* window);
    ~TSpellingCommands() override;

    // The spelling commands by Tag (TSpellingCommand).
    void Dispatch(int tag);
    // The project's dictionary, after a project was read: a dictionary that
    // cannot be opened leaves the one in use, without a box.
    void ProjectLoaded();
    // A new page in the editor ends a session on the old one.
    void CloseWindow();

    TSpellChecker& Checker() const { return *m_checker; }
    TfrmSpellChecker* Window() const { return m_window; }
    // Opens the user's word list in the desktop's text editor; replaceable
    // so that tests see it.
    std::function<bool(const QUrl& url)> OpenUrl;

private:
    void options();
    // Starts the check once the editor holds its page (coming from the
    // source tab, it loads it first).
    void startWhenReady(int tag, int attempts);

    TQrx& m_project;
    IUserPrompts& m_prompts;
    std::function<IDHTMLEdit*()> m_editor;
    std::function<bool()> m_showEditor;
    std::function<int(QDialog&)>& m_execDialog;
    QWidget* m_parent;
    std::unique_ptr<TSpellChecker> m_checker;
    TfrmSpellChecker* m_window = nullptr;
};
