// One case of the handler matrix in a process of its own: a dialog whose input the user has typed
// in, one event's handler doing one hostile thing, driven by real clicks and keys. Exit code 0 and
// "case held" when Execute returned, the borrowed control went home and the input is readable;
// any other code (or a sanitizer's report) when not.

#include "casesupport.h"
#include "matrixcase.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <stdexcept>

using namespace Qor;
using namespace matrix;

namespace {

void click(QWidget *W, QPoint At) { QTest::mouseClick(W, Qt::LeftButton, {}, At); }
void clickCentre(QWidget *W) { click(W, W->rect().center()); }
void clickIndicator(QWidget *W) { click(W, QPoint(6, W->height() / 2)); }

QPushButton *okButton(TQorMessageForm *Form) { return qobject_cast<QPushButton *>(Form->CommonButtonList.value(0)); }

// The first point of the content that is a link.
QPoint linkPoint(TQorMessageForm *Form)
{
    const QRect r = Form->GetContentRect();
    for (int y = r.top(); y < r.bottom(); y += 2)
        for (int x = r.left(); x < r.right(); x += 2)
            if (!Form->AnchorAt(x, y).isEmpty())
                return QPoint(x, y);
    return QPoint(-1, -1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: handler_matrix_case EVENT ACTION");
    const int event = indexOf(argv[1], EventNames.data(), EventCount);
    const int action = indexOf(argv[2], ActionNames.data(), ActionCount);
    if (event < 0 || action < 0)
        return fail("unknown event or action");

    QWidget home;
    QPointer<QLineEdit> control = new QLineEdit(&home);
    QPointer<QWidget> owner = new QWidget;
    owner->show();
    QPointer<TQorInputTaskDialog> d = new TQorInputTaskDialog(owner);
    setUpMatrixDialog(*d, control);

    bool typed = false;
    // The form's build raises these two; the others act on the user's action.
    bool armed = event == Created || event == InputSetText;
    bool acted = false;
    bool inputFreed = false;
    const auto hostile = [&] {
        if (!armed || acted)
            return;
        acted = true;
        TQorMessageForm *form = d ? d->EmulatedForm() : nullptr;
        switch (Action(action)) {
        case Throw: throw std::runtime_error("handler failed");
        case FreeComponent: delete d.data(); break;
        case FreeOwner: delete owner.data(); break;
        case FreeForm: delete form; break;
        case FreeControl:
            inputFreed = true;
            delete control.data();
            break;
        case DeleteLaterComponent: d->deleteLater(); break;
        case DeleteLaterOwner: owner->deleteLater(); break;
        case DeleteLaterForm:
            if (form)
                form->deleteLater();
            break;
        case DeleteLaterControl:
            inputFreed = true;
            control->deleteLater();
            break;
        case ExecuteAgain: d->Execute(); break;
        case OpenModalDialog: openNestedModalDialog(); break;
        case SpinNestedLoop: spinNestedEventLoop(); break;
        case ChangeSettings:
            // Flags first: the texts set after them are laid out under the changed flags.
            d->SetCustomButtons(QStringList{"New"});
            d->SetDialogFlags(TDialogFlags{dfCommandLinks});
            d->SetInputType(itMemo);
            d->SetContent("Another content\\nwith two lines");
            d->SetInstruction("Another instruction");
            d->SetFooter("A footer");
            d->SetExpandedText("More");
            d->SetTitle("Changed");
            break;
        case CloseDialog: d->CloseDialog(idCancel); break;
        case CloseForm:
            if (form)
                form->close();
            break;
        case DoneForm:
            if (form)
                form->done(idOK);
            break;
        case RejectForm:
            if (form)
                form->reject();
            break;
        case HideForm:
            if (form)
                form->hide();
            break;
        case ClickOK:
            if (form && okButton(form))
                clickCentre(okButton(form));
            break;
        case Quit: QApplication::exit(0); break;
        case ActionCount: break;
        }
    };

    switch (Event(event)) {
    case Created: d->OnDialogCreated = [&](QObject *) { hostile(); }; break;
    case Tick: d->OnDialogTick = [&](QObject *) { hostile(); }; break;
    case ProgressQuery: d->OnDialogProgressQuery = [&](QObject *, int &, TTaskProgressState &) { hostile(); }; break;
    case ButtonClick: d->OnDialogButtonClick = [&](QObject *, int) { hostile(); }; break;
    case RadioSelect: d->OnDialogRadioSelect = [&](QObject *, int) { hostile(); }; break;
    case VerifyClick: d->OnDialogVerifyClick = [&](QObject *, bool) { hostile(); }; break;
    case LinkClick: d->OnDialogLinkClick = [&](QObject *, const QString &) { hostile(); }; break;
    case Close: d->OnDialogClose = [&](QObject *, bool &) { hostile(); }; break;
    case InputSetText:
        d->OnDialogInputSetText = [&](QObject *, const QString &Text) {
            if (control)
                control->setText(Text);
            hostile();
        };
        break;
    case InputGetText:
        d->OnDialogInputGetText = [&](QObject *, QString &Text) {
            if (control)
                Text = control->text();
            hostile();
        };
        break;
    case EventCount: break;
    }

    // The user's part, once the form is shown: type, then do what raises the event; whatever the
    // handler left open is answered with OK a little later, a stuck run ends the process.
    QTimer::singleShot(0, qApp, [&] {
        TQorMessageForm *form = d ? d->EmulatedForm() : nullptr;
        if (!form || !control)
            return;
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClicks(control, " typed");
        typed = true;
        armed = true;
        switch (Event(event)) {
        case ButtonClick: clickCentre(form->CustomButtonList.at(0)); break;
        case RadioSelect: clickIndicator(form->RadioButtonList.at(1)); break;
        case VerifyClick: clickIndicator(form->VerificationCheckBox); break;
        case LinkClick: {
            // A link is followed on the press; its handler may free the form before the release.
            const QPoint at = linkPoint(form);
            const QPointer<TQorMessageForm> alive(form);
            QTest::mousePress(form, Qt::LeftButton, {}, at);
            if (alive)
                QTest::mouseRelease(form, Qt::LeftButton, {}, at);
            break;
        }
        case Close:
        case InputGetText: clickCentre(okButton(form)); break;
        default: break; // the build raised Created and InputSetText, the timer raises the others
        }
    });
    QTimer okLater;
    okLater.setInterval(200);
    QObject::connect(&okLater, &QTimer::timeout, [&] {
        if (TQorMessageForm *form = d ? d->EmulatedForm() : nullptr; form && form->isVisible() && okButton(form))
            clickCentre(okButton(form));
    });
    okLater.start();
    QTimer::singleShot(15000, [] {
        std::fprintf(stderr, "case failed: the run did not return\n");
        std::_Exit(3);
    });

    try {
        d->Execute();
    } catch (const std::runtime_error &) {
        if (action != Throw)
            return fail("an exception nobody threw");
    }
    okLater.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (!acted)
        return fail("the event was never raised");
    if (!inputFreed) {
        if (!control)
            return fail("the borrowed control was freed");
        if (control->parentWidget() != &home)
            return fail("the borrowed control was not handed back");
    }
    // The input is where the caller reads it, when the caller still has the component. A text
    // handler that threw yielded no text: the input is still in the caller's control.
    const bool readerThrew = event == InputGetText && action == Throw;
    if (readerThrew && typed && !inputFreed && control->text() != QLatin1String("preset typed"))
        return fail("the user's input is lost with the control");
    if (d && typed && !inputFreed && !readerThrew && d->InputText() != QLatin1String("preset typed")) {
        std::fprintf(stderr, "input text: %s\n", qPrintable(d->InputText()));
        return fail("the user's input is lost");
    }
    delete d.data();
    delete owner.data();
    std::printf("case held\n");
    return 0;
}
