#pragma once

// The handler matrix: every event of a run, each with every hostile thing a handler may do. One
// case is one process (handler_matrix_case or native_matrix_case EVENT ACTION); the driver runs
// them all.

#include <array>

namespace matrix {

enum Event {
    Created,
    Tick,
    ProgressQuery,
    ButtonClick,
    RadioSelect,
    VerifyClick,
    LinkClick,
    Close,
    InputSetText,
    InputGetText,
    EventCount
};
enum Action {
    Throw,
    FreeComponent,
    FreeOwner,
    FreeForm,
    FreeControl,
    DeleteLaterComponent,
    DeleteLaterOwner,
    DeleteLaterForm,
    DeleteLaterControl,
    ExecuteAgain,
    OpenModalDialog,
    SpinNestedLoop,
    ChangeSettings,
    CloseDialog,
    CloseForm,
    DoneForm,
    RejectForm,
    HideForm,
    ClickOK,
    Quit,
    ActionCount
};

constexpr std::array<const char *, EventCount> EventNames = {
    "Created",     "Tick",      "ProgressQuery", "ButtonClick",  "RadioSelect",
    "VerifyClick", "LinkClick", "Close",         "InputSetText", "InputGetText"};
constexpr std::array<const char *, ActionCount> ActionNames = {"Throw",
                                                               "FreeComponent",
                                                               "FreeOwner",
                                                               "FreeForm",
                                                               "FreeControl",
                                                               "DeleteLaterComponent",
                                                               "DeleteLaterOwner",
                                                               "DeleteLaterForm",
                                                               "DeleteLaterControl",
                                                               "ExecuteAgain",
                                                               "OpenModalDialog",
                                                               "SpinNestedLoop",
                                                               "ChangeSettings",
                                                               "CloseDialog",
                                                               "CloseForm",
                                                               "DoneForm",
                                                               "RejectForm",
                                                               "HideForm",
                                                               "ClickOK",
                                                               "Quit"};

enum Run { EmulatedRun, NativeRun };

// The native run has no form of the component's: what a handler does to the form has no
// counterpart there (the component's CloseDialog and ClickButton are how it ends that dialog).
constexpr bool ActsOnTheForm(Action A)
{
    return A == FreeForm || A == DeleteLaterForm || A == CloseForm || A == DoneForm || A == RejectForm
           || A == HideForm;
}

constexpr bool AppliesTo(Run R, Action A) { return R == EmulatedRun || !ActsOnTheForm(A); }

} // namespace matrix
