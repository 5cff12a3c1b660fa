#pragma once

// A dialog form whose parts a test makes by hand: the fixed-metrics canvas (7 x 15 per character,
// giving the metrics 14, 15, 18, 19), the component, and only the controls the test needs, placed
// where the test wants them.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"
#include "tests/support/fakecanvas.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QtTest/QTest>

#include <memory>

struct FormFixture {
    TCustomQorTaskDialog component; // outlives the form, which reads it while it is freed
    TQorMessageForm form;
    FakeCanvas *canvas = nullptr;
    int beeps = 0;

    explicit FormFixture(QSize clientSize = QSize(400, 300))
    {
        auto fake = std::make_unique<FakeCanvas>();
        canvas = fake.get();
        form.SetDrawingCanvas(std::move(fake));
        form.DialogComponent = &component;
        form.MarginX = 14;
        form.MarginY = 15;
        form.SpacingX = 18;
        form.SpacingY = 19;
        form.BandTop = clientSize.height() - 60;
        form.resize(clientSize);
        form.Beep = [this] { ++beeps; };
    }

    // The key preview as the run installs it.
    void useKeyPreview()
    {
        TQorMessageForm *f = &form;
        form.SetKeyPreview(true);
        form.OnKeyDown = [f](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) {
            f->PreviewKeyDown(Sender, Key, Shift);
        };
    }

    // A push button made by the component, with the roles the form's buttons get.
    QPushButton *addPushButton(const QString &caption, int modalResult, QRect geometry = QRect(200, 260, 75, 26))
    {
        QPushButton *button = component.CreateButton(&form);
        component.SetButtonCaption(button, caption);
        component.SetButtonModalResult(button, modalResult);
        button->setGeometry(geometry);
        return button;
    }

    // A custom push button (id 100 + its index) wired to CustomButtonClick. The handler is
    // connected before the modal result, so that OnDialogButtonClick runs before the dialog ends.
    QPushButton *addCustomPushButton(const QString &caption)
    {
        const int index = int(form.CustomButtonList.size());
        QPushButton *button = component.CreateButton(&form);
        TQorMessageForm *f = &form;
        QObject::connect(button, &QPushButton::clicked, &form, [f, button] { f->CustomButtonClick(button); });
        component.SetButtonCaption(button, caption);
        component.SetButtonModalResult(button, Qor::CustomButtonIdBase + index);
        button->setGeometry(20 + 90 * index, 260, 75, 26);
        form.CustomButtonList.append(button);
        component.CustomButtons().append(caption);
        return button;
    }

    // A command link (id 100 + its index) wired to CustomButtonClick.
    TTaskDialogButton *addCommandLink(const QString &caption)
    {
        const int index = int(form.CustomButtonList.size());
        auto *link = new TTaskDialogButton(&form);
        link->setCaption(caption);
        link->setModalResult(Qor::CustomButtonIdBase + index);
        link->setGeometry(14, 80 + 45 * index, 300, 41);
        link->setTabStop(true);
        TQorMessageForm *f = &form;
        link->OnClick = [f](QObject *Sender) { f->CustomButtonClick(Sender); };
        form.CustomButtonList.append(link);
        component.CustomButtons().append(caption);
        return link;
    }

    TTaskDialogButton *addExpandButton(QRect geometry = QRect(15, 200, 19, 19))
    {
        form.ExpandButton = new TTaskDialogButton(&form);
        form.ExpandButton->setGeometry(geometry);
        TQorMessageForm *f = &form;
        form.ExpandButton->OnClick = [f](QObject *) { f->ToggleExpanded(); };
        return form.ExpandButton;
    }

    // Runs what the last input posted: a button's modal result ends the dialog once its click has
    // been handled.
    static void settle() { QCoreApplication::processEvents(); }

    void show()
    {
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, Qt::white);
        form.setPalette(palette);
        form.setAutoFillBackground(true);
        form.setModal(true); // as a run shows it: only a modal form ends by a button's result
        form.show();
        QApplication::setActiveWindow(&form);
        (void)QTest::qWaitForWindowActive(&form);
    }
};
