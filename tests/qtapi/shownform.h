#pragma once

// Runs a test's keys and clicks on the next dialog form shown, from inside its modal loop, for
// runs the test cannot hook (a static call makes its own component).

#include "taskdialog/form/qormessageform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

// Readable strings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace qtapi {

// Once a dialog form is the active modal window, runs Action on it; a form Action left open is
// ended with -5. Nothing shown within ten seconds fails no check by itself: the caller's checks
// on the result do.
inline void whenFormShown(std::function<void(TQorMessageForm *)> Action)
{
    auto *poll = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, waited, Action] {
        auto *form = qobject_cast<TQorMessageForm *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) {
            if (++*waited > 1000)
                poll->deleteLater();
            return;
        }
        poll->stop();
        poll->deleteLater();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form);
        QPointer<TQorMessageForm> alive(form);
        QTimer::singleShot(10000, form, [form] { form->done(-99); }); // a stuck run ends
        Action(form);
        QCoreApplication::processEvents();
        if (alive && alive->isVisible())
            alive->done(-5);
    });
    poll->start(10);
}

inline QWidget *focused(TQorMessageForm *Form) { return Form->focusWidget() ? Form->focusWidget() : Form; }

} // namespace qtapi
