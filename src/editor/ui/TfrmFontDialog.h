#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TframSelectColor;

// The font dialog of the help-window settings: the system's font names, a
// size from 1 to 100, a colour and bold, italic and underline, with a
// preview of the font. Made once and kept; its users give it a font
// (AssignFont), show it and, after OK, read FFont and FColor.
class TfrmFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFontDialog(QWidget* parent = nullptr);

    static constexpr int SmallestSize = 1;
    static constexpr int LargestSize = 100;

    // The font being edited and its colour.
    QFont FFont;
    QColor FColor = Qt::black;

    // Takes a font to edit and shows it (Apply).
    void AssignFont(const QFont& font, const QColor& colour = Qt::black);
    // The controls and the preview show FFont and FColor.
    void Apply();

    // OK: the preview's font becomes FFont, its colour FColor.
    void accept() override;

    QComboBox* cbName() const { return m_name; }
    QSpinBox* edtSize() const { return m_size; }
    TframSelectColor* framColor() const { return m_colour; }
    QCheckBox* chkBold() const { return m_bold; }
    QCheckBox* chkItalic() const { return m_italic; }
    QCheckBox* chkUnderline() const { return m_underline; }
    QLabel* lblPreview() const { return m_preview; }
    QPushButton* btnOk() const { return m_ok; }

private:
    void updatePreview();

    QComboBox* m_name;
    QSpinBox* m_size;
    TframSelectColor* m_colour;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QLabel* m_preview;
    QPushButton* m_ok = nullptr;
    bool m_applying = false;
};
