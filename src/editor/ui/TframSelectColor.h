#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

// The colour selector the page, table and font dialogs embed: a box with
// the colour's text ("#RRGGBB"), and a button that shows the colour as a
// swatch and opens the colour picker on it. What the box holds is the
// frame's value, also when it names no colour (FrameColourText.h).
class TframSelectColor : public QWidget {
    Q_OBJECT
public:
    explicit TframSelectColor(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The colour the text stands for; none when it names none.
    std::optional<quint32> Colour() const;

    // Switched by its dialog: off, the box is emptied and greyed and the
    // button disabled; on, the box is white again.
    void SetColorEnabled(bool enabled);
    bool ColorEnabled() const { return m_enabled; }

    // "选择": the picker opens on the colour of the text and its choice
    // becomes the text; a cancelled picker changes nothing.
    void Select();
    // The colour picker; no colour when the author cancels. Replaceable, so
    // that tests answer it.
    std::function<std::optional<QColor>(const QColor& initial)> PickColour;

    QLineEdit* edtColor() const { return m_edit; }
    QToolButton* btnSelect() const { return m_select; }
    // The colour the swatch shows; none when it shows none.
    std::optional<quint32> SwatchColour() const { return m_swatch; }

signals:
    void textChanged(const QString& text);

private:
    void repaintSwatch();

    QLineEdit* m_edit;
    QToolButton* m_select;
    std::optional<quint32> m_swatch;
    bool m_enabled = true;
};
