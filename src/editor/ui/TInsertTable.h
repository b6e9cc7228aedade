#pragma once

#include "TTableProperties.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDHTMLEditOperation;
class TframSelectColor;

// The table dialog: a new table ("Insert table") or the one under the
// caret ("Table properties"), over TTableProperties. The column list shows
// "Col1 : \"30%\"" per column; selecting one puts its width into the box
// below it.
class TInsertTable : public QDialog {
    Q_OBJECT
public:
    explicit TInsertTable(QWidget* parent = nullptr);

    // `insert`: a new table (rows and columns open, no "应用"); else the
    // properties of a table (rows and columns fixed).
    void Load(const TTableProperties& table, bool insert);
    TTableProperties Properties() const;
    // "应用": the dialog's values written without closing.
    std::function<void()> OnApply;

    // The commands: a new table at the caret (replacing a selection); the
    // table under the caret through the dialog. False when cancelled or
    // there is no table.
    static bool Execute(TDHTMLEditOperation& operation, QWidget* parent,
                        const std::function<int(QDialog&)>& exec = {});
    static bool ExecuteProperties(TDHTMLEditOperation& operation, QWidget* parent,
                                  const std::function<int(QDialog&)>& exec = {});

    QSpinBox* seRows() const { return m_rows; }
    QSpinBox* seCols() const { return m_columns; }
    QLineEdit* edtBorder() const { return m_border; }
    QLineEdit* edtPadding() const { return m_padding; }
    QLineEdit* edtSpacing() const { return m_spacing; }
    QLineEdit* edtWidth() const { return m_width; }
    QComboBox* cbUnit() const { return m_unit; }
    TframSelectColor* framBorderColor() const { return m_borderColor; }
    TframSelectColor* framBackground() const { return m_background; }
    QListWidget* lbCols() const { return m_columnList; }
    QGroupBox* gbColumn() const { return m_columnBox; }
    QLineEdit* seWidth() const { return m_columnWidth; }
    QRadioButton* rbPercent() const { return m_percent; }
    QRadioButton* rbPixels() const { return m_pixels; }
    QPushButton* btnApply() const { return m_apply; }

private:
    void resetColList();
    void columnSelected();
    void columnWidthChanged();

    QSpinBox* m_rows;
    QSpinBox* m_columns;
    QLineEdit* m_border;
    QLineEdit* m_padding;
    QLineEdit* m_spacing;
    QLineEdit* m_width;
    QComboBox* m_unit;
    TframSelectColor* m_borderColor;
    TframSelectColor* m_background;
    QListWidget* m_columnList;
    QGroupBox* m_columnBox;
    QLineEdit* m_columnWidth;
    QRadioButton* m_percent;
    QRadioButton* m_pixels;
    QPushButton* m_apply = nullptr;
    QStringList m_columnWidths;
    bool m_showing = false;
};
