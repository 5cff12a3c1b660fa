#pragma once

// The handler matrix: every event of an emulated run, each with every hostile thing a handler may
// do. One case is one process (handler_matrix_case EVENT ACTION); the driver runs them all.

#include <array>

namespace matrix {

enum Event { Created, Tick, ProgressQuery, ButtonClick, RadioSelect, VerifyClick, LinkClick, Close, EventCount };
enum Action {
    Throw,
    FreeComponent,
    FreeOwner,
    FreeForm,
    FreeControl,
    DeleteLaterComponent,
    DeleteLaterForm,
    ExecuteAgain,
    OpenModalDialog,
    SpinNestedLoop,
    ChangeSettings,
    CloseForm,
    DoneForm,
    RejectForm,
    HideForm,
    ClickOK,
    Quit,
    ActionCount
};

constexpr std::array<const char *, EventCount> EventNames = {
    "Created", "Tick", "ProgressQuery", "ButtonClick", "RadioSelect", "VerifyClick", "LinkClick", "Close"};
constexpr std::array<const char *, ActionCount> ActionNames = {"Throw",
                                                               "FreeComponent",
                                                               "FreeOwner",
                                                               "FreeForm",
                                                               "FreeControl",
                                                               "DeleteLaterComponent",
                                                               "DeleteLaterForm",
                                                               "ExecuteAgain",
                                                               "OpenModalDialog",
                                                               "SpinNestedLoop",
                                                               "ChangeSettings",
                                                               "CloseForm",
                                                               "DoneForm",
                                                               "RejectForm",
                                                               "HideForm",
                                                               "ClickOK",
                                                               "Quit"};

} // namespace matrix
