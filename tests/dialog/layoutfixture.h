#pragma once

// Builds dialog forms on the fixed-metrics canvas: 8-point characters are 7 x 15, so the form's
// metrics are MarginX 14, MarginY 15, SpacingX 18, SpacingY 19, button height 26, button gap 7;
// the 11-point bold instruction font measures 11 x 21 per character.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "tests/support/fakecanvas.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace layout {

constexpr int MarginX = 14;
constexpr int MarginY = 15;
constexpr int SpacingX = 18;
constexpr int SpacingY = 19;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 7;
constexpr int CharW = 7;          // 8-point character
constexpr int LineH = 15;         // 8-point line
constexpr int BigCharW = 11;      // 11-point bold character
constexpr int BigLineH = 21;      // 11-point bold line
constexpr int NewFormWidth = 320; // client width of a new form (no window frame offscreen)

} // namespace layout

class FormLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Qor::CommonButtonWidths.fill(0); }
    void TearDown() override { Qor::CommonButtonWidths.fill(0); }

    // A form with the fake canvas installed, built from d.
    std::unique_ptr<TQorMessageForm> build(TCustomQorTaskDialog &d)
    {
        auto form = std::make_unique<TQorMessageForm>();
        form->SetDrawingCanvas(std::make_unique<FakeCanvas>());
        form->MinWidth = d.MinDialogWidth();
        form->BuildControls(&d);
        return form;
    }

    // A plain dialog: instruction "Hi" (one line), content "Body", no icon, OK button, no input.
    static void plain(TCustomQorTaskDialog &d)
    {
        d.SetTitle("T");
        d.SetInstruction("Hi");
        d.SetContent("Body");
        d.SetIcon(Qor::tiNotUsed);
        d.SetCommonButtons({Qor::cbOK});
    }

    static QPushButton *button(TQorMessageForm &form, const char *name)
    {
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
};
