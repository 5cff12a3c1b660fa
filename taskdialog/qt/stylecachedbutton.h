#pragma once

// Push buttons that keep the style's cached pictures from one dialog to the next.
//
// Styles keep pictures of painted controls in QPixmapCache under the palette's identity
// (QPalette::cacheKey). Every widget of a form whose palette was set gets a palette of its
// own, new with every form, so each new dialog would paint its buttons afresh and fill the
// cache with pictures nobody asks for again. Painting with a shared palette of the same
// colours draws the same pixels and finds the pictures of earlier dialogs.

#include <QPalette>
#include <QPushButton>

namespace Qor {

// A palette with the colours of Palette (every group and role) and its current colour group,
// whose identity is shared by all equal palettes asked for: a small process-wide set, the
// most recently used first.
QPalette SharedPalette(const QPalette &Palette);

class StyleCachedPushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *Event) override;
};

} // namespace Qor
