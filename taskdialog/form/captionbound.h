#pragma once

// Captions and instructions longer than the screen can show are bounded: a push button is never
// wider than the client can be, the instruction never taller than a part of the screen. What does
// not fit is elided ("…"); the whole text stays in the tooltip and in the accessible name, so that
// the pointer and screen readers still reach it. Painting a bounded caption costs what its shown
// part costs.

#include <QString>

class QAbstractButton;
class QFont;
class QFontMetrics;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace Qor {

struct TCaptionBound {
    // Caption (an "&" marks the accelerator, "&&" is an ampersand) cut so that it and a closing
    // "…" take at most Width pixels in Metrics, the accelerator kept when it is in the kept part.
    static QString ElidedCaption(const QFontMetrics &Metrics, const QString &Caption, int Width);
    // Plain Text in as many whole lines of Width as fit in Height, the last one ending in "…";
    // Text itself when it fits.
    static QString ElidedLines(const QFont &Font, const QString &Text, int Width, int Height);

    // Makes Button at most MaxWidth wide: a caption that needs more is elided and goes whole into
    // the tooltip and the accessible name. Returns whether it was elided.
    static bool BoundPushButton(QPushButton *Button, const QString &Caption, int MaxWidth);
    // Shows Caption in Button (a check box or a radio button), elided when the button's Width
    // leaves too little room beside its indicator, and gives the button that width.
    static void BoundIndicatorButton(QAbstractButton *Button, const QString &Caption, int Width);
    // Shows Text in Label (word-wrapped at its width) in at most MaxHeight pixels; elided text goes
    // whole into the tooltip and the accessible name, which are cleared when it fits.
    static void BoundLabel(QLabel *Label, const QString &Text, int Width, int MaxHeight);
    // Marks Control as showing its Caption elided (its whole text in the tooltip and the accessible
    // name), or, when it no longer is, takes back what an earlier mark set.
    static void MarkElided(QWidget *Control, const QString &Caption, bool Elided);
    // The whole text of a control bounded here, whose text shows as Shown: Shown itself when
    // nothing was elided.
    static QString WholeText(const QObject *Control, const QString &Shown);
};

} // namespace Qor
