#pragma once

// The task dialog unit: the component, its dialog form and the system services they use.
#include "QorTaskDialog.h"
#include "QorMessageForm.h"
#include "systemservices.h"
#include "pushbuttonroles.h"
#include "exceptions.h"
