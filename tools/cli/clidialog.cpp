/*
 * Turns the settings of one run into a configured task dialog, shows it and gathers what the user
 * answered. The constructor does the configuring that needs no form; formCreated then changes the
 * built form, once the component reports it. While run() blocks in the dialog's loop, progress
 * commands, the countdown, link clicks and the close callback arrive as events. They share
 * FResult, which the countdown and collect() fill before run() adds the button id and input text.
 * Default buttons and caption matching depend on the component's modal ids, which the helpers at
 * the top derive.
 */
#include "tools/cli/clidialog.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/taskdialog.h"
#include "tools/cli/clinames.h"
#include "tools/cli/footerpicture.h"
#include "tools/cli/progressfeed.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <cstdio>

using namespace Qor;

namespace QorCli {

namespace {

// The table follows the order of TCliButton, so a new button needs its id at the same position.
// The last entry, bClose, is answered with idAbort.
int buttonId(TCliButton Button)
{
    static constexpr int ids[] = {idOK, idYes, idNo, idCancel, idRetry, idAbort};
    return ids[Button];
}

// The component's id of --default-button's value (checked by FinishSettings): 0 automatic, -1 none.
int defaultButtonId(const QString &Value)
{
    // Case and surrounding blanks do not matter: " Yes " finds the same button as "yes".
    const QString v = Value.trimmed().toLower();
    if (v.isEmpty())
        return 0;
    if (v == QLatin1String("none"))
        return -1;
    // The position in CommonButtonNames doubles as the TCliButton value: "retry" is at 4, which is
    // bRetry and gives idRetry.
    if (const qsizetype common = CommonButtonNames().indexOf(v); common >= 0)
        return buttonId(TCliButton(common));
    // Custom buttons are numbered from 1 here but their ids count from the base: "2" gives
    // CustomButtonIdBase + 1. The value must already be known to be a number, since toInt turns
    // other text into 0.
    return CustomButtonIdBase + v.toInt() - 1;
}

// A name that is not in the list, the empty one included, gives -1 from indexOf and is raised to
// 0, the position of "none".
int iconIndex(const QString &Name) { return qMax(0, int(IconNames().indexOf(Name))); }

void writeStdout(const QString &Text)
{
    const QByteArray bytes = Text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // stdout is buffered when it goes to a pipe; without the flush a reading script would get a
    // clicked link only later.
    std::fflush(stdout);
}

} // namespace

TCliDialog::TCliDialog(const TCliSettings &Settings, int InputFd, QObject *Parent)
    : QObject(Parent), FSettings(Settings), FInputFd(InputFd), FDialog(std::make_unique<TQorInputTaskDialog>())
{
    configure();
}

// Defined here, where the component's type is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TCliDialog::~TCliDialog() = default;

TQorMessageForm *TCliDialog::form() const { return FDialog->EmulatedForm(); }

// The callbacks are set before the dialog is executed, so that the form's creation is not missed.
// They capture this, which owns the component.
void TCliDialog::configure()
{
    configureTexts();
    configureButtons();
    configureFlags();
    configureInput();
    FDialog->OnDialogCreated = [this](QObject *) { formCreated(); };
    FDialog->OnDialogClose = [this](QObject *, bool &) { collect(); };
    FDialog->OnDialogLinkClick = [this](QObject *, const QString &Href) { linkClicked(Href); };
}

void TCliDialog::configureTexts()
{
    TQorInputTaskDialog &d = *FDialog;
    d.SetTitle(FSettings.title);
    d.SetInstruction(FSettings.instruction);
    d.SetContent(FSettings.content);
    d.SetExpandedText(FSettings.expandedText);
    d.SetExpandControlText(FSettings.expandLabel);
    d.SetCollapsControlText(FSettings.collapseLabel);
    d.SetFooter(FSettings.footer);
    d.SetVerificationText(FSettings.verificationText);
    // The shield is picked by its enumerator; the other names are cast from their position in
    // IconNames, which therefore has to match the component's order.
    d.SetIcon(TTaskDialogIcon(FSettings.icon == QLatin1String("shield") ? tiShield : iconIndex(FSettings.icon)));
    if (!FSettings.iconFile.isEmpty())
        d.SetCustomIcon(QIcon(QPixmap(FSettings.iconFile)));
    // An image file in the footer takes the room of a stock icon (see TFooterPicture).
    d.SetFooterIcon(!FSettings.footerIconFile.isEmpty() ? tfiInformation
                                                        : TTaskDialogFooterIcon(iconIndex(FSettings.footerIcon)));
}

void TCliDialog::configureButtons()
{
    TQorInputTaskDialog &d = *FDialog;
    TCommonButtons common;
    // The cast relies on TCliButton and TCommonButton listing the buttons in the same order.
    for (TCliButton button : FSettings.commonButtons)
        common.include(TCommonButton(button));
    // With no buttons asked for, OK is added so that the dialog can be answered.
    if (FSettings.commonButtons.isEmpty() && FSettings.customButtons.isEmpty())
        common.include(cbOK);
    d.SetCommonButtons(common);
    d.SetCustomButtons(FSettings.customButtons);
    d.SetDefaultButton(defaultButtonId(FSettings.defaultButton));
    d.SetRadioCaptions(FSettings.radios);
    // The setting counts from 1 and the ids from the base: 3 gives RadioButtonIdBase + 2, while 0
    // falls back to the first radio button.
    d.SetInitialRadioId(FSettings.defaultRadio > 0 ? RadioButtonIdBase + FSettings.defaultRadio - 1
                                                   : RadioButtonIdBase);
}

void TCliDialog::configureFlags()
{
    TDialogFlags flags;
    const std::pair<bool, TDialogFlag> table[] = {
        {FSettings.markup, dfHyperlinks},
        {FSettings.commandLinks, dfCommandLinks},
        {FSettings.commandLinksNoIcon, dfCommandLinksNoIcon},
        {FSettings.expanded, dfExpandedByDefault},
        {FSettings.expandFooterArea, dfExpandFooterArea},
        {FSettings.canMinimize, dfCanMinimize},
        {FSettings.verificationChecked, dfVerificationChecked},
        {FSettings.progress, dfProgressBar},
        {FSettings.marquee, dfMarqueeProgressBar},
        {FSettings.noDefaultRadio, dfNoDefaultRadioButton},
        {FSettings.allowCancel, dfAllowCancel},
    };
    for (const auto &[on, flag] : table)
        if (on)
            flags.include(flag);
    FDialog->SetDialogFlags(flags);
    if (FSettings.width > 0)
        FDialog->SetMinDialogWidth(FSettings.width);
    FDialog->SetDialogPosition(FSettings.centreOnOwner ? dpOwnerFormCenter : dpScreenCenter);
}

void TCliDialog::configureInput()
{
    // Indexed by TInputKind, so both must keep the same order. Edit and password share itEdit;
    // adjustInput later hides the password's characters.
    static constexpr TInputType kinds[] = {itNone, itEdit, itEdit, itMemo, itComboList, itComboEdit, itDate};
    FDialog->SetInputType(kinds[FSettings.input]);
    FDialog->SetInputItems(FSettings.items);
    // A date's text is left out here because adjustInput parses it once the date picker exists.
    if (FSettings.input != ikDate)
        FDialog->SetInputText(FSettings.inputText);
}

TCliResult TCliDialog::run()
{
    // Cleared before the dialog runs, because the countdown and collect() write into it during the
    // call below.
    FResult = TCliResult();
    // A position needs both coordinates: y is read whenever x is set, so the settings must supply
    // them together.
    const int id = FSettings.x ? FDialog->ExecuteEmulated(*FSettings.x, *FSettings.y) : FDialog->Execute();
    // The id and the text are added to what the callbacks stored; assigning a fresh result here
    // would lose timedOut, the date and the radio choice.
    FResult.buttonId = id;
    FResult.inputText = FDialog->InputText();
    return FResult;
}

// ---------------------------------------------------------------------------------------------
// The built form

void TCliDialog::formCreated()
{
    // Without an emulated form there is nothing to adjust, and the component runs with its plain
    // configuration.
    TQorMessageForm *f = form();
    if (!f)
        return;
    adjustKeys(*f);
    adjustInput(*f);
    adjustProgress(*f);
    adjustFooterIcon(*f);
    if (FSettings.timeoutSeconds > 0)
        startCountdown(*f);
    drawAheadOfTheWindow(*f);
}

// The window manager takes a while to frame and map a new window, and the form paints only once
// the window is shown. Meanwhile the form is drawn once into an image: its first paint on the
// screen then finds the glyphs rasterized and the style's pictures made.
void TCliDialog::drawAheadOfTheWindow(TQorMessageForm &Form)
{
    // Queued, so it runs in the form's own event loop, right after the window was asked to show.
    QTimer::singleShot(0, &Form, [form = &Form] {
        // The form may have been closed or hidden before this queued call runs.
        if (!form->isVisible())
            return;
        // The image is sized in device pixels: a 400 by 200 form at ratio 1.5 needs 600 by 300.
        // Setting the same ratio on the image makes render() draw at the screen's scale, so the
        // glyph sizes prepared are those needed later.
        const qreal ratio = form->devicePixelRatioF();
        QImage scratch(form->size() * ratio, QImage::Format_RGB32);
        scratch.setDevicePixelRatio(ratio);
        form->render(&scratch);
    });
}

void TCliDialog::adjustKeys(TQorMessageForm &Form)
{
    // Escape is a cancel for a script, whichever button the form gives the Escape role to.
    if (FSettings.allowCancel) {
        TQorInputTaskDialog *dialog = FDialog.get();
        // The form's own handler is kept and runs first. It receives Key by reference, so an
        // Escape it has already changed to something else no longer cancels here.
        Form.OnKeyDown = [dialog, previous = Form.OnKeyDown](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) {
            if (previous)
                previous(Sender, Key, Shift);
            // Escape with Shift still cancels; with Alt, Ctrl or Meta it is left alone, as those
            // combinations may belong to the desktop.
            if (Key == Qt::Key_Escape && !(Shift & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
                Key = 0;
                dialog->CloseDialog(idCancel);
            }
        };
    }
    // The component chooses Enter's button among OK, Cancel, Yes and No; Retry and Close are
    // marked here.
    const int id = defaultButtonId(FSettings.defaultButton);
    // The automatic choice (0), none (-1), custom buttons and the other common buttons leave here.
    if (id != idRetry && id != idAbort)
        return;
    for (QWidget *button : Form.CommonButtonList)
        if (auto *push = qobject_cast<QPushButton *>(button); push && FDialog->GetButtonModalResult(push) == id) {
            push->setDefault(true);
            push->setFocus();
        }
}

void TCliDialog::adjustInput(TQorMessageForm &Form)
{
    if (FSettings.input == ikPassword && Form.InputEdit)
        Form.InputEdit->setEchoMode(QLineEdit::Password);
    if (FSettings.input == ikDate && Form.InputDatePicker) {
        // An empty text or an impossible day such as 30 February gives an invalid date, and the
        // picker then starts at today.
        const QDate preset = QDate::fromString(FSettings.inputText, Qt::ISODate);
        Form.InputDatePicker->setDate(preset.isValid() ? preset : QDate::currentDate());
    }
}

void TCliDialog::adjustProgress(TQorMessageForm &Form)
{
    if (!FSettings.progress || !Form.ProgressBar)
        return;
    Form.ProgressBar->setValue(FSettings.percentage);
    // Records the busy state the bar already got from dfMarqueeProgressBar, so that the first
    // position knows it has to end it.
    FMarquee = FSettings.marquee;
    // OK waits for the end of the input.
    FDialog->EnableButton(okButtonId(), false);

    // Both signals are connected before start() is queued, so no command or end of input can be
    // missed.
    FFeed = new TProgressFeed(FInputFd, this);
    connect(FFeed, &TProgressFeed::command, this, &TCliDialog::applyProgress);
    connect(FFeed, &TProgressFeed::ended, this, &TCliDialog::inputEnded);
    // Read once the dialog's own loop runs, so that input that has already ended closes a shown dialog.
    QTimer::singleShot(0, FFeed, &TProgressFeed::start);
}

void TCliDialog::adjustFooterIcon(TQorMessageForm &Form)
{
    if (!FSettings.footerIconFile.isEmpty() && Form.FooterImage)
        new TFooterPicture(Form, FSettings.footerIconFile);
}

// A busy bar shows no position; a position (or the end of input) turns it back into a bar.
void TCliDialog::endMarquee()
{
    // Percent lines may come in quick succession; the flag keeps them from switching the bar's
    // mode again when it is not busy.
    if (!FMarquee)
        return;
    FMarquee = false;
    FDialog->SetProgressMarquee(false);
}

void TCliDialog::applyProgress(const TProgressCommand &Command)
{
    TQorInputTaskDialog &d = *FDialog;
    switch (Command.kind) {
    case TProgressCommand::pcPercent:
        // The bar leaves its busy mode first, so that the position set next is visible.
        endMarquee();
        d.SetProgressPosition(Command.percent);
        // Reaching 100 closes the dialog just for zenity's progress kind. Otherwise autoClose
        // waits for the end of the input, in inputEnded.
        if (Command.percent >= 100 && FSettings.autoClose && FSettings.zenity == zkProgress)
            d.CloseDialog(idOK);
        break;
    case TProgressCommand::pcContent: d.SetContent(Command.text); break;
    case TProgressCommand::pcInstruction: d.SetInstruction(Command.text); break;
    case TProgressCommand::pcMarquee:
        FMarquee = true;
        d.SetProgressMarquee(true);
        break;
    // Normal also ends a busy bar, whereas the error and paused states leave FMarquee as it is.
    case TProgressCommand::pcNormal:
        endMarquee();
        d.SetProgressState(tpsNormal);
        break;
    case TProgressCommand::pcError: d.SetProgressState(tpsError); break;
    case TProgressCommand::pcPaused: d.SetProgressState(tpsPaused); break;
    case TProgressCommand::pcInvalid:
        // Goes to stderr because stdout carries the results a script reads.
        std::fprintf(stderr,
                     "qor-taskdialog: progress: ignored the line \"%s\" (a number, #text, @text or "
                     "!error, !paused, !normal, !marquee)\n",
                     qUtf8Printable(Command.text));
        break;
    case TProgressCommand::pcNone: break;
    }
}

void TCliDialog::inputEnded()
{
    TQorInputTaskDialog &d = *FDialog;
    endMarquee();
    if (FSettings.zenity == zkProgress)
        d.SetProgressPosition(100); // zenity takes the end of input for done
    // Closing with idOK makes a finished job count as accepted, and there is then no button left
    // to enable.
    if (FSettings.autoClose) {
        d.CloseDialog(idOK);
        return;
    }
    const int ok = okButtonId();
    // Enabled before the loop below, as a disabled widget cannot take the keyboard focus.
    d.EnableButton(ok, true);
    // OK had no focus while it was disabled; Enter presses it now.
    if (TQorMessageForm *f = form())
        for (QPushButton *push : f->findChildren<QPushButton *>())
            if (d.GetButtonModalResult(push) == ok) {
                push->setDefault(true);
                push->setFocus();
            }
}

int TCliDialog::okButtonId() const
{
    return FSettings.customAreOkCancel || FSettings.commonButtons.isEmpty() ? CustomButtonIdBase : idOK;
}

// ---------------------------------------------------------------------------------------------
// Time-out

void TCliDialog::startCountdown(TQorMessageForm &Form)
{
    FSecondsLeft = FSettings.timeoutSeconds;
    FCountdown = new QTimer(this);
    // One tick per second drives the time-out itself; the countdown setting merely decides whether
    // a caption shows it.
    FCountdown->setInterval(1000);
    connect(FCountdown, &QTimer::timeout, this, &TCliDialog::countdownTick);
    FCountdown->start();
    if (!FSettings.countdown)
        return;

    // The caption that counts: the default button's, else the first push button's.
    const int id = defaultButtonId(FSettings.defaultButton);
    QPushButton *target = nullptr;
    // The first listed push button is a fallback. The loop goes on after finding it, since the
    // default button may come later and replaces it.
    for (QPushButton *button : Form.findChildren<QPushButton *>()) {
        if (!target && (Form.CommonButtonList.contains(button) || Form.CustomButtonList.contains(button)))
            target = button;
        // Ids of 0 and -1 mean automatic and none, so they must not be compared with a button's
        // result.
        if (id > 0 && FDialog->GetButtonModalResult(button) == id)
            target = button;
    }
    if (!target)
        return;
    // A QPointer, which turns null if the button is destroyed while the timer still runs;
    // countdownTick tests it.
    FCountdownButton = target;
    FCountdownCaption = target->text();
    // The starting number has the most digits, so room for it suffices to the end: " (10)" later
    // shrinks to " (9)".
    const QString widest = FCountdownCaption + QStringLiteral(" (%1)").arg(FSecondsLeft);
    // The access key mark is not drawn, so "&OK" with 30 seconds is measured as "OK (30)", plus 16
    // pixels of margin.
    const int wanted = target->fontMetrics().horizontalAdvance(QString(widest).remove(QLatin1Char('&'))) + 16;
    if (wanted > target->width()) {
        target->resize(wanted, target->height());
        // The wider button would otherwise overlap its neighbours or run past the edge.
        Form.ArrangeControls();
    }
    target->setText(widest);
}

void TCliDialog::countdownTick()
{
    // With 3 seconds the caption starts at 3, the ticks show 2, 1 and 0, and the third one closes
    // the dialog.
    --FSecondsLeft;
    if (FCountdownButton)
        FCountdownButton->setText(FCountdownCaption + QStringLiteral(" (%1)").arg(qMax(0, FSecondsLeft)));
    if (FSecondsLeft > 0)
        return;
    // Stopped first, so that no further tick can ask for another close.
    FCountdown->stop();
    // Set apart from the button id, because the close below reports idCancel like a real cancel;
    // TResultWriter looks at this flag first.
    FResult.timedOut = true;
    FDialog->CloseDialog(idCancel);
}

// ---------------------------------------------------------------------------------------------
// Results and links

void TCliDialog::collect()
{
    // Called as the dialog closes, while the form's controls can still be read.
    TQorMessageForm *f = form();
    if (!f)
        return;
    if (f->InputDatePicker)
        FResult.date = f->InputDatePicker->date();
    FResult.radioIndex = -1;
    // The state is read through the "checked" property by name, so the code does not depend on the
    // radio button's class. With nothing checked the index stays -1.
    for (qsizetype i = 0; i < f->RadioButtonList.size(); ++i)
        if (f->RadioButtonList.at(i)->property("checked").toBool())
            FResult.radioIndex = int(i);
    FResult.verification = FDialog->VerificationState();
}

void TCliDialog::linkClicked(const QString &Href)
{
    // The link is written at once, and nothing here closes the dialog, so several clicks print
    // several lines ahead of the final results.
    if (FSettings.onLink == laPrint) {
        writeStdout(Href + QLatin1Char('\n'));
        return;
    }
    // Handed to the desktop's handler as a URL, never to a shell.
    const QUrl url(Href, QUrl::StrictMode);
    // Text without a scheme, such as "page.html", is refused here, as it does not say what should
    // open it.
    if (!url.isValid() || url.scheme().isEmpty()) {
        std::fprintf(stderr, "qor-taskdialog: link \"%s\" is not a URL; not opened\n", qUtf8Printable(Href));
        return;
    }
    if (!QDesktopServices::openUrl(url))
        std::fprintf(stderr, "qor-taskdialog: the desktop could not open \"%s\"\n", qUtf8Printable(Href));
}

} // namespace QorCli
