#pragma once

// The state the construction steps of the dialog form share (TQorMessageForm::BuildControls).

#include "taskdialog/form/clientwidthrule.h"
#include "taskdialog/form/dialogunits.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/platform/canvas.h"

// What the construction steps share: the instruction, icon and common buttons read once, the
// canvas font to restore, the dialog units, what the client width is made of, and the top of the
// next control. Every other setting is read from the component when a step needs it: the
// handlers raised while the form is built (radio select, verify click, input set text) may
// change it for the steps after them.
struct TQorMessageForm::BuildState {
    explicit BuildState(TCustomQorTaskDialog *Component, Qor::Canvas *ACanvas)
        : component(Component)
        , instruction(Component->Instruction())
        , icon(Component->Icon())
        , commonButtons(Component->CommonButtons())
        , canvas(ACanvas)
        , savedFont(ACanvas->font())
    {}

    Qor::TDialogFlags flags() const { return component->DialogFlags(); }
    bool allowCancel() const { return flags().contains(Qor::dfAllowCancel); }
    int defaultButton() const { return component->DefaultButton(); }

    TCustomQorTaskDialog *component;
    const QString instruction;
    const Qor::TTaskDialogIcon icon;
    const Qor::TCommonButtons commonButtons;
    Qor::Canvas *canvas;
    const Qor::CanvasFont savedFont;

    Qor::TDialogUnits units;
    Qor::TClientWidthRule width; // filled step by step
    int y = 0;                   // top of the next control
    QRect instructionRect;       // the instruction's own extent, without the icon
    int iconId = 0;              // system icon of the main icon, 0 for none
    int inputLeft = 0;
};
