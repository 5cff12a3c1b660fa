#pragma once

// The markup reference's pictures: every example of docs/markup.md rendered by the markup renderer
// on the product's Qt canvas, with the settings the dialog form draws its texts with.

#include "gallery.h"

#include <QImage>
#include <QList>
#include <QString>

#include <span>

struct MarkupExample {
    const char *Name;   // picture file name without ".png"
    const char *Markup; // the text as a program sets it (content, expanded text or footer)
    int Width;          // width of the text area in pixels
};

// The examples of the reference, in its order. docs/markup.md shows each one's markup verbatim in
// a code block followed by its picture.
std::span<const MarkupExample> MarkupExamples();

// The text area width of most examples.
inline constexpr int MarkupExampleWidth = 300;

// Markup drawn as the dialog form draws its content on a light palette: the message-box font in
// the text colour on the white face, links in the link colour, "\n" and line feeds as line breaks,
// shell icons from the style. The picture is the text area (Width wide, as tall as the text) with a
// margin of the face around it. Call PrepareGalleryLook first.
QImage RenderMarkupPicture(const QString &Markup, int Width = MarkupExampleWidth);

// Margin of face colour around the text area of a picture.
inline constexpr int MarkupPictureMargin = 6;

// Renders every example into OutDir (made when missing) as <Name>.png and returns what it wrote,
// in the reference's order. Throws std::runtime_error when the folder cannot be made or a picture
// cannot be written.
QList<GalleryShot> RenderMarkupGallery(const QString &OutDir);
