#pragma once

#include "PictureBrowsing.h"
#include "TPageProperties.h"

#include <QDialog>
#include <array>

class IUserPrompts;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TDHTMLEditOperation;
class TframSelectColor;

// The page-properties dialog ("页面属性"): the background picture, the five
// colours and the margins of the page's body (TPageProperties). Each value
// is open to editing only while its box is ticked.
class TfrmPageProperties : public QDialog {
    Q_OBJECT
public:
    // `where`: the page and project, for the background picture's "...".
    TfrmPageProperties(const TPictureBrowsing& where, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const TPageProperties& page);
    TPageProperties Properties() const;

    // The command: the body of the page in the control through the dialog.
    // False when the page has no body or the author cancelled.
    static bool Execute(TDHTMLEditOperation& operation, IUserPrompts& prompts, QWidget* parent);

    QCheckBox* chkBackground() const { return m_picture; }
    QLineEdit* edtBackground() const { return m_pictureText; }
    QPushButton* btnBrowse() const { return m_browse; }
    QCheckBox* chkFixed() const { return m_fixed; }
    QCheckBox* chkColour(int colour) const { return m_colours[colour]; }
    TframSelectColor* framColour(int colour) const { return m_colourFrames[colour]; }
    QCheckBox* chkTopMargin() const { return m_topMargin; }
    QLineEdit* edtTopMargin() const { return m_topMarginText; }
    QCheckBox* chkLeftMargin() const { return m_leftMargin; }
    QLineEdit* edtLeftMargin() const { return m_leftMarginText; }
    QPushButton* btnOk() const { return m_ok; }

private:
    void updateEnabled();
    void browse();

    TPictureBrowsing m_where;
    IUserPrompts& m_prompts;
    QCheckBox* m_picture;
    QLineEdit* m_pictureText;
    QPushButton* m_browse;
    QCheckBox* m_fixed;
    std::array<QCheckBox*, TPageProperties::ColourCount> m_colours{};
    std::array<TframSelectColor*, TPageProperties::ColourCount> m_colourFrames{};
    QCheckBox* m_topMargin;
    QLineEdit* m_topMarginText;
    QCheckBox* m_leftMargin;
    QLineEdit* m_leftMarginText;
    QPushButton* m_ok = nullptr;
};
