#pragma once

// The task dialog unit: the component, its dialog form and the system services they use.
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/exceptions.h"
#include "taskdialog/qt/pushbuttonroles.h"
#include "taskdialog/qt/systemservices.h"
