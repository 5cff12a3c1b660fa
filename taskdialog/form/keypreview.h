#pragma once

// Key preview of a window: while it is on, a handler sees every key pressed in one of the
// window's controls before the control does, once, at the key's first receiver. The handler may
// swallow the key; otherwise the key is delivered on, with the preview off for that delivery.

#include <QObject>

#include <functional>

class QWidget;

namespace Qor {

class TKeyPreview : public QObject {
public:
    // Sees Key (and may set it to 0 to swallow it); returns false when the key is to be swallowed
    // whatever Key says, e.g. when the handler threw.
    using Handler = std::function<bool(int &Key, Qt::KeyboardModifiers Shift)>;

    TKeyPreview(QWidget &Window, Handler OnKey);
    ~TKeyPreview() override;

    bool IsOn() const { return FOn; }
    void SetOn(bool Value);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &FWindow;
    Handler FOnKey;
    bool FOn = false;
    QEvent *FRedeliveredKey = nullptr; // the key press the preview has seen and delivers on
};

} // namespace Qor
