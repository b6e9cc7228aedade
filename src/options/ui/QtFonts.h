#pragma once

#include "TFont.h"

#include <QFont>

// The options' font text (FontDescription.h) as a Qt font and back; the
// colour, which a Qt font has not, is carried over from `base`.
QFont ToQFont(const TFont& font, const QFont& base = QFont());
TFont FromQFont(const QFont& font, const TFont& base = TFont());
