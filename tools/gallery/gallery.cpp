/*
 * Draws a fixed set of task dialogs and saves each as a PNG, with a list of file names, captions
 * and sizes. RenderGallery goes through the looks, and in each through two tables: the demo's
 * input kinds, which share one demo form, and feature dialogs, each set up on a fresh component.
 * Every dialog passes through shootDialog, which shows it for real and grabs it, and then
 * savePicture. Style, font and locale are application-wide and come from PrepareGalleryLook, which
 * has to run first for pictures that are the same everywhere. Problems leave as exceptions.
 */
#include "gallery.h"

#include "app/demotranslation.h"
#include "app/uqorinputtaskdialogdemo.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "ui_uqorinputtaskdialogdemo.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qor;

namespace {

// PrepareGalleryLook refuses to go on without this font, as text widths and so the dialogs' sizes
// depend on it.
const QString GalleryFontFamily = QStringLiteral("DejaVu Sans");
constexpr int GalleryFontPoints = 9;
// Time a shown dialog gets before it is grabbed: long enough for a few 100 ms timer ticks.
constexpr int SettleMs = 350;
// Upper limit for a window to appear; without it a display that never exposes the window would
// hang the run.
constexpr int ExposeTimeoutMs = 5000;
// The date picker starts at today's date; the pictures show this one so that they do not change
// with the calendar.
const QDate PictureDate(2025, 6, 30);

// Being [[noreturn]], it lets callers go on below a check without a return of their own.
[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

// Handles events for at least ms milliseconds, and at least once even for 0. The short sleep keeps
// the wait from using a whole processor while timers and repaints still get their turn.
void processEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    } while (clock.elapsed() < ms);
}

// Builds the form for Component as a run does, shows it, lets it settle and grabs its client area.
QImage shootDialog(TCustomQorTaskDialog *Component, const QString &Name, const GalleryGrab &Grab)
{
    // The pointer owns the form, so it is also destroyed when one of the checks below throws.
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(Component));
    if (!form)
        fail(QStringLiteral("%1: no dialog form was made").arg(Name));

    // The run colours the face before showing it.
    form->ApplyFaceColors();
    // The picker is null when the dialog has no date input.
    if (form->InputDatePicker)
        form->InputDatePicker->setDate(PictureDate);

    // Showing only asks for a window. windowHandle() can be null until the native window exists,
    // and the exposure arrives as an event, so the loop has to process events while it waits.
    form->show();
    form->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (!(form->windowHandle() && form->windowHandle()->isExposed())) {
        if (clock.elapsed() > ExposeTimeoutMs)
            fail(QStringLiteral("%1: the dialog was not shown within %2 ms").arg(Name).arg(ExposeTimeoutMs));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    processEventsFor(SettleMs);

    // Asked before the visibility check, so that an exception the form kept is reported with its
    // own message and not as a dialog that closed itself.
    if (std::exception_ptr pending = form->TakePendingException())
        std::rethrow_exception(pending);
    if (!form->isVisible())
        fail(QStringLiteral("%1: the dialog closed itself while shown").arg(Name));

    // An empty Grab falls back to Qt's own rendering of the widget.
    QImage image = Grab ? Grab(*form) : form->grab().toImage();
    // The form is gone and the events left behind are handled before the next dialog is built.
    form->hide();
    form.reset();
    QCoreApplication::processEvents();
    if (image.isNull())
        fail(QStringLiteral("%1: grabbing the dialog gave no picture").arg(Name));
    // A picture without content has been turned into an error by now, so callers can save the
    // result unchecked.
    return image;
}

// --- the demo's dialog, one per input kind

struct DemoKind {
    const char *FileName;
    const char *Caption;
    int RadioItem;     // item of the demo's radio group that selects this kind
    bool InOtherLooks; // also drawn in the other looks
};

// The numbers are the cases of the switch in prepareDemoRun; a new row needs a case there as well.
// File names must also differ from those in FeatureDialogs, since both tables write to one folder
// with the same prefix.
const DemoKind DemoKinds[] = {
    {"input-edit.png", "The demo's dialog: single-line edit", 0, true},
    {"input-combo-edit.png", "The demo's dialog: combo box with edit field", 1, false},
    {"input-combo-list.png", "The demo's dialog: drop-down list", 2, false},
    {"input-memo.png", "The demo's dialog: memo", 3, false},
    {"input-date.png", "The demo's dialog: date picker", 4, false},
    {"input-custom.png", "The demo's dialog: the caller's spin editor", 5, false},
};

// Sets the demo's component up as its "Show inputdialog" button does before it runs the dialog.
void prepareDemoRun(TForm1 &Demo, int RadioItem)
{
    Demo.SetRadioGroup1ItemIndex(RadioItem);
    TQorInputTaskDialog *dialog = Demo.QorInputTaskDialog1;
    // Reads the item back from the demo, so the input type follows what its radio group holds. An
    // item without a case ends the run with an error.
    switch (Demo.RadioGroup1ItemIndex()) {
    case 0: dialog->SetInputType(itEdit); break;
    case 1: dialog->SetInputType(itComboEdit); break;
    case 2: dialog->SetInputType(itComboList); break;
    case 3: dialog->SetInputType(itMemo); break;
    case 4: dialog->SetInputType(itDate); break;
    case 5:
        dialog->SetInputType(itCustom);
        // The editor still belongs to the demo's form and is only lent, so the demo has to outlive
        // the dialog.
        dialog->SetInputControl(Demo.ui()->SpinEdit1);
        break;
    default: fail(QStringLiteral("the demo has no radio item %1").arg(RadioItem));
    }
    // The text comes from the demo's own edit field, so a translated demo brings its translated
    // text.
    dialog->SetInputText(Demo.ui()->Edit1->text());
}

// --- dialogs showing the other features

struct FeatureDialog {
    const char *FileName;
    const char *Caption;
    std::function<void(TCustomQorTaskDialog &)> Setup;
    bool InOtherLooks; // also drawn in the other looks
};

void setupCommandLinks(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Document editor"));
    d.SetIcon(tiQuestion);
    d.SetInstruction(QStringLiteral("Save the changes to \"Report.txt\"?"));
    d.SetContent(QStringLiteral("The document was changed since it was last saved."));
    d.SetDialogFlags({dfCommandLinks});
    d.SetCustomButtons({QStringLiteral("&Save\\nKeeps your changes and closes the document"),
                        QStringLiteral("&Don't save\\nCloses the document; the changes are lost"),
                        QStringLiteral("Save &as...\\nKeeps the old file and saves the changes under a new name")});
    d.SetCommonButtons({cbCancel});
    d.SetDefaultButton(100);
}

// One command link per choice, more than a screen's third of them.
void setupManyCommandLinks(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Printer setup"));
    d.SetIcon(tiInformation);
    d.SetInstruction(QStringLiteral("Which printer do you want to use?"));
    d.SetContent(QStringLiteral("These printers were found on the network."));
    d.SetDialogFlags({dfCommandLinks, dfAllowCancel});
    QStringList links;
    const char *const printers[][2] = {
        {"&Office laser", "Second floor, next to the kitchen"},
        {"&Colour printer", "Design department"},
        {"&Reception", "Front desk; prints labels too"},
        {"&Warehouse", "Loading bay, black and white"},
        {"&Meeting room", "Shared, duplex"},
        {"&Photo printer", "Glossy paper, A4 and smaller"},
        {"&Plotter", "Large formats up to A0"},
        {"Print to &file", "Saves a PDF document instead"},
    };
    // Title and note are joined with the same two-character line break that setupCommandLinks
    // writes out.
    for (const auto &printer : printers)
        links << QString::fromLatin1(printer[0]) + QStringLiteral("\\n") + QString::fromLatin1(printer[1]);
    d.SetCustomButtons(links);
    d.SetCommonButtons({cbCancel});
    d.SetDefaultButton(100);
}

void setupRadioProgress(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Software update"));
    d.SetIcon(tiShield);
    d.SetInstruction(QStringLiteral("Choose how updates are installed"));
    d.SetContent(QStringLiteral("The update is being downloaded. Pick what happens when it is complete."));
    d.SetRadioCaptions({QStringLiteral("Install now and restart the program"),
                        QStringLiteral("Install when the program closes"), QStringLiteral("Do not install")});
    d.SetInitialRadioId(201);
    d.SetDialogFlags({dfProgressBar, dfCallbackTimer, dfVerificationChecked});
    // Within this range the fixed position of 45 below fills 45 percent of the bar. Because the
    // answer is the same on each tick, the picture does not depend on how many ticks came before
    // the grab.
    d.SetProgressRangeMin(0);
    d.SetProgressRangeMax(100);
    // The bar shows the download's progress, answered on every tick.
    d.OnDialogProgressQuery = [](QObject *, int &Position, TTaskProgressState &) { Position = 45; };
    d.SetVerificationText(QStringLiteral("Always do this for updates"));
    d.SetCommonButtons({cbOK, cbCancel});
}

// More radio buttons than the screen has room for: they scroll in the dialog's body while the
// buttons and the verification box stay in view.
void setupScrollingRadios(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Time zone"));
    d.SetIcon(tiInformation);
    d.SetInstruction(QStringLiteral("Choose your time zone"));
    d.SetContent(QStringLiteral("The clock and the calendar follow the zone you choose."));
    QStringList zones;
    // Counts in half hours from -22 to 28, which makes 51 captions from UTC-11:00 to UTC+14:00.
    for (int halfHours = -22; halfHours <= 28; ++halfHours) {
        // The sign is taken off first, so that division and remainder stay positive: -7 gives 210
        // minutes and "UTC-03:30". Zero gets a plus sign.
        const int minutes = std::abs(halfHours) * 30;
        zones << QStringLiteral("UTC%1%2:%3")
                     .arg(halfHours < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                     .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                     .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    d.SetRadioCaptions(zones);
    d.SetInitialRadioId(224);
    d.SetVerificationText(QStringLiteral("Set the zone automatically"));
    d.SetDialogFlags({dfAllowCancel});
    d.SetCommonButtons({cbOK, cbCancel});
}

void setupExpandedFooter(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Backup"));
    d.SetIcon(tiWarning);
    d.SetInstruction(QStringLiteral("The backup finished with warnings"));
    d.SetContent(QStringLiteral("3 files could not be read. See the <a href=\"log://backup\">backup log</a> or "
                                "<a href=\"https://example.org/backup/retry\">retry them</a>."));
    d.SetExpandedText(QStringLiteral("mail/archive.mbox is in use by another program\\n"
                                     "notes/todo.db is locked\\n<b>photos/2024/raw</b>: access denied"));
    d.SetExpandControlText(QStringLiteral("Hide &details"));
    d.SetCollapsControlText(QStringLiteral("Show &details"));
    d.SetFooter(
        QStringLiteral("Backups run every day at 22:00. <a href=\"settings://schedule\">Change the schedule</a>"));
    d.SetFooterIcon(tfiInformation);
    // Opened from the start, so the expanded text is in the picture without a click.
    d.SetDialogFlags({dfHyperlinks, dfExpandedByDefault});
    d.SetCommonButtons({cbOK});
}

void setupMarkupImages(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Disk space"));
    d.SetIcon(tiInformation);
    d.SetInstruction(QStringLiteral("Drive System is almost full"));
    d.SetContent(QStringLiteral("<p bgcolor=\"#FFE9B0\" bgcolorto=\"#FFFFFF\"><img src=\"SSYS:17\" align=\"middle\"> "
                                "<b>System</b> has 1.2 GB free of 256 GB.</p>"
                                "Free some space or <a href=\"app://cleanup\">start the clean-up</a>."));
    d.SetFooter(QStringLiteral("<img src=\"SSYS:22\"> Largest folder: <a href=\"file:///home\">Downloads</a> "
                               "(<font color=\"clred\">38 GB</font>)"));
    d.SetDialogFlags({dfHyperlinks});
    d.SetCommonButtons({cbOK, cbCancel});
}

// The functions only set what their dialog needs and rely on a new component for the rest. An
// entry marked true is drawn once per look, under that look's prefix.
const FeatureDialog FeatureDialogs[] = {
    {"command-links.png", "Command links with a Cancel button", setupCommandLinks, true},
    {"many-command-links.png", "Eight command links", setupManyCommandLinks, false},
    {"radio-progress.png", "Radio buttons, progress bar and verification check box", setupRadioProgress, true},
    {"scrolling-radios.png", "More radio buttons than fit, in a scrolling body", setupScrollingRadios, true},
    {"expanded-footer.png", "Expanded text, links, and a footer with its icon", setupExpandedFooter, true},
    {"markup-images.png", "Inline shell icons and a gradient paragraph in the markup", setupMarkupImages, false},
};

// The application's look a set of pictures is drawn in: the light palette left to right first,
// then the dialogs marked for it in the other looks.
struct Look {
    const char *Prefix; // of the file names
    const char *CaptionSuffix;
    bool Dark;
    Qt::LayoutDirection Direction;
};

// An empty prefix marks the full set, so only the first row may have one; a second would overwrite
// its files. The first look gives 12 pictures, 6 from each table, and the other two give 5 each,
// the marked ones. With the German dialog that makes 23.
const Look Looks[] = {
    {"", "", false, Qt::LeftToRight},
    {"dark-", " (dark palette)", true, Qt::LeftToRight},
    {"rtl-", " (right to left)", false, Qt::RightToLeft},
};

void savePicture(const QImage &Image, const QDir &Dir, const QString &FileName, const QString &Caption,
                 QList<GalleryShot> &Shots)
{
    const QString path = Dir.filePath(FileName);
    // The format is given explicitly and does not depend on the file name's ending.
    if (!Image.save(path, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(path));
    // Listed only after the file was written, so each entry has its picture.
    Shots.append({FileName, Caption, Image.size()});
}

// The demo's dialog as the demo shows it to a German user: its texts and the component's captions
// in German.
void shootGermanDemo(const QDir &Dir, const GalleryGrab &Grab, QList<GalleryShot> &Shots)
{
    // Made before the demo form and destroyed after it, so the form is built, shown and grabbed
    // while the translation is alive.
    const TDemoTranslation german(QLocale(QLocale::German, QLocale::Germany));
    if (!german.IsTranslated())
        fail(QStringLiteral("the demo has no German translation"));
    // A form of its own, because the one in RenderGallery was built before the translation
    // existed.
    TForm1 demo;
    prepareDemoRun(demo, 0);
    const QString fileName = QStringLiteral("de-input-edit.png");
    const QImage image = shootDialog(demo.QorInputTaskDialog1, fileName, Grab);
    savePicture(image, Dir, fileName, QStringLiteral("The demo's dialog in German: single-line edit"), Shots);
}

} // namespace

void PrepareGalleryLook()
{
    // create() returns null for a style that is not there, and the current one then stays.
    // setStyle takes ownership of the new one.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // Must follow setStyle, since the palette is asked from the style now in use.
    QApplication::setPalette(QApplication::style()->standardPalette());

    QFont font(GalleryFontFamily, GalleryFontPoints);
    font.setStyleHint(QFont::SansSerif);
    // Qt replaces a missing family without an error. QFontInfo names the font really used, so a
    // replacement is noticed here and not in changed pictures.
    if (QFontInfo(font).family() != GalleryFontFamily)
        fail(QStringLiteral("font \"%1\" is not installed").arg(GalleryFontFamily));
    QApplication::setFont(font);
    // The dialog form takes the message-box font.
    QApplication::setFont(font, "QMessageBox");

    // Dates and numbers are then written alike whatever the user's locale is. Widgets take the
    // default when they are made, so this has to come before the first dialog.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A blinking caret would make the pictures differ from run to run.
    QApplication::setCursorFlashTime(0);
}

// Builds the palette from four greys: the constructor sets its nine roles for all colour groups,
// then the remaining roles are set singly, and last the disabled texts are dimmed.
QPalette GalleryDarkPalette()
{
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
    // The order is window text, button, light, dark, mid, text, bright text, base, window. The
    // shades for raised and sunken edges come from the window colour: 53 becomes about 79 with
    // lighter(150) and about 26 with darker(200).
    QPalette dark(text, window, window.lighter(150), window.darker(200), window.darker(150), text, Qt::white, base,
                  window);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::PlaceholderText, disabled);
    // Has to come after the constructor, which gave the disabled texts the same colour as the
    // enabled ones.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    return dark;
}

QList<GalleryShot> RenderGallery(const QString &OutDir, const GalleryGrab &Grab)
{
    QDir dir(OutDir);
    // Makes missing parent folders too and succeeds when the folder is already there.
    if (!dir.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot make the folder %1").arg(OutDir));

    QList<GalleryShot> shots;
    // Kept before the loop changes them: the palette serves the looks that are not dark, and both
    // are put back at the end.
    const QPalette lightPalette = QApplication::palette();
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();

    // The demo's main form with its component as designed; it is not shown (its spin editor is
    // lent to the custom-control dialog).
    TForm1 demo;
    for (const Look &look : Looks) {
        // Palette and direction are set before a dialog of this look is built, so the form starts
        // out with them.
        QApplication::setPalette(look.Dark ? GalleryDarkPalette() : lightPalette);
        QGuiApplication::setLayoutDirection(look.Direction);
        const QString prefix = QString::fromLatin1(look.Prefix);
        const QString suffix = QString::fromLatin1(look.CaptionSuffix);
        for (const DemoKind &kind : DemoKinds) {
            if (!prefix.isEmpty() && !kind.InOtherLooks)
                continue;
            // The demo form is shared by all looks, so the input type and text are set anew before
            // each picture.
            prepareDemoRun(demo, kind.RadioItem);
            const QString fileName = prefix + QString::fromLatin1(kind.FileName);
            const QImage image = shootDialog(demo.QorInputTaskDialog1, fileName, Grab);
            savePicture(image, dir, fileName, QString::fromLatin1(kind.Caption) + suffix, shots);
        }
        for (const FeatureDialog &feature : FeatureDialogs) {
            if (!prefix.isEmpty() && !feature.InOtherLooks)
                continue;
            // A fresh component for each dialog, so flags, buttons and texts of one do not carry
            // over into the next.
            TCustomQorTaskDialog component;
            feature.Setup(component);
            const QString fileName = prefix + QString::fromLatin1(feature.FileName);
            const QImage image = shootDialog(&component, fileName, Grab);
            savePicture(image, dir, fileName, QString::fromLatin1(feature.Caption) + suffix, shots);
        }
    }
    // The last look runs right to left; without this the German dialog would be drawn that way,
    // and the caller's application would stay so.
    QApplication::setPalette(lightPalette);
    QGuiApplication::setLayoutDirection(direction);
    shootGermanDemo(dir, Grab, shots);
    return shots;
}
