/*
 * Turns a 64-bit seed into a random task dialog configuration, shows that dialog and returns the
 * faults found as lines of text. Generate draws a Config from a Random stream. Exercise applies
 * its font, palette and direction through Look, fills a dialog with Configure, shows it and runs
 * the checks after each step. It then changes the texts on the shown form and compares each result
 * with a newly built one. Generate leaves its Scope in a file-level variable that the drawing
 * helpers read, and Look changes application-wide settings until it is destroyed.
 */
#include "tests/support/dialogsweep.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

using namespace Qor;

namespace dialogsweep {

// SplitMix64: the state moves by a fixed odd step and the output is a scrambled copy of it, so a
// seed of zero works like any other. The arithmetic relies on unsigned 64-bit wraparound.
std::uint64_t Random::Next()
{
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// --- texts

const char *const Words[] = {"update", "file",   "the",   "settings", "network", "changes", "window",
                             "a",      "backup", "drive", "now",      "later",   "program", "install"};

QString words(Random &R, int Count)
{
    QStringList out;
    for (int i = 0; i < Count; ++i)
        out << QString::fromLatin1(R.Pick(Words));
    QString s = out.join(QLatin1Char(' '));
    // A Count of 0 gives an empty string, which has no first character to raise. Generate can ask
    // for that when it draws InputText.
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

enum class TextKind { Empty, Short, Long, Markup, RightToLeft, Lines, Word };

// Set by Generate for the configuration it makes.
Scope scope = Scope::Everything;

TextKind pickKind(Random &R, bool MayBeEmpty)
{
    // Short stands twice, so it has two chances in eight. Where an empty text is not allowed,
    // Empty turns into Short as well, which makes it three in eight.
    const TextKind kinds[] = {TextKind::Empty,  TextKind::Short,       TextKind::Short, TextKind::Long,
                              TextKind::Markup, TextKind::RightToLeft, TextKind::Lines, TextKind::Word};
    TextKind k = R.Pick(kinds);
    if (k == TextKind::Empty && !MayBeEmpty)
        k = TextKind::Short;
    // A run of 40 to 99 letters W has no place to break and could force the dialog wider than the
    // screen, so several short lines take its place.
    if (k == TextKind::Word && scope == Scope::WithinTheScreen)
        k = TextKind::Lines;
    return k;
}

// A text of the kind; Markup only where the text is read as markup (Markup false: the tags are
// shown, which is fine but says nothing more).
QString text(Random &R, TextKind Kind)
{
    switch (Kind) {
    case TextKind::Empty: return {};
    case TextKind::Short: return words(R, 1 + R.Below(5));
    case TextKind::Long: return words(R, 30 + R.Below(60)) + QStringLiteral(".");
    case TextKind::Markup:
        return words(R, 2 + R.Below(4)) + QStringLiteral(" <b>") + words(R, 2) + QStringLiteral("</b> <a href=\"x\">")
               + words(R, 2) + QStringLiteral("</a>\\n<i>") + words(R, 3) + QStringLiteral("</i>");
    case TextKind::RightToLeft:
        return QStringLiteral("\u05D4\u05E2\u05D3\u05DB\u05D5\u05DF \u05DE\u05D5\u05DB\u05DF \u05DC\u05D4\u05EA"
                              "\u05E7\u05E0\u05D4 ")
               + words(R, 2);
    case TextKind::Lines: {
        QStringList lines;
        const int count = 2 + R.Below(6);
        for (int i = 0; i < count; ++i)
            lines << words(R, 1 + R.Below(6));
        // The separator is a backslash followed by the letter n, two characters and not a line
        // feed. The Markup text and the command link captions use the same form.
        return lines.join(QStringLiteral("\\n"));
    }
    case TextKind::Word: return QString(40 + R.Below(60), QLatin1Char('W'));
    }
    return {};
}

// A button caption: short, long, with an accelerator, or (command links) a heading with
// description lines.
QString caption(Random &R, bool CommandLink)
{
    int kind = R.Below(6);
    // The long caption of 6 to 15 words is kept for command links within the screen; other buttons
    // get a single word instead.
    if (kind == 2 && scope == Scope::WithinTheScreen && !CommandLink)
        kind = 0;
    switch (kind) {
    case 0: return words(R, 1);
    case 1: return QStringLiteral("&") + words(R, 1 + R.Below(2));
    case 2: return words(R, 6 + R.Below(10));
    case 3:
        // For plain buttons the double ampersand is Qt's way to write a literal one, so this
        // caption has no accelerator.
        return CommandLink ? words(R, 2) + QStringLiteral("\\n") + words(R, 4 + R.Below(12))
                           : words(R, 1) + QStringLiteral(" && ") + words(R, 1);
    case 4:
        return CommandLink ? QStringLiteral("&") + words(R, 3) + QStringLiteral("\\n") + words(R, 3)
                                 + QStringLiteral("\\n") + words(R, 5)
                           : words(R, 2);
    // The right-to-left text opens with 19 fixed characters, so a cut at 12 to 21 keeps at most
    // two characters of the words that follow them.
    default: return text(R, TextKind::RightToLeft).left(12 + R.Below(10));
    }
}

QStringList captions(Random &R, int Count, bool CommandLinks)
{
    QStringList out;
    for (int i = 0; i < Count; ++i)
        out << caption(R, CommandLinks);
    return out;
}

// 0, 1, a few or many.
int count(Random &R, int Many)
{
    // Two cases in five give 0, one gives 1 and one gives 2 to 4. The last gives 5 to Many + 4, so
    // 5 to 16 for the radio buttons, or 2 to 3 within the screen.
    switch (R.Below(5)) {
    case 0:
    case 1: return 0;
    case 2: return 1;
    case 3: return 2 + R.Below(3);
    default: return scope == Scope::WithinTheScreen ? 2 + R.Below(2) : 5 + R.Below(Many);
    }
}

QString paletteName(PaletteKind K)
{
    switch (K) {
    case PaletteKind::Light: return QStringLiteral("light");
    case PaletteKind::Dark: return QStringLiteral("dark");
    case PaletteKind::Black: return QStringLiteral("black");
    }
    return {};
}

QString quoted(const QString &S)
{
    // The cut comes before the escaping, so 60 counts characters of S itself. A longer text is
    // followed by its full length, such as (75).
    QString shown = S.left(60);
    shown.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + shown
           + (S.size() > 60 ? QStringLiteral("...\"(%1)").arg(S.size()) : QStringLiteral("\""));
}

} // namespace

QString Config::Describe() const
{
    QStringList l;
    l << QStringLiteral("seed %1").arg(Seed);
    // The sets are printed in hexadecimal and the enumerations as numbers. Without a custom icon
    // %4 still receives an empty string, so that the later values meet their own markers.
    l << QStringLiteral("flags 0x%1 common 0x%2 icon %3%4 footerIcon %5 input %6 default %7")
             .arg(Flags.bits(), 0, 16)
             .arg(CommonButtons.bits(), 0, 16)
             .arg(int(Icon))
             .arg(CustomIcon ? QStringLiteral("+custom") : QString())
             .arg(int(FooterIcon))
             .arg(int(InputType))
             .arg(DefaultButton);
    l << QStringLiteral("font %1pt palette %2 %3 screen %4x%5")
             .arg(FontPoints)
             .arg(paletteName(Palette))
             .arg(Direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"))
             .arg(Screen.width())
             .arg(Screen.height());
    l << QStringLiteral("custom buttons %1: %2").arg(CustomButtons.size()).arg(quoted(CustomButtons.join(u'|')));
    l << QStringLiteral("radios %1: %2").arg(RadioCaptions.size()).arg(quoted(RadioCaptions.join(u'|')));
    const std::pair<const char *, const QString *> texts[] = {{"title", &Title},
                                                              {"instruction", &Instruction},
                                                              {"content", &Content},
                                                              {"expanded", &ExpandedText},
                                                              {"footer", &Footer},
                                                              {"verification", &VerificationText},
                                                              {"live instruction", &LiveInstruction},
                                                              {"live content", &LiveContent},
                                                              {"live expanded", &LiveExpandedText},
                                                              {"live footer", &LiveFooter}};
    for (const auto &[name, value] : texts)
        l << QStringLiteral("%1 %2").arg(QString::fromLatin1(name), quoted(*value));
    return l.join(QStringLiteral("\n  "));
}

Config Generate(std::uint64_t Seed, Scope S)
{
    // Must be set before the first draw, because pickKind, caption and count read it. The draws
    // share the one stream R, so adding, removing or moving one changes what a given seed produces
    // from there on.
    scope = S;
    Random R(Seed);
    Config c;
    c.Seed = Seed;
    const bool within = S == Scope::WithinTheScreen;
    // Every flag; the progress bar and the timer less often, as they change little of the layout.
    for (int bit = 0; bit <= int(dfAllowCancel); ++bit)
        if (R.Chance(bit == int(dfCommandLinks) ? 40 : 25))
            c.Flags.include(TDialogFlag(bit));
    int commonButtons = 0;
    // Within the screen at most three common buttons are kept. The chance is drawn before the
    // limit is tested, so this loop advances the stream equally in both scopes.
    for (int b = cbOK; b <= cbClose; ++b)
        if (R.Chance(30) && !(within && commonButtons == 3)) {
            c.CommonButtons.include(TCommonButton(b));
            ++commonButtons;
        }
    // Decides both the form of the custom captions and the bound on their number, so the flags
    // have to be drawn first.
    const bool links = c.Flags.contains(dfCommandLinks);
    c.CustomButtons = captions(R, count(R, links ? 12 : 10), links);
    if (within && !links)
        c.CustomButtons = c.CustomButtons.mid(0, 2);
    c.RadioCaptions = captions(R, count(R, 12), false);
    c.Icon = TTaskDialogIcon(R.Below(MainIconCount));
    c.CustomIcon = R.Chance(15);
    c.FooterIcon = TTaskDialogFooterIcon(R.Below(FooterIconCount));
    c.InputType = TInputType(R.Below(7));
    // Picked without regard to the buttons drawn above, so the number need not belong to a button
    // that is present.
    const int defaults[] = {-1, 0, 1, 2, 6, 7, 100, 101};
    c.DefaultButton = R.Pick(defaults);

    // The condition is the whole of Chance(80) || within, so within the screen the title is always
    // short.
    c.Title = text(R, R.Chance(80) || within ? TextKind::Short : pickKind(R, true));
    // Within the screen a long text is left to the content, the expanded text and the footer; the
    // instruction becomes short instead.
    const auto instructionKind = [&] {
        const TextKind k = pickKind(R, true);
        return within && k == TextKind::Long ? TextKind::Short : k;
    };
    c.Instruction = text(R, instructionKind());
    c.Content = text(R, pickKind(R, true));
    // Never empty once chosen, so an empty ExpandedText or Footer means that the dialog has none.
    // The live values below rely on this.
    c.ExpandedText = R.Chance(40) ? text(R, pickKind(R, false)) : QString();
    c.Footer = R.Chance(40) ? text(R, pickKind(R, false)) : QString();
    c.VerificationText =
        R.Chance(40) ? text(R, R.Chance(70) || within ? TextKind::Short : pickKind(R, false)) : QString();
    c.InputText = words(R, R.Below(4));
    c.LiveInstruction = text(R, instructionKind());
    c.LiveContent = text(R, pickKind(R, true));
    // A live value is drawn only where the first one was, so the live steps change the expanded
    // text and the footer but never add or remove them. The instruction and the content may go
    // from empty to filled or back.
    c.LiveExpandedText = c.ExpandedText.isEmpty() ? QString() : text(R, pickKind(R, false));
    c.LiveFooter = c.Footer.isEmpty() ? QString() : text(R, pickKind(R, false));

    c.FontPoints = 7 + R.Below(10);
    // Light stands twice: it has two chances in four, dark and black one each.
    const PaletteKind palettes[] = {PaletteKind::Light, PaletteKind::Light, PaletteKind::Dark, PaletteKind::Black};
    c.Palette = R.Pick(palettes);
    c.Direction = R.Chance(25) ? Qt::RightToLeft : Qt::LeftToRight;
    const QSize screens[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {2560, 1440}};
    c.Screen = R.Pick(screens);
    return c;
}

QPalette PaletteOf(PaletteKind Kind)
{
    // Asked of the style and not of the application, whose palette a Look replaces.
    if (Kind == PaletteKind::Light)
        return QApplication::style()->standardPalette();
    const bool black = Kind == PaletteKind::Black;
    const QColor window = black ? QColor(0x20, 0x20, 0x20) : QColor(53, 53, 53);
    const QColor base = black ? QColor(0x1E, 0x1E, 0x1E) : QColor(35, 35, 35);
    const QColor text(230, 230, 230);
    const QColor button = black ? QColor(0x3C, 0x3C, 0x3C) : window;
    // The arguments are window text, button, light, dark, mid, text, bright text, base and window,
    // in that order. The three shades derive from the button colour: for black, 60 gives about 90,
    // 30 and 40.
    QPalette p(text, button, button.lighter(150), button.darker(200), button.darker(150), text, Qt::white, base,
               window);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

void Configure(const Config &C, TCustomQorTaskDialog &D, QWidget *CustomInput)
{
    D.SetForceEmulation(true);
    D.SetDialogFlags(C.Flags);
    D.SetCommonButtons(C.CommonButtons);
    D.SetCustomButtons(C.CustomButtons);
    D.SetRadioCaptions(C.RadioCaptions);
    D.SetIcon(C.Icon);
    if (C.CustomIcon) {
        QPixmap picture(32, 32);
        picture.fill(QColor(200, 40, 40));
        D.SetCustomIcon(QIcon(picture));
    }
    D.SetFooterIcon(C.FooterIcon);
    D.SetInputType(C.InputType);
    D.SetInputText(C.InputText);
    // The preset text is also the last item, so it is among the choices even when it is empty.
    D.SetInputItems({QStringLiteral("one"), QStringLiteral("two"), C.InputText});
    // For the other input types CustomInput is not touched, so it may then be null.
    if (C.InputType == itCustom)
        D.SetInputControl(CustomInput);
    D.SetDefaultButton(C.DefaultButton);
    D.SetTitle(C.Title);
    D.SetInstruction(C.Instruction);
    D.SetContent(C.Content);
    D.SetExpandedText(C.ExpandedText);
    D.SetFooter(C.Footer);
    D.SetVerificationText(C.VerificationText);
}

// --- look

Look::Look(const Config &C)
    : FFont(QApplication::font())
    , FMessageFont(QApplication::font("QMessageBox"))
    , FPalette(QApplication::palette())
    , FDirection(QGuiApplication::layoutDirection())
{
    // The old settings were saved in the initializer list, before anything here changes them. The
    // copy keeps the family and style of the application font; only the size differs.
    QFont font = FFont;
    font.setPointSize(C.FontPoints);
    // A call without a class name overrides the fonts set for single classes, so the one for
    // QMessageBox has to come second. The destructor keeps the same order.
    QApplication::setFont(font);
    QApplication::setFont(font, "QMessageBox");
    QApplication::setPalette(PaletteOf(C.Palette));
    QGuiApplication::setLayoutDirection(C.Direction);
}

// Looks that overlap must end in the reverse order of their creation, or one would put back the
// settings of another.
Look::~Look()
{
    QApplication::setFont(FFont);
    QApplication::setFont(FMessageFont, "QMessageBox");
    QApplication::setPalette(FPalette);
    QGuiApplication::setLayoutDirection(FDirection);
}

namespace {

// A shown form for one component, as a run shows it.
std::unique_ptr<TQorMessageForm> showForm(TCustomQorTaskDialog &D)
{
    // The caller owns the form and has to test it for null.
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&D));
    if (!form)
        return form;
    form->ApplyFaceColors();
    // The results of both waits are dropped, so the checks also run on a form that was not exposed
    // in time.
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    (void)WaitForPlacement(*form);
    return form;
}

// Indicators are measured on the picture only where there are any.
QImage grabIfNeeded(TQorMessageForm &Form)
{
    // A null image then goes to CheckAll, which saves drawing the form at every step.
    if (Form.RadioButtonList.isEmpty() && !Form.VerificationCheckBox)
        return {};
    QImage image = Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return image;
}

// An empty Found adds nothing, so Exercise returns an empty list when no step found a fault.
void collect(QStringList &Faults, const QString &Step, const QStringList &Found)
{
    for (const QString &f : Found)
        Faults << Step + QStringLiteral(": ") + f;
}

// Pairs a setter of the dialog with the Config field that holds its live value, so that one loop
// can serve the four texts.
struct LiveText {
    const char *Name;
    void (TCustomQorTaskDialog::*Set)(const QString &);
    QString Config::*Value;
};

const LiveText LiveTexts[] = {
    {"instruction", &TCustomQorTaskDialog::SetInstruction, &Config::LiveInstruction},
    {"content", &TCustomQorTaskDialog::SetContent, &Config::LiveContent},
    {"expanded text", &TCustomQorTaskDialog::SetExpandedText, &Config::LiveExpandedText},
    {"footer", &TCustomQorTaskDialog::SetFooter, &Config::LiveFooter},
};

} // namespace

QStringList Exercise(const Config &C)
{
    QStringList faults;
    // Locals are destroyed in reverse order: the form, the dialog, the input widget and last the
    // Look, so the old settings return only after the form is gone.
    Look look(C);
    QSpinBox customInput;
    TCustomQorTaskDialog d;
    Configure(C, d, &customInput);
    std::unique_ptr<TQorMessageForm> form = showForm(d);
    if (!form)
        return {QStringLiteral("no form was made")};
    // Takes a new picture at each call, because the form changes between the steps.
    const auto check = [&](const QString &Step) { collect(faults, Step, CheckAll(*form, grabIfNeeded(*form))); };
    check(QStringLiteral("built"));
    collect(faults, QStringLiteral("tabbed round"), CheckFocusMarks(*form));

    if (form->ExpandButton && form->ExpandButton->isVisible()) {
        // Two clicks bring the form back to the state it was built in. Each step is named by what
        // Expanded says after the click, so a form built collapsed reports "expanded" and then
        // "collapsed".
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(form->ExpandButton, Qt::LeftButton, {}, form->ExpandButton->rect().center());
            check(form->Expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
        }
    }
    // A stream of its own, still fixed by the seed but not repeating the numbers that Generate
    // drew from it.
    Random r(C.Seed ^ 0x5EEDull);
    if (!form->RadioButtonList.isEmpty()) {
        QWidget *radio = form->RadioButtonList.at(r.Below(int(form->RadioButtonList.size())));
        if (radio->isVisible())
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        check(QStringLiteral("radio clicked"));
    }

    // Each text changed while shown, then compared with a dialog built with the texts it has now.
    Config now = C;
    for (const LiveText &t : LiveTexts) {
        const QString value = C.*t.Value;
        (d.*t.Set)(value);
        form->RefreshTexts();
        const QString step = QStringLiteral("live %1").arg(QString::fromLatin1(t.Name));
        check(step);
        // The setter tells which field of now to update. The last branch takes whatever is left as
        // the footer, so a new row in LiveTexts needs a branch here too.
        if (t.Set == &TCustomQorTaskDialog::SetInstruction)
            now.Instruction = value;
        else if (t.Set == &TCustomQorTaskDialog::SetContent)
            now.Content = value;
        else if (t.Set == &TCustomQorTaskDialog::SetExpandedText)
            now.ExpandedText = value;
        else
            now.Footer = value;
        // A second widget, because one widget cannot sit in two forms at once and the first form
        // is still open.
        QSpinBox freshInput;
        TCustomQorTaskDialog fresh;
        Configure(now, fresh, &freshInput);
        // The fresh dialog must open in the state the shown form is in now, or the snapshots would
        // differ by the expanded part alone. This replaces the flags that Configure has just set.
        TDialogFlags flags = now.Flags;
        if (form->Expanded)
            flags.include(dfExpandedByDefault);
        else
            flags.exclude(dfExpandedByDefault);
        fresh.SetDialogFlags(flags);
        std::unique_ptr<TQorMessageForm> freshForm = showForm(fresh);
        collect(faults, step + QStringLiteral(" differs from a fresh build"),
                Differences(TakeSnapshot(*form), TakeSnapshot(*freshForm)));
    }
    return faults;
}

} // namespace dialogsweep
