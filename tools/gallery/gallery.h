#pragma once

// The dialog gallery: a fixed set of task dialogs rendered offscreen to PNG files, each built the
// way a run builds it (CreateEmulatedForm), shown, laid out, grabbed and freed.

#include <QImage>
#include <QList>
#include <QPalette>
#include <QSize>
#include <QString>

#include <functional>

struct GalleryShot {
    QString FileName; // file name inside the output folder, e.g. "input-edit.png"
    QString Caption;  // one line saying what the picture shows
    QSize Size;       // pixel size of the written picture (the dialog's client area)
};

// The application-wide look the pictures depend on: Fusion style, DejaVu Sans 9 pt, US English
// dates, a caret that does not blink. Call once after the QApplication exists and before any
// dialog is built. Throws std::runtime_error when DejaVu Sans is not installed.
void PrepareGalleryLook();

// The dark palette of the gallery's dark pictures (Fusion's roles, dark window and base, light text).
QPalette GalleryDarkPalette();

// Takes the picture of a shown, settled dialog form (its client area).
using GalleryGrab = std::function<QImage(QWidget &Form)>;

// Renders every dialog of the gallery into OutDir (made when missing) and returns what it wrote,
// in gallery order: every dialog in the light look, then some of them in a dark palette ("dark-"
// file names) and right to left ("rtl-"), and the demo's dialog in German ("de-"). Grab takes each picture; none renders the form itself.
// Throws std::runtime_error when a dialog cannot be built, shown or saved (an exception from a
// dialog's event handler passes through).
QList<GalleryShot> RenderGallery(const QString &OutDir, const GalleryGrab &Grab = {});
