#pragma once

#include "TCellProperties.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDHTMLEditOperation;
class TframSelectColor;

// The cell dialog ("单元格属性"): alignment, background, width and height
// of the caret's cell, its row, its column or every cell (TCellProperties).
// A value the cells do not share shows greyed and is left as it is.
class TfrmCell : public QDialog {
    Q_OBJECT
public:
    // `read`: the values of the cells of a scope, asked again when the
    // scope changes.
    TfrmCell(std::function<TCellProperties(TCellProperties::Scope)> read, QWidget* parent = nullptr);

    TCellProperties::Scope CurrentScope() const { return m_scope; }
    void SetScope(TCellProperties::Scope scope);
    // The values as the boxes show them, and those they were loaded with.
    TCellProperties Properties() const;
    const TCellProperties& Loaded() const { return m_loaded; }
    // "应用": the values written without closing.
    std::function<void()> OnApply;

    // The command: the cell under the caret through the dialog. False when
    // cancelled or the caret is in no cell.
    static bool Execute(TDHTMLEditOperation& operation, QWidget* parent,
                        const std::function<int(QDialog&)>& exec = {});

    QRadioButton* rbScope(TCellProperties::Scope scope) const;
    QComboBox* cbAlign() const { return m_align; }
    QComboBox* cbVAlign() const { return m_valign; }
    QCheckBox* chkBackground() const { return m_backgroundBox; }
    TframSelectColor* framBackground() const { return m_background; }
    QCheckBox* chkWidth() const { return m_widthBox; }
    QLineEdit* edtWidth() const { return m_width; }
    QRadioButton* rbWidthPercent() const { return m_widthPercent; }
    QCheckBox* chkHeight() const { return m_heightBox; }
    QLineEdit* edtHeight() const { return m_height; }
    QRadioButton* rbHeightPercent() const { return m_heightPercent; }
    QPushButton* btnApply() const { return m_apply; }

private:
    void load();
    void updateEnabled();
    void drawScope();

    std::function<TCellProperties(TCellProperties::Scope)> m_read;
    TCellProperties::Scope m_scope = TCellProperties::ThisCell;
    TCellProperties m_loaded;
    QButtonGroup* m_scopes;
    QLabel* m_picture;
    QComboBox* m_align;
    QComboBox* m_valign;
    QCheckBox* m_backgroundBox;
    TframSelectColor* m_background;
    QCheckBox* m_widthBox;
    QLineEdit* m_width;
    QRadioButton* m_widthPixels;
    QRadioButton* m_widthPercent;
    QCheckBox* m_heightBox;
    QLineEdit* m_height;
    QRadioButton* m_heightPixels;
    QRadioButton* m_heightPercent;
    QWidget* m_widthRow;
    QWidget* m_heightRow;
    QPushButton* m_apply = nullptr;
};
