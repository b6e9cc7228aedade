#pragma once

#include "TSpellChecker.h"
#include "TSpellSession.h"

#include <QDialog>

class IHTMLDocument;
class IUserPrompts;
class QLineEdit;
class QListWidget;
class QPushButton;

// The spell-check window: small, non-modal, above the main window, made
// once and reused. It shows the session's reported word with the engine's
// suggestions; the author may keep editing the page meanwhile.
class TfrmSpellChecker : public QDialog {
    Q_OBJECT

public:
    TfrmSpellChecker(TSpellChecker& checker, IUserPrompts& prompts, QWidget* parent = nullptr);

    // Begins a session over `document` (TSpellSession::Mode). A page with no
    // word to report ends at once with "The spelling check is complete!".
    void Start(IHTMLDocument& document, int mode);
    bool IsChecking() const { return m_session.IsActive(); }

    // The buttons' and the list's handlers.
    void btnIgnoreClick();
    void btnChangeClick();
    void btnChangeAllClick();
    void btnAddClick();
    void btnCancelClick();
    void lbSuggestionsClick();

    QLineEdit* edtNotfound;
    QLineEdit* edtReplaceWith;
    QListWidget* lbSuggestions;
    QPushButton* btnIgnore;
    QPushButton* btnChange;
    QPushButton* btnChangeAll;
    QPushButton* btnAdd;
    QPushButton* btnCancel;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Shows the reported word, or ends the session when there is none.
    void showWord(bool found);
    // Runs one step of the session; a failing document call is told.
    template <typename Step>
    void step(Step&& run);

    TSpellChecker& m_checker;
    IUserPrompts& m_prompts;
    TSpellSession m_session;
};
