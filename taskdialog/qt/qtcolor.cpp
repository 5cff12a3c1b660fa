/*
 * Translates colour values to and from QColor; on the way out, a system colour first becomes RGB,
 * read from the application palette where a role matches.
 */
#include "taskdialog/qt/qtcolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace Qor {

// Alpha is dropped: a half-transparent red comes back as plain red.
TColor fromQColor(const QColor &color) { return rgbColor(color.red(), color.green(), color.blue()); }

TColor systemColorRgb(int index)
{
    // Without a QGuiApplication, even under a bare QCoreApplication, there is no GUI palette to
    // ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return defaultSystemColorRgb(index);
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return fromQColor(palette.color(QPalette::Base));
    case 8: return fromQColor(palette.color(QPalette::Text));
    case 13: return fromQColor(palette.color(QPalette::Highlight));
    case 14: return fromQColor(palette.color(QPalette::HighlightedText));
    case 15: return fromQColor(palette.color(QPalette::Button));
    case 16: return fromQColor(palette.color(QPalette::Dark));
    // Alone here in naming the Disabled group; the other roles use the palette's current group.
    case 17: return fromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case 18: return fromQColor(palette.color(QPalette::ButtonText));
    case 20: return fromQColor(palette.color(QPalette::Light));
    case 21: return fromQColor(palette.color(QPalette::Shadow));
    case 22: return fromQColor(palette.color(QPalette::Midlight));
    case 23: return fromQColor(palette.color(QPalette::ToolTipText));
    case 24: return fromQColor(palette.color(QPalette::ToolTipBase));
    default: return defaultSystemColorRgb(index);
    }
}

QColor toQColor(TColor color)
{
    if (color == clNone)
        return QColor();
    // A system colour holds an index, not channels, so it is exchanged before the split: index 5
    // ends as the Base colour.
    if (isSystemColor(color))
        color = systemColorRgb(systemColorIndex(color));
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

} // namespace Qor
