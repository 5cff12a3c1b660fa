#pragma once

// The header a program includes: the task dialog component with its enumerations, events and
// tables, the errors it raises and the loading of its translations.
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qortranslation.h"
#include "taskdialog/qt/exceptions.h"
