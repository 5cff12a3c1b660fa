#pragma once

// Hands a check box's or radio button's change of state on to a handler only once the button's
// own call has returned. Qt raises toggled inside setChecked, which goes on using the button after
// its slots: a handler that frees the dialog (or its owner window) there would free the button
// under that call. A click hands the change on from clicked, which Qt raises with the button
// watched; a change made in code, from the caller's Flush or else from the event loop.

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;

namespace Qor {

class TToggleRelay : public QObject {
public:
    using Handler = std::function<void(QAbstractButton *Button)>;

    TToggleRelay(QObject *Parent, Handler OnChange);

    // Watches Button: every change of its state, or (CheckedOnly) only its becoming checked.
    void Watch(QAbstractButton *Button, bool CheckedOnly);
    // Raises the handler for the change noted last, if one is waiting. The handler may free the
    // relay.
    void Flush();

private:
    Handler FOnChange;
    QPointer<QAbstractButton> FPending;
};

} // namespace Qor
