/*
 * Spreads a height shortage over the form's texts and passes point lookups and scroll bar
 * placement on to them. Limit works from the extents last placed, and PlaceScrollBars reads the
 * limits it sets.
 */
#include "taskdialog/form/formtexts.h"

#include "taskdialog/form/qormessageform.h"

#include <QList>

#include <algorithm>

namespace Qor {

TFormTexts::TFormTexts(QWidget *Form)
    : FTexts{TFormText(Form, QStringLiteral("ContentScrollBar")),
             TFormText(Form, QStringLiteral("ExpandedTextScrollBar")),
             TFormText(Form, QStringLiteral("FooterScrollBar"))}
{}

int TFormTexts::At(int X, int Y) const
{
    // Where areas overlap, the first in this order wins.
    for (int a : {TQorMessageForm::taFooter, TQorMessageForm::taContent, TQorMessageForm::taExpanded})
        if (FTexts[a].Covers(X, Y))
            return a;
    return -1;
}

bool TFormTexts::Limit(int Overflow, int LineHeight)
{
    QList<TFormText *> candidates;
    for (TFormText &text : FTexts)
        if (text.IsShown())
            candidates.append(&text);
    // The tallest text gives up height first; each keeps a few lines.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TFormText *a, const TFormText *b) { return a->FullHeight() > b->FullHeight(); });
    const int keep = 3 * qMax(1, LineHeight);
    bool limited = false;
    for (TFormText *text : candidates) {
        const int height = text->FullHeight();
        // With LineHeight 20, keep is 60: heights 500 and 100 with Overflow 460 give up 440, then
        // 20.
        const int cut = qMin(Overflow, height - qMin(height, keep));
        if (cut <= 0)
            continue;
        // Counted from the full height, so repeated calls don't add up.
        text->SetHeightLimit(height - cut);
        Overflow -= cut;
        limited = true;
    }
    // True even if some Overflow is left.
    return limited;
}

void TFormTexts::PlaceScrollBars(int LineHeight)
{
    for (TFormText &text : FTexts)
        text.PlaceScrollBar(LineHeight);
}

} // namespace Qor
