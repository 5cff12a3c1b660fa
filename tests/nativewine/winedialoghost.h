#pragma once

// A native dialog host that shows the system's real task dialog in a Windows program run by a
// compatibility loader (Wine), talking to it over its standard input and output. The run, the
// callback and the live updates are the component's own; only the dialog lives in the other
// process. While a dialog is shown the component's thread waits for the next notification, so
// everything the component does during the run happens inside its event handlers.

#include "taskdialog/native/nativetaskdialog.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace Qor {

// A window of the host program with its class name and window text.
struct TWineWindow {
    TWindowHandle Window = 0;
    QString ClassName;
    QString Text;
};

struct TWineHostSetup {
    QString Loader;                  // the loader that runs Windows programs (wine64)
    QString Program;                 // the host program (.exe)
    QProcessEnvironment Environment; // WINEPREFIX, DISPLAY, ...
    int ReplyTimeoutMs = 120000;     // longest wait for any frame of the host
};

class TWineDialogHost : public TNativeDialogHost {
public:
    explicit TWineDialogHost(TWineHostSetup Setup);
    ~TWineDialogHost() override;
    TWineDialogHost(const TWineDialogHost &) = delete;
    TWineDialogHost &operator=(const TWineDialogHost &) = delete;

    quintptr LoadModule(const QString &Name) override;
    quintptr FindEntryPoint(quintptr Module, const QString &Name) override;
    // The component's Qt windows are no windows of the host program: dialogs get no parent.
    TWindowHandle WindowHandleOf(QWidget *) override { return 0; }
    TWindowHandle ApplicationWindowHandle() override { return 0; }
    std::int32_t RunTaskDialog(quintptr EntryPoint, const TTaskDialogConfig &Config, const TNativeRunStorage &Storage,
                               std::int32_t *Button, std::int32_t *RadioButton,
                               std::int32_t *VerificationChecked) override;
    qintptr SendDialogMessage(TWindowHandle Window, std::uint32_t Message, quintptr WParam, qintptr LParam) override;

    // Window and every window below it (empty when it is gone).
    QList<TWineWindow> WindowTexts(TWindowHandle Window);
    // The system services as the host program's system answers them.
    int OsMajorVersion();
    bool HasModuleExport(const QString &Module, const QString &Export, bool Load);
    std::optional<std::uint32_t> FileVersionMS(const QString &FileName);

private:
    struct TActiveRun {
        TNativeDialogCallbackProc Callback;
        qintptr Data;
    };

    void Start();
    void Stop();
    void Write(const std::vector<std::uint8_t> &Frame);
    // Reads frames until one of kind Kind, handling the notifications that come before it.
    TWireFrame AwaitFrame(TWireKind Kind);
    TWireFrame ReadFrame();
    void ReadExact(char *Data, qint64 Size);
    void HandleNotify(const TWireFrame &Frame);
    std::uint64_t Request(const TWireWriter &Payload, TWireKind Kind);

    TWineHostSetup FSetup;
    QProcess FProcess;
    std::vector<TActiveRun> FRuns;
};

// Message texts that go with a message's lParam (TDM_SET_ELEMENT_TEXT, TDM_UPDATE_ELEMENT_TEXT).
bool MessageCarriesText(std::uint32_t Message);

} // namespace Qor
