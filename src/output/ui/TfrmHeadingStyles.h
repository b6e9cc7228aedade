#pragma once

#include "TFont.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class TfrmFontDialog;

// The heading styles dialog ("标题样式"): the fonts of the nine heading
// levels of the Word and PDF outputs, each edited in its own font dialog
// and previewed in a column of labels.
class TfrmHeadingStyles : public QDialog {
    Q_OBJECT
public:
    static constexpr int Levels = 9;
    using TFonts = std::array<TFont, Levels>;

    explicit TfrmHeadingStyles(QWidget* parent = nullptr);

    // Gives each level's font dialog its font and shows them.
    void SetFonts(const TFonts& fonts);
    // Each level's font as its font dialog holds it.
    TFonts Fonts() const;

    // Opens level n's font dialog (1 ... 9), as its button and label do.
    void EditLevel(int level);
    // Runs a font dialog; replaceable so that tests answer it.
    std::function<int(QDialog& dialog)> ExecDialog;

    static QFont ToQFont(const TFont& font);
    static QColor ToQColor(const TFont& font);
    // `font` with the face, size, colour and the styles the font dialog edits.
    static TFont FromQFont(const QFont& qfont, const QColor& colour, TFont font);

    QList<QPushButton*> LevelButtons;
    QList<QLabel*> LevelLabels;
    std::array<TfrmFontDialog*, Levels> FontDialogs{};

private:
    void refreshLabels();

    // What each level holds besides what its dialog edits (strike-out).
    TFonts m_fonts;
};
