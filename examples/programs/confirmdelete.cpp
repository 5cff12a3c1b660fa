/*
 * Builds a warning dialog that offers deleting and keeping as two command links, runs it modally
 * and reduces its result to a bool. The file names sit in the expandable part, so a long list does
 * not crowd the question.
 */
#include "programs.h"

#include <QorInputTaskDialog/TaskDialog.h>

bool confirmDelete(QWidget *Window, const QStringList &Files)
{
    TCustomQorTaskDialog dialog(Window);
    dialog.SetTitle(QStringLiteral("Delete Files"));
    dialog.SetInstruction(Files.size() == 1 ? QStringLiteral("Delete 1 file?")
                                            : QStringLiteral("Delete %1 files?").arg(Files.size()));
    dialog.SetContent(QStringLiteral("The files go to the wastebasket."));
    dialog.SetIcon(Qor::tiWarning);
    // A custom button's caption is the command link's heading, "\\n" and its description.
    dialog.SetCustomButtons({QStringLiteral("&Delete\\nThe files can be restored from the wastebasket."),
                             QStringLiteral("&Keep\\nNothing changes.")});
    dialog.SetDialogFlags({Qor::dfCommandLinks, Qor::dfAllowCancel, Qor::dfExpandFooterArea});
    dialog.SetDefaultButton(Qor::CustomButtonIdBase + 1); // Enter keeps the files
    dialog.SetExpandControlText(QStringLiteral("Show the files"));
    dialog.SetCollapsControlText(QStringLiteral("Hide the files"));
    dialog.SetExpandedText(Files.join(QStringLiteral("\\n")));
    // Only the id of the first custom button gives true, so cancelling and "Keep" both end as
    // false.
    return dialog.Execute() == Qor::CustomButtonIdBase + 0;
}
