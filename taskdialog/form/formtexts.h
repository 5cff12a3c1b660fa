#pragma once

// The three texts the dialog form paints on its face, in TQorMessageForm::TTextArea order (the
// content, the expanded text, the footer), and what concerns them together: which one lies under
// a point, how they share out the height the screen denies the form, and their scroll bars.

#include "taskdialog/form/formtext.h"

class QWidget;

namespace Qor {

class TFormTexts {
public:
    // Form is the widget the texts' scroll bars are made on.
    explicit TFormTexts(QWidget *Form);
    TFormTexts(const TFormTexts &) = delete;
    TFormTexts &operator=(const TFormTexts &) = delete;

    TFormText &operator[](int Area) { return FTexts[Area]; }
    const TFormText &operator[](int Area) const { return FTexts[Area]; }
    TFormText *begin() { return FTexts; }
    TFormText *end() { return FTexts + Count; }

    // The text whose shown part holds the client point (logical positions), or -1.
    int At(int X, int Y) const;
    // Limits the shown heights so that they take Overflow pixels less (as far as a few lines of
    // LineHeight per text allow), the tallest text first. Whether any text got a limit.
    bool Limit(int Overflow, int LineHeight);
    // Shows a scroll bar over each text that shows part of itself, scrolling LineHeight per step,
    // and hides the others.
    void PlaceScrollBars(int LineHeight);

private:
    static constexpr int Count = 3;
    TFormText FTexts[Count];
};

} // namespace Qor
