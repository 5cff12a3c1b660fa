#pragma once

// What a marked-up text says without its markup: the plain text and the links, for keyboard
// access and assistive technology.

#include "taskdialog/markup/markup.h"

#include <QString>

#include <vector>

namespace Qor {

// The text with tags removed and entities replaced; line breaks come back as "\n".
QString MarkupPlainText(MarkupRenderInput In);

// Every link of In.Markup in order, laid out in In.Bounds on a surface that measures like
// In.Canvas. Nothing is drawn on In.Canvas; its font and brush are left as they were. The same
// pass gives the plain text (as MarkupPlainText) when PlainText is given.
std::vector<MarkupLink> MarkupLinks(MarkupRenderInput In, QString *PlainText = nullptr);

} // namespace Qor
