#pragma once

// Qt does not carry C++ exceptions through its event loop. Every call of a component event
// handler (or other code that may throw) from inside the dialog form's event handling goes
// through its guard: an exception is kept, the form's run ends, and the run rethrows it once the
// form is gone. Only the first exception is kept; later ones are dropped. The slot that keeps it
// is shared with the run, so an exception survives a handler that frees the form.

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Qor {

class THandlerGuard {
public:
    // Guards the calls made by Owner, which holds the guard. EndRun ends Owner's run when a call
    // threw and Owner still lives.
    THandlerGuard(QObject &Owner, std::function<void()> EndRun) : FOwner(Owner), FEndRun(std::move(EndRun)) {}
    THandlerGuard(const THandlerGuard &) = delete;
    THandlerGuard &operator=(const THandlerGuard &) = delete;

    // Runs Fn; returns false when it threw (the exception is then pending and the run ending).
    template <typename F>
    bool Call(F &&Fn)
    {
        // Fn may free the owner and this guard with it: after it only these copies are touched.
        const QPointer<QObject> alive(&FOwner);
        const std::shared_ptr<std::exception_ptr> slot = FPending;
        try {
            std::forward<F>(Fn)();
            return true;
        } catch (...) {
            if (!*slot)
                *slot = std::current_exception();
            if (alive)
                FEndRun();
            return false;
        }
    }
    // Calls Handler when it is assigned, guarded as above. Returns false when it threw, or when
    // it freed the owner or Component (when there was one): the caller must then touch neither
    // again. The handler runs from a copy, as it may free the component that holds it.
    template <typename Event, typename... Args>
    bool CallEvent(QObject *Component, const Event &Handler, Args &&...args)
    {
        if (!Handler)
            return true;
        const Event handler = Handler;
        const QPointer<QObject> alive(&FOwner);
        const QPointer<QObject> component(Component);
        const bool hadComponent = !component.isNull();
        const bool completed = Call([&] { handler(std::forward<Args>(args)...); });
        return completed && alive && (component || !hadComponent);
    }

    bool HasPending() const { return bool(*FPending); }
    // Hands the pending exception over (and clears it); null when there is none.
    std::exception_ptr TakePending() { return std::exchange(*FPending, nullptr); }
    // Where the first exception is kept; the run holds on to it past the owner.
    std::shared_ptr<std::exception_ptr> PendingSlot() const { return FPending; }

private:
    QObject &FOwner;
    std::function<void()> FEndRun;
    std::shared_ptr<std::exception_ptr> FPending = std::make_shared<std::exception_ptr>();
};

} // namespace Qor
