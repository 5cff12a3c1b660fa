/*
 * Runs task dialogs in a separate host process and exchanges framed messages with it over its
 * standard input and output. A request encodes a payload, sends it through Write, which starts the
 * process on demand, and blocks in AwaitFrame until the reply kind it needs arrives. Notifications
 * read during that wait go to the callback on top of FRuns, and its answer is written back before
 * reading goes on, so a callback may itself call the host and nest another wait. Transport errors
 * and failure frames surface as EWireError; a read timeout or an exception from a callback also
 * kills the process and empties FRuns.
 */
#include "winedialoghost.h"

#include <QByteArray>

#include <string>

namespace Qor {

namespace {

std::u16string wide(const QString &Text)
{
    // The length is passed explicitly, so a null character inside the text does not cut it short.
    return std::u16string(reinterpret_cast<const char16_t *>(Text.utf16()), std::size_t(Text.size()));
}

QString fromWide(const std::u16string &Text) { return QString::fromUtf16(Text.data(), qsizetype(Text.size())); }

} // namespace

bool MessageCarriesText(std::uint32_t Message)
{
    return Message == TDM_SET_ELEMENT_TEXT || Message == TDM_UPDATE_ELEMENT_TEXT;
}

TWineDialogHost::TWineDialogHost(TWineHostSetup Setup) : FSetup(std::move(Setup)) {}

TWineDialogHost::~TWineDialogHost() { Stop(); }

void TWineDialogHost::Start()
{
    // Write comes through here before every frame, so the first request starts the process and a
    // request made after it was killed starts a fresh one.
    if (FProcess.state() == QProcess::Running)
        return;
    FProcess.setProcessEnvironment(FSetup.Environment);
    FProcess.setProgram(FSetup.Loader);
    FProcess.setArguments({FSetup.Program});
    // The loader's own diagnostics go where ours go; standard output carries only frames.
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start();
    if (!FProcess.waitForStarted(FSetup.ReplyTimeoutMs))
        throw EWireError("task dialog host: cannot start " + FSetup.Loader.toStdString() + ": "
                         + FProcess.errorString().toStdString());
}

void TWineDialogHost::Stop()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // The program ends when its input ends; a program stuck in a dialog is ended by force.
    FProcess.closeWriteChannel();
    if (!FProcess.waitForFinished(10000)) {
        FProcess.kill();
        FProcess.waitForFinished(10000);
    }
    FRuns.clear();
}

void TWineDialogHost::Write(const std::vector<std::uint8_t> &Frame)
{
    Start();
    FProcess.write(reinterpret_cast<const char *>(Frame.data()), qint64(Frame.size()));
    // write() only queues the bytes; this loop pushes them into the pipe before a reply is
    // awaited. The timeout applies to each wait, not to the whole frame.
    while (FProcess.bytesToWrite() > 0)
        if (!FProcess.waitForBytesWritten(FSetup.ReplyTimeoutMs))
            throw EWireError("task dialog host: cannot write to the host program");
}

void TWineDialogHost::ReadExact(char *Data, qint64 Size)
{
    while (Size > 0) {
        // Bytes already buffered are taken without waiting, because waitForReadyRead reports only
        // new data. A frame that arrives in pieces gets the full timeout again for each piece.
        if (FProcess.bytesAvailable() == 0 && !FProcess.waitForReadyRead(FSetup.ReplyTimeoutMs)) {
            // Taken before the kill; afterwards a silent host and one that ended by itself would
            // look the same.
            const bool running = FProcess.state() == QProcess::Running;
            FProcess.kill();
            FProcess.waitForFinished(10000);
            FRuns.clear();
            throw EWireError(running ? "task dialog host: no answer in time"
                                     : "task dialog host: the host program ended");
        }
        const qint64 read = FProcess.read(Data, Size);
        Data += read;
        Size -= read;
    }
}

TWireFrame TWineDialogHost::ReadFrame()
{
    std::uint8_t head[WireHeadSize];
    ReadExact(reinterpret_cast<char *>(head), WireHeadSize);
    // The fixed-size head gives the payload length, so the second read stops exactly where the
    // next frame begins. A length of 0 reads nothing more.
    const auto [kind, length] = DecodeWireHead(head);
    TWireFrame frame{kind, std::vector<std::uint8_t>(length)};
    ReadExact(reinterpret_cast<char *>(frame.Payload.data()), length);
    return frame;
}

TWireFrame TWineDialogHost::AwaitFrame(TWireKind Kind)
{
    for (;;) {
        TWireFrame frame = ReadFrame();
        if (frame.Kind == Kind)
            return frame;
        if (frame.Kind == TWireKind::Notify) {
            HandleNotify(frame);
        } else if (frame.Kind == TWireKind::Failure) {
            TWireReader reader(frame.Payload);
            throw EWireError("task dialog host: " + fromWide(reader.Text()).toStdString());
        } else {
            throw EWireError("task dialog host: unexpected frame");
        }
    }
}

void TWineDialogHost::HandleNotify(const TWireFrame &Frame)
{
    if (FRuns.empty())
        throw EWireError("task dialog host: a notification outside a run");
    TWireReader reader(Frame.Payload);
    const auto window = TWindowHandle(reader.U64());
    const std::uint32_t notification = reader.U32();
    const auto wParam = quintptr(reader.U64());
    auto lParam = qintptr(reader.U64());
    // Declared outside the block below because lParam points into its buffer, which has to live
    // until the callback has returned.
    std::u16string text;
    if (reader.U32()) {
        text = reader.Text();
        lParam = reinterpret_cast<qintptr>(text.c_str());
    }
    // A copy, not a reference: the callback may start a nested run, whose push_back can move the
    // elements of FRuns.
    const TActiveRun run = FRuns.back();
    std::int32_t answer;
    try {
        answer = run.Callback(window, notification, wParam, lParam, run.Data);
    } catch (...) {
        // The dialog waits for an answer that will not come: end the host program with it.
        FProcess.kill();
        FProcess.waitForFinished(10000);
        FRuns.clear();
        throw;
    }
    // Requests the callback made have received their own replies by now, so the answer follows
    // them on the wire.
    Write(TWireWriter().I32(answer).Frame(TWireKind::Answer));
}

std::uint64_t TWineDialogHost::Request(const TWireWriter &Payload, TWireKind Kind)
{
    Write(Payload.Frame(Kind));
    const TWireFrame reply = AwaitFrame(TWireKind::Result);
    TWireReader reader(reply.Payload);
    return reader.U64();
}

quintptr TWineDialogHost::LoadModule(const QString &Name)
{
    return quintptr(Request(TWireWriter().Text(wide(Name)), TWireKind::LoadModule));
}

quintptr TWineDialogHost::FindEntryPoint(quintptr Module, const QString &Name)
{
    return quintptr(Request(TWireWriter().U64(Module).Text(wide(Name)), TWireKind::FindEntryPoint));
}

std::int32_t TWineDialogHost::RunTaskDialog(quintptr EntryPoint, const TTaskDialogConfig &Config,
                                            const TNativeRunStorage &Storage, std::int32_t *Button,
                                            std::int32_t *RadioButton, std::int32_t *VerificationChecked)
{
    // The record's callback and data are resolved through Storage and stay on this side;
    // HandleNotify uses them for each notification. Without a callback nothing is sent and the
    // three results stay untouched.
    const TActiveRun run{Storage.Callback(Config.pfCallback), Storage.CallbackData(Config.lpCallbackData)};
    if (!run.Callback)
        return std::int32_t(0x80070057u); // E_INVALIDARG, as the system answers a record without callback here
    TWireWriter payload;
    payload.U64(EntryPoint);
    WriteRunContent(payload, ResolveRunContent(Config, Storage));
    Write(payload.Frame(TWireKind::Run));

    // Write dispatches no notifications, so pushing here, before the first read, is early enough
    // for the run's first one. Nested runs stack up, and the innermost gets the notifications.
    FRuns.push_back(run);
    const TWireFrame done = AwaitFrame(TWireKind::Done);
    FRuns.pop_back();
    TWireReader reader(done.Payload);
    // The reads follow the order of the fields on the wire: status, button, radio button,
    // verification. Swapping two of them would mix up the results without an error.
    const std::int32_t status = reader.I32();
    *Button = reader.I32();
    *RadioButton = reader.I32();
    *VerificationChecked = reader.I32();
    return status;
}

qintptr TWineDialogHost::SendDialogMessage(TWindowHandle Window, std::uint32_t Message, quintptr WParam, qintptr LParam)
{
    TWireWriter payload;
    payload.U64(Window).U32(Message).U64(WParam).U64(std::uint64_t(LParam));
    // A pointer means nothing in the other process, so the null-terminated text itself travels
    // after a flag of 1. A null LParam, or a message without text, sends the flag 0 alone.
    if (MessageCarriesText(Message) && LParam)
        payload.U32(1).Text(std::u16string(reinterpret_cast<const char16_t *>(LParam)));
    else
        payload.U32(0);
    return qintptr(Request(payload, TWireKind::SendDialogMessage));
}

QList<TWineWindow> TWineDialogHost::WindowTexts(TWindowHandle Window)
{
    Write(TWireWriter().U64(Window).Frame(TWireKind::WindowTexts));
    // The reply is a list rather than a single number, so this cannot go through Request. A count
    // of 0 gives an empty list.
    const TWireFrame reply = AwaitFrame(TWireKind::TextList);
    TWireReader reader(reply.Payload);
    QList<TWineWindow> texts;
    for (std::uint32_t count = reader.U32(); count > 0; --count) {
        TWineWindow window;
        window.Window = TWindowHandle(reader.U64());
        window.ClassName = fromWide(reader.Text());
        window.Text = fromWide(reader.Text());
        texts.append(window);
    }
    return texts;
}

int TWineDialogHost::OsMajorVersion() { return int(Request(TWireWriter(), TWireKind::OsMajorVersion)); }

bool TWineDialogHost::HasModuleExport(const QString &Module, const QString &Export, bool Load)
{
    return Request(TWireWriter().Text(wide(Module)).Text(wide(Export)).U32(Load ? 1 : 0), TWireKind::HasModuleExport)
           != 0;
}

std::optional<std::uint32_t> TWineDialogHost::FileVersionMS(const QString &FileName)
{
    const std::uint64_t value = Request(TWireWriter().Text(wide(FileName)), TWireKind::FileVersion);
    // All 64 bits set stands for "no version". A version fits in the low 32 bits, so 0x000A0000
    // comes back unchanged and even 0xFFFFFFFF stays distinct from the marker.
    return value == ~std::uint64_t(0) ? std::nullopt : std::optional<std::uint32_t>(std::uint32_t(value));
}

} // namespace Qor
