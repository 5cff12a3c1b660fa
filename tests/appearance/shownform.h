#pragma once

// A dialog form built, coloured and shown as a run does it, without the modal loop, and grabbed
// from the real Qt canvas.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QImage>
#include <QPixmap>
#include <QtTest/QTest>

#include <memory>

struct ShownForm {
    std::unique_ptr<TQorMessageForm> form;

    explicit ShownForm(TCustomQorTaskDialog &Component) : form(Qor::CreateEmulatedForm(&Component))
    {
        form->ApplyFaceColors();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }

    QImage grab() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// A dialog with one command link ("Go on") under its instruction, the arrow glyph at its side.
inline void SetUpOneCommandLink(TCustomQorTaskDialog &Component)
{
    Component.SetInstruction(QStringLiteral("Choose"));
    Component.SetCustomButtons({QStringLiteral("Go on")});
    Component.SetDialogFlags({Qor::dfCommandLinks});
}
