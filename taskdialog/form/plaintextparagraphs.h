#pragma once

// Where the paragraphs of a word-wrapped plain text lie: each paragraph (the text between two line
// breaks) with its start in the text and its top below the text's top, measured once per text,
// width and font. A tall text that scrolls is then drawn from the first paragraph that shows to
// the last one, instead of being laid out whole on every paint.

#include "taskdialog/platform/canvas.h"

#include <QString>

#include <vector>

namespace Qor {

class TPlainTextParagraphs {
public:
    // A run of whole paragraphs: Text.mid(Start, Length), drawn Top to Bottom below the text's top.
    struct Span {
        qsizetype Start = 0;
        qsizetype Length = 0;
        int Top = 0;
        int Bottom = 0;
    };

    // The paragraphs of Text that meet the rows [VisibleTop, VisibleBottom) (relative to the
    // text's top) when Text is drawn Width wide with Flags on C. False when the text cannot be
    // drawn in parts with the same result: text that reads right to left (its paragraphs resolve
    // their directions together), or paragraphs whose heights do not add up to FullHeight, the
    // height of the whole text; the caller then draws the whole text.
    bool VisibleSpan(Canvas &C, const QString &Text, int Width, unsigned Flags, int FullHeight, int VisibleTop,
                     int VisibleBottom, Span &Result);

    // The extent of Text drawn Width wide with Flags on C, measured paragraph by paragraph: the
    // widest paragraph's width and the sum of their heights. The paragraphs are kept, so that
    // VisibleSpan of the same text, width, flags and font lays none of them out again. False when
    // the text cannot be drawn in parts (see VisibleSpan); the caller then measures it whole.
    bool Extent(Canvas &C, const QString &Text, int Width, unsigned Flags, int &ResultWidth, int &ResultHeight);

private:
    struct Paragraph {
        qsizetype Start;
        qsizetype Length;
        int Top;
    };

    void Measure(Canvas &C, const QString &Text, int Width, unsigned Flags);
    // Measures Text unless the kept paragraphs are of it.
    void Keep(Canvas &C, const QString &Text, int Width, unsigned Flags);

    // What the kept paragraphs were measured for.
    QString FText;
    int FWidth = -1;
    unsigned FFlags = 0;
    CanvasFont FFont;
    std::vector<Paragraph> FParagraphs;
    int FHeight = 0;
    int FExtentWidth = 0; // of the widest paragraph
    bool FDivisible = false;
};

} // namespace Qor
