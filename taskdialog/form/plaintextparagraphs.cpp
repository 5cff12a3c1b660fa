#include "taskdialog/form/plaintextparagraphs.h"

#include <algorithm>

namespace Qor {

namespace {

// Paragraphs of a text that reads right to left, or that embeds or isolates a direction, resolve
// their directions across the line breaks: they are drawn only together.
bool ReadsLeftToRightOnly(const QString &Text)
{
    for (const QChar c : Text) {
        // Right-to-left scripts and the direction controls all lie above Latin, Greek and Cyrillic.
        if (c.unicode() < 0x590)
            continue;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI: return false;
        default: break;
        }
    }
    return true;
}

// The canvas breaks lines at CR LF, CR and LF.
qsizetype LineBreakLength(const QString &Text, qsizetype At)
{
    const QChar c = Text.at(At);
    if (c == QLatin1Char('\r'))
        return At + 1 < Text.size() && Text.at(At + 1) == QLatin1Char('\n') ? 2 : 1;
    return c == QLatin1Char('\n') ? 1 : 0;
}

CanvasFont WithoutColor(CanvasFont Font)
{
    Font.color = clNone;
    return Font;
}

} // namespace

void TPlainTextParagraphs::Measure(Canvas &C, const QString &Text, int Width, unsigned Flags)
{
    FText = Text;
    FWidth = Width;
    FFlags = Flags;
    FFont = WithoutColor(C.font());
    FParagraphs.clear();
    FHeight = 0;
    FExtentWidth = 0;
    FDivisible = !(Flags & dtRtlReading) && ReadsLeftToRightOnly(Text);
    if (!FDivisible)
        return;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= Text.size(); ++i) {
        const qsizetype breakLength = i < Text.size() ? LineBreakLength(Text, i) : 1;
        if (breakLength == 0)
            continue;
        const QString paragraph = Text.mid(start, i - start);
        QRect box = rectLTRB(0, 0, Width, 1);
        FParagraphs.push_back({start, i - start, FHeight});
        FHeight += C.drawText(paragraph, box, Flags | dtCalcRect);
        FExtentWidth = std::max(FExtentWidth, box.width());
        i += breakLength - 1;
        start = i + 1;
    }
}

void TPlainTextParagraphs::Keep(Canvas &C, const QString &Text, int Width, unsigned Flags)
{
    // The text kept is shared with the caller's: the same data is the same text.
    const bool same = FText.constData() == Text.constData() && FText.size() == Text.size() && FWidth == Width
                      && FFlags == Flags && FFont == WithoutColor(C.font());
    if (!same)
        Measure(C, Text, Width, Flags);
}

bool TPlainTextParagraphs::Extent(Canvas &C, const QString &Text, int Width, unsigned Flags, int &ResultWidth,
                                  int &ResultHeight)
{
    Keep(C, Text, Width, Flags);
    if (!FDivisible || FParagraphs.empty())
        return false;
    ResultWidth = FExtentWidth;
    ResultHeight = FHeight;
    return true;
}

bool TPlainTextParagraphs::VisibleSpan(Canvas &C, const QString &Text, int Width, unsigned Flags, int FullHeight,
                                       int VisibleTop, int VisibleBottom, Span &Result)
{
    Keep(C, Text, Width, Flags);
    if (!FDivisible || FParagraphs.empty() || FHeight != FullHeight)
        return false;

    const auto byTop = [](int Y, const Paragraph &P) { return Y < P.Top; };
    // The last paragraph starting at or above VisibleTop, and the first starting at or below VisibleBottom.
    auto first = std::upper_bound(FParagraphs.begin(), FParagraphs.end(), VisibleTop, byTop);
    if (first != FParagraphs.begin())
        --first;
    auto end = std::upper_bound(first, FParagraphs.end(), VisibleBottom - 1, byTop);
    if (end == first)
        ++end;
    const Paragraph &last = *(end - 1);
    Result.Start = first->Start;
    Result.Length = last.Start + last.Length - first->Start;
    Result.Top = first->Top;
    Result.Bottom = end == FParagraphs.end() ? FHeight : end->Top;
    return true;
}

} // namespace Qor
