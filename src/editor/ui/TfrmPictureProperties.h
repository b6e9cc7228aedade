#pragma once

#include "PictureBrowsing.h"
#include "TPictureProperties.h"

#include <QDialog>
#include <QList>

class IUserPrompts;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDHTMLEditOperation;

// The picture-properties dialog ("图片属性") of the picture under the caret
// (TPictureProperties): source, alternative text, alignment (a list and
// seven tool buttons, each selecting the entry of its Tag), border and
// spacings.
class TfrmPictureProperties : public QDialog {
    Q_OBJECT
public:
    // `where`: the page and project, for "浏览".
    TfrmPictureProperties(const TPictureBrowsing& where, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const TPictureProperties& picture);
    TPictureProperties Properties() const;

    // The command: the picture under the caret through the dialog. False
    // when there is none or the author cancelled.
    static bool Execute(TDHTMLEditOperation& operation, IUserPrompts& prompts, QWidget* parent);

    QLineEdit* edtSource() const { return m_source; }
    QPushButton* btnBrowse() const { return m_browse; }
    QLineEdit* edtAlt() const { return m_alt; }
    QComboBox* cbAlign() const { return m_align; }
    // The alignment tool buttons in their order; each carries its Tag in
    // the property "tag".
    const QList<QToolButton*>& AlignButtons() const { return m_alignButtons; }
    QLineEdit* edtBorder() const { return m_border; }
    QLineEdit* edtHSpace() const { return m_hspace; }
    QLineEdit* edtVSpace() const { return m_vspace; }
    QPushButton* btnOk() const { return m_ok; }

private:
    void alignmentChosen(int entry);
    void browse();

    TPictureBrowsing m_where;
    IUserPrompts& m_prompts;
    QLineEdit* m_source;
    QPushButton* m_browse;
    QLineEdit* m_alt;
    QComboBox* m_align;
    QList<QToolButton*> m_alignButtons;
    QLineEdit* m_border;
    QLineEdit* m_hspace;
    QLineEdit* m_vspace;
    QPushButton* m_ok = nullptr;
};
