#include "taskdialog/form/qormessageform.h"

#include "taskdialog/form/captionbound.h"
#include "taskdialog/form/clientwidthrule.h"
#include "taskdialog/form/controltext.h"
#include "taskdialog/form/dialogunits.h"
#include "taskdialog/form/focusmark.h"
#include "taskdialog/form/formmeasures.h"
#include "taskdialog/form/frameplacement.h"
#include "taskdialog/form/inputcontrol.h"
#include "taskdialog/form/keypreview.h"
#include "taskdialog/form/minimizeguard.h"
#include "taskdialog/form/normalstate.h"
#include "taskdialog/form/qormessageformbuildstate.h"
#include "taskdialog/form/scrollbody.h"
#include "taskdialog/form/togglerelay.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/platform/canvas.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/indicatorpalette.h"
#include "taskdialog/qt/markupicons.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/qt/systemservices.h"
#include "taskdialog/taskdialogbutton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

using namespace Qor;

namespace {

TBitmap glyph(const char *name) { return LoadBitmapResource(QString::fromLatin1(name)); }

// The 100 ms timer behind OnDialogTimer and the progress bar.
void StartTickTimer(TQorMessageForm &Form)
{
    Form.TickTimer = new QTimer(&Form);
    Form.TickTimer->setInterval(100);
    QObject::connect(Form.TickTimer, &QTimer::timeout, &Form, [&Form] { Form.TimerTick(Form.TickTimer); });
    Form.TickTimer->start();
}

} // namespace

TQorMessageForm::TQorMessageForm(QWidget *AOwner)
    : QDialog(AOwner)
    , FPlacement(std::make_unique<TFramePlacement>(*this, [this] { FitToFrame(); }))
    , FMeasures(std::make_unique<TFormMeasures>(*this, *FPlacement))
    , FCanvas(std::make_unique<QPainterCanvas>(this))
    , FMarkupCache(std::make_unique<MarkupMeasureCache>())
    , FInput(std::make_unique<TInputControl>())
    , FKeyPreview(std::make_unique<TKeyPreview>(
          *this, [this](int &Key, Qt::KeyboardModifiers Shift) { return GuardedCall([&] { KeyDown(Key, Shift); }); }))
{
    Beep = [] { QApplication::beep(); };
    new TNormalState(*this);
    new TMinimizeGuard(*this);
    FToggles = new TToggleRelay(this, [this](QAbstractButton *Button) {
        if (Button == VerificationCheckBox)
            VerificationClick(Button);
        else
            RadioButtonClick(Button);
    });
    FBody = new TScrollBody(*this);
    resize(TFramePlacement::NewWindowSize);
    // Shell icons named in markup texts ("SSYS:", "LSYS:") come from Qt's file icons.
    InstallMarkupShellIcons();
    setFont(MessageBoxFont());
    SyncCanvasFont();
    ExpandButton = nullptr;
    Expanded = true;
    FooterWidth = 0;
    FooterHeight = 0;
    BandTop = frameGeometry().height();
    TextLeft = 0;
    MinWidth = 350;
}

TQorMessageForm::~TQorMessageForm()
{
    SetKeyPreview(false);
    // Freed by a handler before its run could end: what the user typed is kept all the same
    // (no handler is raised from here).
    if (!FInputWrittenBack && DialogComponent && FBuiltInputType)
        WriteBackInput(false);
    // The caller's input control is only borrowed: whatever way the form ends (closing hands it
    // back already; an exception or a freed owner may skip that), it must not be freed with the
    // form's children.
    FInput->GiveBack(this, SavedInputParent.data());
}

void TQorMessageForm::BuildControls(TCustomQorTaskDialog *Component)
{
    if (!Component)
        return;
    DialogComponent = Component;
    // The component was freed during the run: the run ends with 0 and nothing touches it again.
    connect(Component, &QObject::destroyed, this, [this] {
        if (TickTimer)
            TickTimer->stop();
        FInput->GiveBack(this, SavedInputParent.data());
        EndRun(0);
    });
    TLogicalLayout::Scope logical(FLogical);
    Colors = DialogColorsFor(palette());
    new TFocusMark(this, toQColor(Colors.FocusFrame));
    BuildState s(Component, DrawingCanvas());

    // Radio buttons, the verification box and a custom input control raise the component's
    // events while they are made; a handler that frees the component stops the building.
    using Step = void (TQorMessageForm::*)(BuildState &);
    static constexpr Step steps[] = {
        &TQorMessageForm::ComputeMetrics,
        &TQorMessageForm::ApplyWindowCaption,
        &TQorMessageForm::CreateCommonButtons,
        &TQorMessageForm::CreateCustomButtons,
        &TQorMessageForm::CreateFallbackButton,
        &TQorMessageForm::CreateContentArea,
        &TQorMessageForm::MeasureInstructionRow,
        &TQorMessageForm::CreateMainIcon,
        &TQorMessageForm::CreateInstructionLabel,
        &TQorMessageForm::StartCallbackTimer,
        &TQorMessageForm::CreateProgressBar,
        &TQorMessageForm::CreateRadioButtons,
        &TQorMessageForm::CreateExpandedArea,
        &TQorMessageForm::CreateExpandButton,
        &TQorMessageForm::CreateVerificationCheckBox,
        &TQorMessageForm::MeasureFooter,
        &TQorMessageForm::MeasureButtonRow,
        &TQorMessageForm::PlaceInputControl,
        &TQorMessageForm::CreateFooterArea,
        &TQorMessageForm::FitClientWidth,
    };
    // A handler may also free the owner window, and this form with it.
    const QPointer<TQorMessageForm> alive(this);
    for (Step step : steps) {
        (this->*step)(s);
        if (!alive || !DialogComponent)
            return;
    }

    ArrangeControls();
    if (!Component->ExpandedText().isEmpty())
        SetExpanded(s.flags().contains(dfExpandedByDefault));
    FPlacement->CenterOnScreen();
    FPlacement->KeepOnAvailableArea();
    s.canvas->setFont(s.savedFont);
}

void TQorMessageForm::StartCallbackTimer(BuildState &s)
{
    if (s.flags().contains(dfCallbackTimer))
        StartTickTimer(*this);
}

// The button row: the push buttons and the verification text, measured as they were made, and
// the expand control. Radio buttons give the push buttons the small font after they were
// measured: a button whose caption needs more in the font it shows grows.
void TQorMessageForm::MeasureButtonRow(BuildState &s)
{
    const bool smallFont = !RadioButtonList.isEmpty();
    // A caption wider than the client can be is elided: the button still fits beside the margins.
    const int widest = FPlacement->MaxClientWidth() - SpacingX - 4 - MarginX;
    const auto fit = [&s, smallFont, widest](const QList<QWidget *> &Buttons) {
        int row = 0;
        for (QWidget *w : Buttons) {
            auto *button = qobject_cast<QPushButton *>(w);
            if (button && smallFont)
                button->resize(qMax(button->width(), TFormMeasures::PushButtonCaption(button, button->text())),
                               button->height());
            TCaptionBound::BoundPushButton(button, button ? button->text() : QString(), widest);
            row += w->width() + s.units.buttonGap;
        }
        return row;
    };
    s.width.commonButtons = fit(CommonButtonList);
    if (!s.flags().contains(dfCommandLinks))
        s.width.customButtons = fit(CustomButtonList);
    s.width.expandControl = ExpandButton ? FMeasures->ExpandControl(s.canvas) : 0;
}

// Margins, spacings and button sizes in dialog units of the form's average character.
void TQorMessageForm::ComputeMetrics(BuildState &s)
{
    s.units = TDialogUnits::Of(s.canvas);
    MarginX = s.units.marginX;
    MarginY = s.units.marginY;
    SpacingX = s.units.spacingX;
    SpacingY = s.units.spacingY;
    // The text column and the first row start at the margins.
    TextLeft = MarginX;
    s.y = MarginY;
}

// The window caption; its width is a first lower bound of the client width.
void TQorMessageForm::ApplyWindowCaption(BuildState &s) { s.width.caption = ApplyCaption(s.canvas); }

int TQorMessageForm::ApplyCaption(Qor::Canvas *ACanvas)
{
    const QString caption = DialogComponent->Title().isEmpty() ? ApplicationBaseName() : DialogComponent->Title();
    setWindowTitle(caption);
    if (caption.isEmpty())
        return 0;
    int w = 1000, h = 0;
    MeasurePlainText(ACanvas, caption, w, h);
    return w + 50;
}

// Extent of the instruction and of its row, which holds the main icon before it.
void TQorMessageForm::MeasureInstructionRow(BuildState &s)
{
    s.instructionRect = FMeasures->Instruction(FMeasures->BoundedInstruction(s.instruction));
    s.canvas->setFont(s.savedFont);
    s.iconId = MainIconIds[s.icon];
    s.width.instruction = s.instructionRect.width() + FMeasures->IconColumnWidth(s.iconId);
}

// The 32 x 32 main icon at the top left: the caller's icon, a blank or shield picture, or the
// system's icon.
void TQorMessageForm::CreateMainIcon(BuildState &s)
{
    // Without a main icon (tiNotUsed) there is no icon column, and no custom icon either: the
    // instruction and the content take its place.
    const QIcon &customIcon = s.component->CustomIcon();
    if (s.iconId == 0)
        return;
    IconImage = new QLabel(this);
    IconImage->setObjectName(QStringLiteral("Image"));
    IconImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPixmap picture;
    if (!customIcon.isNull()) {
        picture = customIcon.pixmap(32, 32);
    } else if (s.icon == tiBlank) {
        picture = QPixmap(32, 32);
        picture.fill(toQColor(Colors.Face));
    } else if (s.icon == tiShield) {
        // A label draws its pixmap as it is: the double-size shield on screens that have the pixels.
        const TBitmap shield = glyph("TD_SHIELD");
        const bool doubleSize = devicePixelRatioF() > 1.0 && !shield.image2x().isNull();
        picture = QPixmap::fromImage(doubleSize ? shield.keyedImage2x() : shield.keyedImage());
        picture.setDevicePixelRatio(doubleSize ? 2.0 : 1.0);
    } else {
        picture = SystemIcon(s.iconId).pixmap(32, 32);
    }
    IconImage->setPixmap(picture);
    IconImage->setGeometry(MarginX, s.y, 32, 32);
}

// The instruction, large, bold and blue, right of the icon column; it starts the text column.
void TQorMessageForm::CreateInstructionLabel(BuildState &s)
{
    InstructionLabel = new QLabel(this);
    InstructionLabel->setObjectName(QStringLiteral("Instr"));
    InstructionLabel->setTextFormat(Qt::PlainText); // "&" shown as itself
    InstructionLabel->setWordWrap(true);
    InstructionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InstructionLabel->setFont(QPainterCanvas::toQFont(FMeasures->LargeBoldFont()));
    FMeasures->ShowInstruction(InstructionLabel, s.instruction);
    QPalette labelPalette = InstructionLabel->palette();
    labelPalette.setColor(QPalette::WindowText, toQColor(Colors.Instruction));
    InstructionLabel->setPalette(labelPalette);
    InstructionLabel->setLayoutDirection(layoutDirection());
    const int x = MarginX + FMeasures->IconColumnWidth(s.iconId);
    const QSize shown = FMeasures->InstructionLabelExtent(s.instructionRect);
    InstructionLabel->setGeometry(x, s.y, shown.width(), shown.height());
    s.width.instruction = shown.width() + FMeasures->IconColumnWidth(s.iconId);
    s.y += InstructionLabel->height() + SpacingY;
    TextLeft = x;
}

// Progress bar: 12 pixels high; its width is fixed once the client width is known. The system's
// dialog shows a busy bar for dfMarqueeProgressBar, and so does the form.
void TQorMessageForm::CreateProgressBar(BuildState &s)
{
    const bool marquee = s.flags().contains(dfMarqueeProgressBar);
    if (!s.flags().contains(dfProgressBar) && !marquee)
        return;
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    const int defaultWidth = ProgressBar->sizeHint().width();
    ProgressBar->setGeometry(MarginX, s.y, qMax(0, defaultWidth - 2 * MarginX), 12);
    ProgressBar->setRange(s.component->ProgressRangeMin(), s.component->ProgressRangeMax());
    ProgressBar->setValue(qBound(ProgressBar->minimum(), 0, ProgressBar->maximum()));
    if (marquee)
        ProgressBar->setRange(0, 0);
    if (!TickTimer)
        StartTickTimer(*this);
}

// One radio button per caption line, indented under the instruction; the initial one is checked
// unless dfNoDefaultRadioButton.
void TQorMessageForm::CreateRadioButtons(BuildState &s)
{
    TCustomQorTaskDialog *Component = s.component;
    const QStringList &radioCaptions = Component->RadioCaptions();
    if (radioCaptions.isEmpty())
        return;
    const bool noDefaultRadio = s.flags().contains(dfNoDefaultRadioButton);
    const int initialRadio = Component->InitialRadioId();
    Component->SetChosenRadioId(noDefaultRadio ? 0 : initialRadio);
    // One exclusive group: a click never unchecks the chosen button, not even a lone one (Qt's
    // auto-exclusive radio buttons let a lone button be clicked off, leaving no choice shown).
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int n = 0; n < radioCaptions.size(); ++n) {
        const QString &line = radioCaptions.at(n);
        QRadioButton *radio = Component->CreateRadioButton(this);
        RadioButtonList.append(radio);
        radio->setObjectName(QStringLiteral("Radio%1").arg(n));
        if (radio->parentWidget() != this)
            radio->setParent(this);
        group->addButton(radio);
        QFont formFont(s.canvas->font().family);
        formFont.setPointSize(8);
        setFont(formFont);
        radio->setLayoutDirection(layoutDirection());
        radio->setPalette(WithReadableIndicator(*radio->style(), radio->palette(), QStyle::PE_IndicatorRadioButton,
                                                Colors.Face, devicePixelRatioF()));
        const int left = TextLeft + MarginX;
        radio->setGeometry(left, s.y, frameGeometry().width() - left - 4, s.instructionRect.height());
        // Checking in code raises the handler too, as a click does.
        FToggles->Watch(radio, true);
        Component->SetControlCaption(radio, line);
        radio->resize(radio->width(), FMeasures->OneLineControlHeight(radio));
        s.width.radioButtons = qMax(s.width.radioButtons, FMeasures->RadioButtonRoom(s.canvas, radio, left, line));
        bool checked = false;
        if (!noDefaultRadio)
            checked = initialRadio <= 0 ? n == 0 : RadioButtonIdBase + n == initialRadio;
        const QPointer<TQorMessageForm> alive(this);
        Component->SetRadioChecked(radio, checked);
        FToggles->Flush();
        if (!alive || !DialogComponent)
            return; // OnDialogRadioSelect freed the component or the form
    }
}

// With an expanded text: its first measure (it may widen the client) and the expand button.
void TQorMessageForm::CreateExpandButton(BuildState &s)
{
    if (s.component->ExpandedText().isEmpty())
        return;
    ExpandedWidth = 0;
    ExpandedHeight = 0;
    // Markup is laid out in the bounds, plain text word-wrapped in their width.
    TellTexts();
    FTexts[taExpanded].Measure(TextStyle(), rectLTRB(MarginX, s.y, 300, s.y + 26), false, ExpandedWidth,
                               ExpandedHeight);
    ExpandButton = new TTaskDialogButton(this);
    ExpandButton->setObjectName(QStringLiteral("ExpandButton"));
    ExpandButton->setCaption(QString());
    ExpandButton->setModalResult(0);
    ExpandButton->resize(19, 19);
    // A tab stop in its place, framed while it has the keyboard.
    ExpandButton->setTabStop(true);
    ExpandButton->setBorderColorFocus(Colors.FocusFrame);
    ExpandButton->OnClick = [this](QObject *) { ToggleExpanded(); };
    ExpandButton->setPicture(glyph("TD_COLP"));
    ExpandButton->setPictureHot(glyph("TD_COLPHOT"));
    ExpandButton->setPictureDown(glyph("TD_COLPDOWN"));
}

// The verification check box on the grey band; its text counts into the button row.
void TQorMessageForm::CreateVerificationCheckBox(BuildState &s)
{
    const QString &verificationText = s.component->VerificationText();
    if (verificationText.isEmpty())
        return;
    VerificationCheckBox = new QCheckBox(this);
    VerificationCheckBox->setObjectName(QStringLiteral("Verification"));
    VerificationCheckBox->setGeometry(s.instructionRect);
    VerificationCheckBox->setLayoutDirection(layoutDirection());
    VerificationCheckBox->setText(verificationText);
    VerificationCheckBox->move(MarginX, s.y);
    // The band the form paints shows through; the indicator keeps its contrast against it.
    QPalette boxPalette = VerificationCheckBox->palette();
    boxPalette.setColor(QPalette::WindowText, toQColor(Colors.Text));
    VerificationCheckBox->setPalette(WithReadableIndicator(
        *VerificationCheckBox->style(), boxPalette, QStyle::PE_IndicatorCheckBox, Colors.Band, devicePixelRatioF()));
    // Checking in code raises the handler too, as a click does.
    FToggles->Watch(VerificationCheckBox, false);
    const QPointer<TQorMessageForm> alive(this);
    VerificationCheckBox->setChecked(s.flags().contains(dfVerificationChecked));
    FToggles->Flush();
    if (!alive || !DialogComponent)
        return; // OnDialogVerifyClick freed the component or the form
    int w = 0, h = 0;
    MeasurePlainText(s.canvas, s.component->VerificationText(), w, h);
    s.width.verificationInRow =
        FMeasures->VerificationRow(s.canvas, VerificationCheckBox, s.component->VerificationText());
    s.width.verificationBox = VerificationCheckBox->x() + w;
}

// First measure of the footer text, and the hidden placeholder of its icon.
void TQorMessageForm::MeasureFooter(BuildState &s)
{
    FooterWidth = 0;
    FooterHeight = 0;
    const QString footer = s.component->Footer();
    if (footer.isEmpty())
        return;
    TellTexts();
    FTexts[taFooter].Measure(TextStyle(), rectLTRB(MarginX, s.y, 300, s.y + 26), false, FooterWidth, FooterHeight);
    const int footerIconId = FooterIconIds[s.component->FooterIcon()];
    if (footerIconId != 0) {
        FooterImage = new QLabel(this);
        FooterImage->setObjectName(QStringLiteral("FooterImage"));
        FooterImage->hide();
        FooterIconId = footerIconId;
        FooterImage->setGeometry(MarginX, s.y, 16, 16);
    }
}

// The input control, left-aligned with the instruction; ArrangeControls puts it below the content
// and makes it reach the right margin of the dialog's final width. One maker per input kind; the
// caller's own control for itCustom is borrowed and shows the input text (or what
// OnDialogInputSetText puts in it).
void TQorMessageForm::PlaceInputControl(BuildState &s)
{
    if (s.component->Content().isEmpty())
        s.y -= 20;
    s.inputLeft = MarginX + FMeasures->IconColumnWidth(s.iconId);
    const int x = s.inputLeft;
    const int top = s.y + 20;
    TCustomQorTaskDialog *d = DialogComponent;
    const int cw = width();
    FBuiltInputType = d->InputType();
    switch (d->InputType()) {
    case itEdit:
        InputEdit = TInputControl::NewLineEdit(this, d->InputText());
        InputEdit->setGeometry(x, top, cw - x, 20);
        break;
    case itComboEdit:
    case itComboList:
        InputCombo = TInputControl::NewComboBox(this, d->InputItems(), d->InputText(), d->InputType() == itComboList);
        InputCombo->setGeometry(x, top, cw - x, 20);
        break;
    case itMemo:
        InputMemo = FInput->NewMemo(this, d->InputText());
        InputMemo->setGeometry(x, top, cw - x, 60);
        break;
    case itDate:
        InputDatePicker = TInputControl::NewDatePicker(this);
        InputDatePicker->setGeometry(QRect(QPoint(x, top), InputDatePicker->sizeHint()));
        break;
    case itCustom:
        if (TInputControl::HoldsOwner(d->InputControl(), d->parent())) {
            qWarning("TQorInputTaskDialog: the input control holds the component's owner; the dialog shows none");
            break;
        }
        if (QWidget *control = d->InputControl()) {
            BorrowInputControl(control);
            const TInputSetTextEvent setText = d->DialogInputSetTextHandlers();
            if (!setText)
                SetControlText(control, d->InputText());
            else if (!CallEvent(setText, d, d->InputText()) || !BorrowedInputControl())
                break;
            control->setGeometry(x, top, cw - x, 20);
        }
        break;
    case itNone: break;
    }
}

// The client width: the widest of everything measured, at least MinWidth, at most the screen.
void TQorMessageForm::FitClientWidth(BuildState &s)
{
    s.width.marginX = MarginX;
    s.width.minWidth = MinWidth;
    s.width.maxWidth = FPlacement->MaxClientWidth();
    s.width.footer = FooterWidth;
    s.width.expandedText = ExpandedWidth;
    ApplyClientWidth(s.width.Width());
}

void TQorMessageForm::ApplyClientWidth(int Width)
{
    FPlacement->SetClientWidth(Width);
    if (ProgressBar)
        ProgressBar->resize(width() - 2 * MarginX, ProgressBar->height());
}

void TQorMessageForm::CentreFrameIn(const QRect &Area, Qt::Orientations Axes) { FPlacement->CentreFrameIn(Area, Axes); }

void TQorMessageForm::PlaceFrameEdges(int X, int Y) { FPlacement->PlaceFrameEdges(X, Y); }

void TQorMessageForm::PlaceOnScreen(QScreen *Screen)
{
    if (!Screen)
        return;
    setScreen(Screen);
    FPlacement->SetBounds(Screen->availableGeometry());
}

int TQorMessageForm::MaxClientHeight() const { return FPlacement->MaxClientHeight(); }

QScrollArea *TQorMessageForm::BodyScrollArea() const { return FBody->Area(); }

// --- helpers

void TQorMessageForm::TextColumnEdges(int &Left, int &Right) const
{
    Left = IconImage ? FLogical.LogicalLeft(IconImage) + IconImage->width() + SpacingX : MarginX;
    Right = width() - MarginX;
}

QWidget *TQorMessageForm::InputControlWidget() const
{
    return DialogComponent ? TInputControl::ControlOf(InputKind(), InputControls()) : nullptr;
}

TInputControls TQorMessageForm::InputControls() const
{
    return {InputEdit, InputCombo, InputDatePicker, InputMemo, BorrowedInputControl()};
}

void TQorMessageForm::MeasurePlainText(Qor::Canvas *ACanvas, const QString &Text, int &Width, int &Height)
{
    if (Text.isEmpty()) {
        Width = 0;
        Height = 0;
        return;
    }
    if (!ACanvas)
        return;
    QRect rect = rectLTRB(0, 0, Width == 0 ? 1000 : Width, 100);
    unsigned flags = dtCalcRect | dtWordBreak | dtExpandTabs | dtNoPrefix;
    if (layoutDirection() == Qt::RightToLeft)
        flags |= dtRtlReading;
    ACanvas->drawText(Text, rect, flags);
    Width = rectRight(rect);
    Height = rectBottom(rect);
}

void TQorMessageForm::AverageCharSize(Qor::Canvas *ACanvas, int &Width, int &Height)
{
    TDialogUnits::AverageCharSize(ACanvas, Width, Height);
}

QString TQorMessageForm::ApplicationBaseName()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.chop(name.size() - dot);
    return name;
}

void TQorMessageForm::SetBorderStyle(TFormBorder Value)
{
    FBorderStyle = Value;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Value == fbSingle) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A Wayland client cannot bring a minimised window back (no protocol tells it that it is
        // hidden): a minimised modal dialog would stay out of reach. It is not offered there.
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
}

void TQorMessageForm::SetDrawingCanvas(std::unique_ptr<Qor::Canvas> Value)
{
    FCanvas = std::move(Value);
    // Widths measured on the old surface do not hold on the new one.
    FMarkupCache->clear();
    for (TFormText &text : FTexts)
        text.ForgetMeasures();
}

void TQorMessageForm::SyncCanvasFont()
{
    if (FCanvas)
        FCanvas->setFont(QPainterCanvas::fromQFont(font(), FCanvas->font().color));
}

void TQorMessageForm::ApplyFaceColors()
{
    QPalette face = palette();
    face.setColor(QPalette::Window, toQColor(Colors.Face));
    face.setColor(QPalette::WindowText, toQColor(Colors.Text));
    setPalette(face);
    setAutoFillBackground(true);
}

void TQorMessageForm::EndRun(int Result) { QDialog::done(Result); }

QWidget *TQorMessageForm::BorrowedInputControl() const { return FInput->Borrowed(); }

void TQorMessageForm::BorrowInputControl(QWidget *Control)
{
    SavedInputParent = Control->parentWidget();
    FInput->Borrow(Control, this);
}
