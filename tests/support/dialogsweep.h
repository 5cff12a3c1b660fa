#pragma once

// Generated dialog configurations and the invariants every dialog form keeps, whatever it shows:
// shared by the seeded sweep tests and the dialog form fuzzer.
//
// A configuration is everything a caller and the desktop decide: the component's settings and
// texts, and the font, palette, reading direction and screen the dialog is shown with. The same
// seed always gives the same configuration.

#include "taskdialog/qortaskdialog.h"

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TQorMessageForm;

namespace dialogsweep {

// A small, fully specified generator (splitmix64): the same numbers on every platform and library.
class Random {
public:
    explicit Random(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next();
    // 0 .. Count - 1.
    int Below(int Count) { return Count <= 1 ? 0 : int(Next() % std::uint64_t(Count)); }
    bool Chance(int Percent) { return Below(100) < Percent; }
    template <typename T, std::size_t N>
    const T &Pick(const T (&Items)[N])
    {
        return Items[Below(int(N))];
    }

private:
    std::uint64_t FState;
};

enum class PaletteKind { Light, Dark, Black };

struct Config {
    std::uint64_t Seed = 0;
    Qor::TDialogFlags Flags;
    Qor::TCommonButtons CommonButtons;
    QStringList CustomButtons; // command links under dfCommandLinks
    QStringList RadioCaptions;
    Qor::TTaskDialogIcon Icon = Qor::tiInformation;
    bool CustomIcon = false;
    Qor::TTaskDialogFooterIcon FooterIcon = Qor::tfiBlank;
    Qor::TInputType InputType = Qor::itNone;
    int DefaultButton = 0;
    QString Title, Instruction, Content, ExpandedText, Footer, VerificationText, InputText;
    // The texts a live update puts in, in the order it puts them.
    QString LiveInstruction, LiveContent, LiveExpandedText, LiveFooter;
    int FontPoints = 9;
    PaletteKind Palette = PaletteKind::Light;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
    QSize Screen{1280, 1024};

    // Every setting on one line each, to reproduce a failure.
    QString Describe() const;
};

// What a generated configuration may hold.
enum class Scope {
    Everything,
    // Leaves out what the form cannot show whole yet: dialogs taller than a small screen (more
    // than three radio buttons or command links, long instructions: the body would have to
    // scroll), push-button rows wider than the client (more than three common or two custom
    // buttons: they would have to wrap), and words so long that the client takes the screen's
    // whole width (the frame is then placed partly off the screen).
    WithinTheScreen,
};

// The configuration of Seed. Texts are short enough that a dialog builds in a few milliseconds;
// some are long, many lines, markup or right to left.
Config Generate(std::uint64_t Seed, Scope S = Scope::Everything);

// The palettes of PaletteKind: light (the style's own), a mid-dark one, and a near-black one.
QPalette PaletteOf(PaletteKind Kind);

// Puts the configuration into a component (CustomInput: the caller's control for itCustom).
void Configure(const Config &C, TCustomQorTaskDialog &D, QWidget *CustomInput);

// The application look of a configuration (font, palette, direction), restored when it ends. The
// screen is the platform's: a sweep runs the configurations of the screen it has.
class Look {
public:
    explicit Look(const Config &C);
    ~Look();
    Look(const Look &) = delete;
    Look &operator=(const Look &) = delete;

private:
    QFont FFont;
    QFont FMessageFont;
    QPalette FPalette;
    Qt::LayoutDirection FDirection;
};

// --- invariants. Each returns what it found wrong, one line per fault, empty when none.

// Controls overlap neither each other, nor a painted text, nor the band's edge or the footer
// line; every control lies inside the client, the frame inside the available screen, and every
// button can be clicked at its centre.
QStringList CheckGeometry(TQorMessageForm &Form);
// Every caption fits its control (or is deliberately elided, its full text then in the tooltip
// and the accessible name).
QStringList CheckCaptions(TQorMessageForm &Form);
// CheckGeometry and CheckCaptions without the frame's place on the screen (which the window
// system has the last word on): what the form itself lays out.
QStringList CheckClient(TQorMessageForm &Form);
// The dialog's text colours keep 4.5:1 against their backgrounds; on the grabbed picture
// (Grab: the form's client, in device pixels) every radio button and check box indicator keeps
// 3:1 against what is behind it, and the verification box leaves no patch on the band.
QStringList CheckColors(TQorMessageForm &Form, const QImage &Grab);
// Walks the form's tab chain with the Tab key, once round: every control that takes the focus
// shows a mark of it, and the mark keeps 3:1 against what is behind it (the same pixels while the
// control has no focus).
QStringList CheckFocusMarks(TQorMessageForm &Form);
// The checked radio button is the one the component reports chosen.
QStringList CheckRadioChoice(TQorMessageForm &Form);
// Waits (half a second at most) until the window system has framed the shown Form and the form
// has placed its frame; true when the frame then lies in the available screen.
bool WaitForPlacement(TQorMessageForm &Form);
// All of the above (the picture only when Grab is not null).
QStringList CheckAll(TQorMessageForm &Form, const QImage &Grab);

// Positions and sizes of the form's client and controls by name, and the face's measures: two
// forms with the same settings and state have equal snapshots.
struct Snapshot {
    QStringList Lines;
};
Snapshot TakeSnapshot(TQorMessageForm &Form);
// Lines of A and B that differ, as "live: ... / fresh: ...".
QStringList Differences(const Snapshot &Live, const Snapshot &Fresh);

// The whole life of one configuration: built and shown on the Qt canvas, expanded and collapsed
// by clicks, a radio button chosen by a click, then each text updated while shown; the
// invariants are checked after every step and each live update is compared with a fresh build.
// Returns the faults, each prefixed with the step it was found in.
QStringList Exercise(const Config &C);

} // namespace dialogsweep
