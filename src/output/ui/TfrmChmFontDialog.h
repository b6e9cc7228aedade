#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The small font dialog of the window designer: a face from the system's
// fonts, a size and a character set, edited as one font string
// ("face,size,charset", TChmFontString).
class TfrmChmFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChmFontDialog(QWidget* parent = nullptr);

    // Fills the controls from a font string; strings of two pieces or fewer
    // leave them as they are.
    void SetFontString(const QString& text);
    // After "确定": the string, the face and the size confirmed.
    QString FontString() const { return m_fontString; }
    QString FaceName() const { return m_face; }
    int FontSize() const { return m_size; }

    void accept() override;

    QComboBox* cbFace;
    QLineEdit* edtSize;
    QComboBox* cbCharset;
    QLabel* lbSample;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOk = nullptr;

private:
    void updateSample();
    void setDefaults();

    QString m_fontString;
    QString m_face;
    int m_size = 8;
};
