// A Windows program that shows the system's real task dialog for a component in another process.
// Requests come in on standard input and answers go out on standard output, framed as in
// nativehostwire.h. While a dialog runs, each notification goes out and the program serves
// requests (messages to the dialog, window texts, look-ups, nested runs) until the answer to that
// notification comes back.

#include "taskdialog/native/nativehostwire.h"
#include "taskdialog/native/win32/win32taskdialog.h"

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Qor;

namespace {

// Moves whole frames over the process's standard handles. It calls ReadFile and WriteFile
// directly, so no C stream buffers the bytes or translates line ends in binary data.
class TChannel {
public:
    TChannel() : FIn(GetStdHandle(STD_INPUT_HANDLE)), FOut(GetStdHandle(STD_OUTPUT_HANDLE)) {}

    // The next frame; false when the input has ended.
    bool Read(TWireFrame &Frame)
    {
        std::uint8_t head[WireHeadSize];
        if (!ReadExact(head, sizeof head))
            return false;
        // The head has a fixed size and tells how many payload bytes follow, so it must be
        // complete before the payload can be sized.
        const auto [kind, length] = DecodeWireHead(head);
        Frame.Kind = kind;
        Frame.Payload.resize(length);
        // A frame without payload is complete after its head; asking for more would block until
        // the next frame. Input that ends inside a frame gives false, just like input that ends
        // between frames.
        return length == 0 || ReadExact(Frame.Payload.data(), length);
    }

    // Sends a finished frame, repeating WriteFile until every byte is out, since one call may take
    // only part. A failed or empty write ends the process with code 3, because without output no
    // request can be answered.
    void Write(const std::vector<std::uint8_t> &Frame)
    {
        std::size_t done = 0;
        while (done < Frame.size()) {
            DWORD written = 0;
            if (!WriteFile(FOut, Frame.data() + done, DWORD(Frame.size() - done), &written, nullptr) || written == 0)
                ExitProcess(3);
            done += written;
        }
    }

private:
    // A pipe may deliver fewer bytes than asked: for 8 bytes it may give 3, and the loop then asks
    // for the other 5. A read of zero bytes means the input has ended. After false the buffer may
    // be partly filled.
    bool ReadExact(std::uint8_t *Data, std::size_t Size)
    {
        while (Size > 0) {
            DWORD read = 0;
            if (!ReadFile(FIn, Data, DWORD(Size), &read, nullptr) || read == 0)
                return false;
            Data += read;
            Size -= read;
        }
        return true;
    }

    // The standard handles belong to the process, so the channel does not close them.
    HANDLE FIn;
    HANDLE FOut;
};

// Both types hold 16-bit units on Windows, so copying unit by unit keeps surrogate pairs intact.
std::wstring wide(const std::u16string &Text) { return std::wstring(Text.begin(), Text.end()); }

std::u16string utf16(const wchar_t *Text) { return std::u16string(Text, Text + wcslen(Text)); }

struct TWindowText {
    HWND Window;
    std::u16string ClassName;
    std::u16string Text;
};

void collectTexts(HWND Window, std::vector<TWindowText> &Into)
{
    wchar_t className[256] = {};
    GetClassNameW(Window, className, 256);
    // The reported length leaves out the terminator, hence the extra unit. It may also exceed the
    // real length, so the string is cut to what was copied: "OK" gets a buffer of 3 and ends with
    // 2.
    std::wstring text(std::size_t(GetWindowTextLengthW(Window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(Window, text.data(), int(text.size()))));
    Into.push_back({Window, utf16(className), std::u16string(text.begin(), text.end())});
}

// Every heap of the process, the C runtime's included, passes the system's own check.
bool HeapsAreWhole()
{
    if (_heapchk() != _HEAPOK)
        return false;
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    // With a null block pointer HeapValidate checks the whole heap instead of a single block.
    for (DWORD i = 0; i < count && i < 64; ++i)
        if (!HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

// Into carries the address of the vector in WindowTexts, which stays valid because
// EnumChildWindows returns only after the last call. TRUE keeps the enumeration going.
BOOL CALLBACK collectChild(HWND Window, LPARAM Into)
{
    collectTexts(Window, *reinterpret_cast<std::vector<TWindowText> *>(Into));
    return TRUE;
}

// Serves requests and is also the callback of the dialogs it runs. The calls nest on one stack:
// ServeRequest runs a dialog, the dialog calls Notify, and Notify serves further requests, which
// may run another dialog. An answer frame goes to the innermost waiting Notify, so answers must
// arrive in the reverse order of the open notifications.
class THost : public TWin32DialogCallback {
public:
    // Serves requests until the input ends.
    int Serve()
    {
        TWireFrame frame;
        while (FChannel.Read(frame))
            ServeRequest(frame);
        return 0;
    }

    HRESULT Notify(HWND Window, UINT Notification, WPARAM WParam, LPARAM LParam) override
    {
        TWireWriter writer;
        // Handles and parameters travel as 64-bit values, so the frame layout does not depend on
        // the bitness of this program.
        writer.U64(std::uint64_t(std::uintptr_t(Window))).U32(Notification).U64(WParam).U64(std::uint64_t(LParam));
        // For a clicked link LParam points to a string in this process, which the other side
        // cannot read, so the text itself is added. The number before it tells whether a text
        // follows.
        if (Notification == TDN_HYPERLINK_CLICKED && LParam)
            writer.U32(1).Text(utf16(reinterpret_cast<const wchar_t *>(LParam)));
        else
            writer.U32(0);
        FChannel.Write(writer.Frame(TWireKind::Notify));

        // Each waiting level reads into its own frame, so a nested request leaves the frame of the
        // outer one untouched.
        TWireFrame frame;
        while (FChannel.Read(frame)) {
            if (frame.Kind == TWireKind::Answer) {
                TWireReader reader(frame.Payload);
                // The answer becomes the callback's result for the dialog; S_FALSE for a button
                // click, for example, keeps it open.
                return HRESULT(reader.I32());
            }
            ServeRequest(frame);
        }
        // The component is gone: nothing will answer any more.
        ExitProcess(0);
    }

private:
    void Reply(std::uint64_t Value) { FChannel.Write(TWireWriter().U64(Value).Frame(TWireKind::Result)); }
    void Fail(const std::u16string &Message) { FChannel.Write(TWireWriter().Text(Message).Frame(TWireKind::Failure)); }

    // Closes each request with one frame: Result, Failure, Done or TextList. A payload that cannot
    // be decoded is reported as Failure and the loop goes on. An Answer that arrives while no
    // Notify is waiting ends up in the default case.
    void ServeRequest(const TWireFrame &Frame)
    {
        try {
            TWireReader reader(Frame.Payload);
            switch (Frame.Kind) {
            case TWireKind::LoadModule: Reply(std::uintptr_t(LoadLibraryW(wide(reader.Text()).c_str()))); return;
            case TWireKind::FindEntryPoint: {
                // Module handles and entry points cross the wire as plain numbers. They mean
                // something only in this process, and the other side hands them back in later
                // requests.
                const auto module = reinterpret_cast<HMODULE>(std::uintptr_t(reader.U64()));
                const std::u16string name = reader.Text();
                Reply(std::uintptr_t(
                    reinterpret_cast<void *>(GetProcAddress(module, std::string(name.begin(), name.end()).c_str()))));
                return;
            }
            case TWireKind::Run: Run(reader); return;
            case TWireKind::SendDialogMessage: SendToWindow(reader); return;
            case TWireKind::WindowTexts: WindowTexts(reinterpret_cast<HWND>(std::uintptr_t(reader.U64()))); return;
            case TWireKind::OsMajorVersion: Reply(std::uint64_t(Win32OsMajorVersion())); return;
            case TWireKind::HasModuleExport: {
                // Each field is read in its own statement because the order in which function
                // arguments are evaluated is not fixed, while the reader must take the fields in
                // wire order.
                const std::u16string module = reader.Text();
                const std::u16string exportName = reader.Text();
                const bool load = reader.U32() != 0;
                Reply(Win32HasModuleExport(wide(module).c_str(),
                                           std::string(exportName.begin(), exportName.end()).c_str(), load));
                return;
            }
            case TWireKind::FileVersion: {
                const std::optional<std::uint32_t> version = Win32FileVersionMS(wide(reader.Text()).c_str());
                // A version fits in 32 bits, so the value with all 64 bits set cannot be mistaken
                // for one and stands for "no version".
                Reply(version ? std::uint64_t(*version) : ~std::uint64_t(0));
                return;
            }
            default: Fail(u"unexpected request"); return;
            }
        } catch (const EWireError &error) {
            const std::string message = error.what();
            Fail(std::u16string(message.begin(), message.end()));
        }
    }

    void Run(TWireReader &Reader)
    {
        const auto entryPoint = reinterpret_cast<TTaskDialogIndirectProc>(std::uintptr_t(Reader.U64()));
        const TNativeRunContent content = ReadRunContent(Reader);
        // These values go out in the Done frame even when no dialog ran. A null entry point gives
        // E_POINTER with zeros.
        int button = 0;
        int radioButton = 0;
        BOOL verification = FALSE;
        const HRESULT status =
            entryPoint ? RunWin32TaskDialog(entryPoint, content, *this, &button, &radioButton, &verification)
                       : E_POINTER;
        // However the run ended (a handler may have freed its component on the other side), the
        // dialog left this program's heaps whole.
        if (!HeapsAreWhole()) {
            Fail(u"a heap of the host program is damaged after the run");
            return;
        }
        FChannel.Write(TWireWriter().I32(status).I32(button).I32(radioButton).I32(verification).Frame(TWireKind::Done));
    }

    void SendToWindow(TWireReader &Reader)
    {
        const auto window = reinterpret_cast<HWND>(std::uintptr_t(Reader.U64()));
        const UINT message = Reader.U32();
        const WPARAM wParam = WPARAM(Reader.U64());
        LPARAM lParam = LPARAM(Reader.U64());
        // Declared outside the block so that the string outlives the SendMessageW call, which gets
        // a pointer to it in lParam. A text in the request replaces the numeric lParam read before
        // it.
        std::wstring text;
        if (Reader.U32()) {
            text = wide(Reader.Text());
            lParam = reinterpret_cast<LPARAM>(text.c_str());
        }
        // SendMessageW returns only after the window has handled the message. If the dialog
        // notifies meanwhile, Notify runs inside this call, and its frames go out before this
        // Result.
        Reply(std::uint64_t(SendMessageW(window, message, wParam, lParam)));
    }

    void WindowTexts(HWND Window)
    {
        // The window itself comes first, then its descendants. A handle that is no longer a window
        // yields a list with count 0, so the other side still gets its reply.
        std::vector<TWindowText> texts;
        if (IsWindow(Window)) {
            collectTexts(Window, texts);
            EnumChildWindows(Window, collectChild, reinterpret_cast<LPARAM>(&texts));
        }
        TWireWriter writer;
        writer.U32(std::uint32_t(texts.size()));
        for (const TWindowText &text : texts)
            writer.U64(std::uintptr_t(text.Window)).Text(text.ClassName).Text(text.Text);
        FChannel.Write(writer.Frame(TWireKind::TextList));
    }

    // Shared by all nested levels, which is why frames must be read and written strictly in turn
    // on one thread.
    TChannel FChannel;
};

} // namespace

// The exit code is 0 once the input has ended, also when that happens while a notification waits
// for its answer.
int main()
{
    // Common controls 6 (selected by the manifest) register their classes here.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    THost host;
    return host.Serve();
}
