#pragma once

// The keyboard side of the dialog form: the accelerators of its controls, taken on Alt+character
// or on a character the focused control does not take, and the dialog's texts that Ctrl+C copies.

#include <QChar>
#include <QString>

class TQorMessageForm;
class TTaskDialogButton;

namespace Qor {

class TFormKeys {
public:
    // A view of Form's controls and texts; it keeps nothing of its own, so it is made where needed.
    explicit TFormKeys(TQorMessageForm &Form) : FForm(Form) {}
    TFormKeys(const TFormKeys &) = delete;
    TFormKeys &operator=(const TFormKeys &) = delete;

    // The character after the last single "&" of Caption ("&&" is a literal ampersand), or null.
    static QChar AcceleratorChar(const QString &Caption);

    // Whether the form takes Ch before the focused control could type it: Ch is the accelerator
    // of a command link or of the shown expand caption.
    bool TakesFirst(QChar Ch) const { return CommandLinkFor(Ch) || IsExpandAccelerator(Ch); }
    // A character offered for accelerator matching (Alt+character, or a character the focused
    // control does not take): command links, the shown expand caption, the other buttons'
    // accelerators, Escape under dfAllowCancel. Returns whether the character was taken.
    bool DialogChar(QChar Ch);

    // Form as text: caption, instruction and push-button captions between divider lines.
    static QString CopyText(const TQorMessageForm &Form);
    // Form's component's title, instruction and content, one a line (Form must have a component).
    static QString ShortCopyText(const TQorMessageForm &Form);
    // Puts Text on the clipboard; throws std::runtime_error("Cannot open clipboard") without one.
    static void CopyToClipboard(const QString &Text);

private:
    TTaskDialogButton *CommandLinkFor(QChar Ch) const;
    bool IsExpandAccelerator(QChar Ch) const;

    TQorMessageForm &FForm;
};

} // namespace Qor
