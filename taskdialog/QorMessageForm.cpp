#include "QorMessageForm.h"

#include "QorTaskDialog.h"
#include "TaskDialogButton.h"
#include "bitmap.h"
#include "canvas.h"
#include "markup.h"
#include "markupicons.h"
#include "muldiv.h"
#include "qpaintercanvas.h"
#include "qtcolor.h"
#include "systemservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace {

constexpr TColor kLinkBlue = 0x00C45300;        // instruction and command-link texts
constexpr TColor kLinkBorder = 0x00FFE16C;      // command-link hot and pressed border
constexpr TColor kBandGrey = 0x00F0F0F0;        // the button band, behind the verification box

// Window size of a new form before BuildControls sizes it.
constexpr int kNewFormWidth = 320;
constexpr int kNewFormHeight = 240;

// The multi-line input: Enter is left to the dialog (it clicks the default button); Ctrl+Enter
// breaks the line instead.
class InputMemoEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (event->modifiers() & Qt::ControlModifier) {
                textCursor().insertBlock();
                event->accept();
            } else {
                event->ignore(); // travels on to the dialog
            }
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The window text of an arbitrary control: its "text" property when it has a writable one, else
// the line edit inside it (spin boxes and the like), else its window title.
void setWindowText(QWidget *control, const QString &text)
{
    const QMetaObject *meta = control->metaObject();
    const int index = meta->indexOfProperty("text");
    if (index >= 0 && meta->property(index).isWritable()
        && meta->property(index).metaType() == QMetaType::fromType<QString>()) {
        control->setProperty("text", text);
        return;
    }
    if (auto *editor = control->findChild<QLineEdit *>()) {
        editor->setText(text);
        return;
    }
    control->setWindowTitle(text);
}

// Default and Escape button among the common buttons for a DefaultButton value; a choice naming
// an absent button is no choice.
struct ButtonRoles {
    std::optional<TCommonButton> defaultButton;
    std::optional<TCommonButton> escapeButton;
};

ButtonRoles chooseButtonRoles(int defaultButton, TCommonButtons present)
{
    auto firstPresent = [present](std::initializer_list<TCommonButton> order) -> std::optional<TCommonButton> {
        // The last candidate is taken whether present or not; it is then dropped below.
        TCommonButton choice = *(order.end() - 1);
        for (TCommonButton b : order)
            if (present.contains(b)) {
                choice = b;
                break;
            }
        return choice;
    };
    ButtonRoles roles;
    roles.escapeButton = cbOK;
    switch (defaultButton) {
    case -1:
        break;
    case 0:
        roles.defaultButton = firstPresent({cbOK, cbYes, cbRetry});
        roles.escapeButton = firstPresent({cbCancel, cbNo, cbOK});
        break;
    case 1:
        roles.defaultButton = firstPresent({cbOK, cbYes});
        break;
    case 2:
        roles.defaultButton = firstPresent({cbCancel, cbNo});
        break;
    case 6:
        roles.defaultButton = firstPresent({cbYes, cbOK});
        break;
    case 7:
        roles.defaultButton = firstPresent({cbNo, cbOK});
        break;
    default:
        roles.defaultButton = cbOK;
        break;
    }
    if (roles.defaultButton && !present.contains(*roles.defaultButton))
        roles.defaultButton.reset();
    if (roles.escapeButton && !present.contains(*roles.escapeButton))
        roles.escapeButton.reset();
    return roles;
}

TBitmap glyph(const char *name)
{
    return LoadBitmapResource(QString::fromLatin1(name));
}

} // namespace

TQorMessageForm::TQorMessageForm(QWidget *AOwner)
    : QDialog(AOwner)
    , FCanvas(std::make_unique<QPainterCanvas>(this))
    , FMarkupCache(std::make_unique<MarkupMeasureCache>())
{
    resize(kNewFormWidth, kNewFormHeight);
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
    // The caller's input control is only borrowed: whatever way the form ends (closing hands it
    // back already; an exception may skip that), it must not be freed with the form's children.
    if (DialogComponent) {
        QWidget *control = DialogComponent->InputControl();
        if (control && control != this && isAncestorOf(control)) {
            control->hide();
            control->setParent(SavedInputParent.data());
        }
    }
}

void TQorMessageForm::BuildControls(TCustomQorTaskDialog *Component)
{
    // 1. The component, copies of what is read more than once, the saved font.
    if (!Component)
        return;
    DialogComponent = Component;
    const QString instruction = Component->Instruction();
    const TTaskDialogIcon icon = Component->Icon();
    const TCommonButtons commonButtons = Component->CommonButtons();
    const TDialogFlags flags = Component->DialogFlags();
    const bool allowCancel = flags.contains(dfAllowCancel);
    const int defaultButton = Component->DefaultButton();
    ::Canvas *canvas = DrawingCanvas();
    const CanvasFont savedFont = canvas->font();

    // 2. Metrics.
    int charWidth = 0, charHeight = 0;
    AverageCharSize(canvas, charWidth, charHeight);
    MarginX = MulDiv(8, charWidth, 4);
    MarginY = MulDiv(8, charHeight, 8);
    SpacingX = MulDiv(10, charWidth, 4);
    SpacingY = MulDiv(10, charHeight, 8);
    const int buttonHeight = MulDiv(14, charHeight, 8);
    const int buttonGap = MulDiv(4, charWidth, 4);

    // 3. Window caption; its width is a first lower bound of the client width.
    const QString caption = Component->Title().isEmpty() ? ApplicationBaseName() : Component->Title();
    setWindowTitle(caption);
    int minClient = 0;
    if (!caption.isEmpty()) {
        int w = 1000, h = 0;
        MeasurePlainText(canvas, caption, w, h);
        minClient = w + 50;
    }

    // 4.
    TextLeft = MarginX;
    int y = MarginY;
    CommonButtonList.clear();
    int commonRowWidth = 0;
    int customRowWidth = 0;

    // 5. Default and Escape button.
    const ButtonRoles roles = chooseButtonRoles(defaultButton, commonButtons);

    // 6. Common buttons.
    for (int b = cbOK; b <= cbClose; ++b) {
        const auto button = TCommonButton(b);
        if (!commonButtons.contains(button))
            continue;
        if (CommonButtonWidths[b] == 0)
            CommonButtonWidths[b] = MeasureButtonCaption(CommonButtonCaptions()[b]) + 16;
        QPushButton *control = Component->CreateButton(this);
        // Qt would make a focused button the Enter button; only the marked default button is.
        control->setAutoDefault(false);
        CommonButtonList.append(control);
        control->setObjectName(QString::fromLatin1(CommonButtonNames[b]));
        if (control->parentWidget() != this)
            control->setParent(this);
        Component->SetButtonCaption(control, CommonButtonCaptions()[b]);
        Component->SetButtonModalResult(control, CommonButtonResults[b]);
        if (Component->GetButtonModalResult(control) == idCancel && allowCancel)
            Component->SetButtonCancel(control, true);
        if (defaultButton != -1 && roles.defaultButton == button) {
            Component->SetButtonDefault(control, true);
            MoveToFirstTabPosition(control);
        }
        if (roles.escapeButton == button && allowCancel)
            Component->SetButtonCancel(control, true);
        control->resize(qMax(60, CommonButtonWidths[b]), buttonHeight);
        commonRowWidth += control->width() + buttonGap;
        if (defaultButton == -1)
            control->setFocusPolicy(Qt::ClickFocus);
    }

    // 7. Custom buttons: push buttons or command links.
    CustomButtonList.clear();
    const QStringList &customButtons = Component->CustomButtons();
    if (!flags.contains(dfCommandLinks)) {
        for (int n = 0; n < customButtons.size(); ++n) {
            const QString &line = customButtons.at(n);
            const int measured = MeasureButtonCaption(line) + 16;
            QPushButton *control = Component->CreateButton(this);
            control->setAutoDefault(false);
            CustomButtonList.append(control);
            control->setObjectName(QStringLiteral("Button%1").arg(n));
            if (control->parentWidget() != this)
                control->setParent(this);
            Component->SetButtonCaption(control, line);
            Component->SetButtonModalResult(control, CustomButtonIdBase + n);
            Component->SetButtonDefault(control, Component->GetButtonModalResult(control) == defaultButton);
            // The button hands its result to the form first; the form ends after this handler.
            connect(control, &QPushButton::clicked, this, [this, control] { CustomButtonClick(control); });
            control->resize(qMax(60, measured), buttonHeight);
            customRowWidth += control->width() + buttonGap;
            if (defaultButton == -1)
                control->setFocusPolicy(Qt::ClickFocus);
        }
    } else {
        const bool noIcon = flags.contains(dfCommandLinksNoIcon);
        const CanvasFont headingFont = LargeBoldFont();
        const CanvasFont descriptionFont = canvas->font();
        int widest = 0;
        for (int n = 0; n < customButtons.size(); ++n) {
            const QString &line = customButtons.at(n);
            int w = 0, h = 0;
            MeasureCommandLinkText(canvas, line, headingFont, descriptionFont, RtlReadingFlag(), w, h, true);
            widest = qMax(widest, w + 26);
            minClient = qMax(minClient, noIcon ? widest + MarginX : 2 * MarginX + widest + SpacingX + 32);

            auto *link = new TTaskDialogButton(this);
            CustomButtonList.append(link);
            link->setObjectName(QStringLiteral("Button%1").arg(n));
            link->setCaption(line);
            CanvasFont font = descriptionFont;
            font.color = kLinkBlue;
            link->setFont(font);
            CanvasFont heading = headingFont;
            heading.color = kLinkBlue;
            link->setHeadingFont(heading);
            link->setModalResult(CustomButtonIdBase + n);
            link->setBorderColorHot(kLinkBorder);
            link->setBorderColorDown(kLinkBorder);
            link->setFocusOnHover(defaultButton != -1);
            // "gh" on the button's own surface: the canvas in the button's font.
            canvas->setFont(link->Font());
            const int lineHeight = canvas->textExtent(QStringLiteral("gh")).height();
            canvas->setFont(savedFont);
            link->resize(qMax(60, widest), qMax(qMax(h, buttonHeight), lineHeight + 20));
            if (!noIcon) {
                link->setPicture(glyph("TD_ARW"));
                link->setPictureHot(glyph("TD_ARWHOT"));
                link->setPictureDown(glyph("TD_ARWDOWN"));
                link->setPictureDisabled(glyph("TD_ARWDIS"));
            }
            link->setTabStop(defaultButton != -1);
            link->OnClick = [this](QObject *Sender) { CustomButtonClick(Sender); };
        }
        canvas->setFont(savedFont);
    }

    // 8. Fallback OK button when there is no button at all.
    if (CommonButtonList.isEmpty() && CustomButtonList.isEmpty()) {
        CommonButtonWidths[cbOK] = MeasureButtonCaption(CommonButtonCaptions()[cbOK]) + 8;
        QPushButton *control = Component->CreateButton(this);
        control->setAutoDefault(false);
        CommonButtonList.append(control);
        control->setObjectName(QStringLiteral("OK"));
        if (control->parentWidget() != this)
            control->setParent(this);
        Component->SetButtonCaption(control, CommonButtonCaptions()[cbOK]);
        Component->SetButtonModalResult(control, idOK);
        Component->SetButtonDefault(control, true);
        if (allowCancel)
            Component->SetButtonCancel(control, true);
        control->resize(qMax(60, CommonButtonWidths[cbOK]), buttonHeight);
        commonRowWidth += control->width() + buttonGap;
    }

    // 9. Main icon and instruction.
    const QRect instructionRect = MeasureInstruction(instruction);
    canvas->setFont(savedFont);
    const int iconId = MainIconIds[icon];
    const int instructionWidth = instructionRect.width() + (iconId != 0 ? SpacingX + 32 : 0);
    if (iconId != 0 || !Component->CustomIcon().isNull()) {
        IconImage = new QLabel(this);
        IconImage->setObjectName(QStringLiteral("Image"));
        IconImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPixmap picture;
        if (!Component->CustomIcon().isNull()) {
            picture = Component->CustomIcon().pixmap(32, 32);
        } else if (icon == tiBlank) {
            picture = QPixmap(32, 32);
            picture.fill(Qt::white);
        } else if (icon == tiShield) {
            picture = QPixmap::fromImage(glyph("TD_SHIELD").keyedImage());
        } else {
            picture = SystemIcon(iconId).pixmap(32, 32);
        }
        IconImage->setPixmap(picture);
        IconImage->setGeometry(MarginX, y, 32, 32);
    }

    InstructionLabel = new QLabel(this);
    InstructionLabel->setObjectName(QStringLiteral("Instr"));
    InstructionLabel->setTextFormat(Qt::PlainText); // "&" shown as itself
    InstructionLabel->setWordWrap(false);
    InstructionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InstructionLabel->setText(instruction);
    InstructionLabel->setFont(QPainterCanvas::toQFont(LargeBoldFont()));
    QPalette labelPalette = InstructionLabel->palette();
    labelPalette.setColor(QPalette::WindowText, toQColor(kLinkBlue));
    InstructionLabel->setPalette(labelPalette);
    InstructionLabel->setLayoutDirection(layoutDirection());
    int x = MarginX + (iconId != 0 ? SpacingX + 32 : 0);
    if (layoutDirection() == Qt::RightToLeft)
        x = width() - x - instructionRect.width();
    InstructionLabel->setGeometry(x, y, instructionRect.width(), instructionRect.height());
    y += InstructionLabel->height() + SpacingY;
    TextLeft = x;

    // 11. Timer.
    auto makeTimer = [this] {
        TickTimer = new QTimer(this);
        TickTimer->setInterval(100);
        connect(TickTimer, &QTimer::timeout, this, [this] { TimerTick(TickTimer); });
        TickTimer->start();
    };
    if (flags.contains(dfCallbackTimer))
        makeTimer();

    // 12. Progress bar: 12 pixels high, its width is fixed once the client width is known.
    if (flags.contains(dfProgressBar)) {
        ProgressBar = new QProgressBar(this);
        ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
        ProgressBar->setTextVisible(false);
        const int defaultWidth = ProgressBar->sizeHint().width();
        ProgressBar->setGeometry(MarginX, y, qMax(0, defaultWidth - 2 * MarginX), 12);
        ProgressBar->setRange(Component->ProgressRangeMin(), Component->ProgressRangeMax());
        ProgressBar->setValue(qBound(ProgressBar->minimum(), 0, ProgressBar->maximum()));
        if (!TickTimer)
            makeTimer();
    }

    // 13. Radio buttons.
    const QStringList &radioCaptions = Component->RadioCaptions();
    if (!radioCaptions.isEmpty()) {
        const bool noDefaultRadio = flags.contains(dfNoDefaultRadioButton);
        const int initialRadio = Component->InitialRadioId();
        Component->SetChosenRadioId(noDefaultRadio ? 0 : initialRadio);
        for (int n = 0; n < radioCaptions.size(); ++n) {
            const QString &line = radioCaptions.at(n);
            QRadioButton *radio = Component->CreateRadioButton(this);
            RadioButtonList.append(radio);
            radio->setObjectName(QStringLiteral("Radio%1").arg(n));
            if (radio->parentWidget() != this)
                radio->setParent(this);
            QFont formFont(canvas->font().family);
            formFont.setPointSize(8);
            setFont(formFont);
            radio->setLayoutDirection(layoutDirection());
            const int left = TextLeft + MarginX;
            radio->setGeometry(left, y, OuterWidth() - left - 4, instructionRect.height());
            // Checking in code raises the handler too, as a click does.
            connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
                if (checked)
                    RadioButtonClick(radio);
            });
            int w = 0, h = 0;
            MeasurePlainText(canvas, line, w, h);
            minClient = qMax(minClient, left + w + MarginX + 20);
            Component->SetControlCaption(radio, line);
            bool checked = false;
            if (!noDefaultRadio)
                checked = initialRadio <= 0 ? n == 0 : RadioButtonIdBase + n == initialRadio;
            Component->SetRadioChecked(radio, checked);
        }
    }

    // 14. Expand control.
    const QString expandedText = Component->ExpandedText();
    if (!expandedText.isEmpty()) {
        ExpandedWidth = 0;
        ExpandedHeight = 0;
        const QRect rect = rectLTRB(MarginX, y, 300, y + 26);
        if (flags.contains(dfHyperlinks)) {
            MeasureMarkup(expandedText, rect, false, ExpandedWidth, ExpandedHeight);
        } else {
            QString text = expandedText;
            text.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
            ExpandedWidth = 300 - MarginX;
            MeasurePlainText(canvas, text, ExpandedWidth, ExpandedHeight);
        }
        ExpandButton = new TTaskDialogButton(this);
        ExpandButton->setObjectName(QStringLiteral("ExpandButton"));
        ExpandButton->setCaption(QString());
        ExpandButton->setModalResult(0);
        ExpandButton->resize(19, 19);
        ExpandButton->OnClick = [this](QObject *) { ToggleExpanded(); };
        ExpandButton->setPicture(glyph("TD_COLP"));
        ExpandButton->setPictureHot(glyph("TD_COLPHOT"));
        ExpandButton->setPictureDown(glyph("TD_COLPDOWN"));
    }

    // 15. Verification check box.
    int verificationRowWidth = 0;
    if (!Component->VerificationText().isEmpty()) {
        VerificationCheckBox = new QCheckBox(this);
        VerificationCheckBox->setObjectName(QStringLiteral("Verification"));
        VerificationCheckBox->setGeometry(instructionRect);
        VerificationCheckBox->setLayoutDirection(layoutDirection());
        VerificationCheckBox->setText(Component->VerificationText());
        VerificationCheckBox->move(MarginX, y);
        QPalette boxPalette = VerificationCheckBox->palette();
        boxPalette.setColor(QPalette::Window, toQColor(kBandGrey));
        VerificationCheckBox->setPalette(boxPalette);
        VerificationCheckBox->setAutoFillBackground(true);
        // Checking in code raises the handler too, as a click does.
        connect(VerificationCheckBox, &QCheckBox::toggled, this, [this] { VerificationClick(VerificationCheckBox); });
        VerificationCheckBox->setChecked(flags.contains(dfVerificationChecked));
        int w = 0, h = 0;
        MeasurePlainText(canvas, Component->VerificationText(), w, h);
        verificationRowWidth = 2 * SpacingY + w;
        minClient = qMax(minClient, VerificationCheckBox->x() + w);
    }

    // 16. Footer text and the placeholder of its icon.
    FooterWidth = 0;
    FooterHeight = 0;
    if (!Component->Footer().isEmpty()) {
        MeasureMarkup(Component->Footer(), rectLTRB(MarginX, y, 300, y + 26), false, FooterWidth, FooterHeight);
        const int footerIconId = FooterIconIds[Component->FooterIcon()];
        if (footerIconId != 0) {
            FooterImage = new QLabel(this);
            FooterImage->setObjectName(QStringLiteral("FooterImage"));
            FooterImage->hide();
            FooterIconId = footerIconId;
            FooterImage->setGeometry(MarginX, y, 16, 16);
        }
    }

    // 17. Width of the button row.
    int rowWidth = commonRowWidth + customRowWidth + verificationRowWidth;
    if (ExpandButton) {
        int collapseWidth = 0, expandWidth = 0, h = 0;
        MeasurePlainText(canvas, Component->CollapsControlText(), collapseWidth, h);
        MeasurePlainText(canvas, Component->ExpandControlText(), expandWidth, h);
        rowWidth += ExpandButton->width() + SpacingX + qMax(collapseWidth, expandWidth) + SpacingX;
    }

    // 18.
    if (Component->Content().isEmpty())
        y -= 20;

    // 19. Input control, left-aligned with the instruction.
    const int inputLeft = MarginX + (iconId != 0 ? SpacingX + 32 : 0);
    CreateInputControl(inputLeft, y + 20);

    // 20. Client width.
    int w = qMax(qMax(instructionWidth, rowWidth), FooterWidth) + 2 * MarginX;
    w = qMax(w, 2 * MarginX + ExpandedWidth);
    minClient = qMax(qMax(minClient, w), MinWidth);
    const int screenLimit = ScreenSize().width() - 2 * SystemEdgeHeight;
    if (minClient > screenLimit)
        minClient = screenLimit;
    SetClientWidth(minClient);
    // Right to left: the input control is mirrored against the final client width.
    if (QWidget *input = InputControlWidget(); input && layoutDirection() == Qt::RightToLeft)
        input->move(width() - inputLeft - input->width(), input->y());

    // 21.
    if (flags.contains(dfProgressBar) && ProgressBar)
        ProgressBar->resize(width() - 2 * MarginX, ProgressBar->height());

    // 22, 23.
    ArrangeControls();
    if (!expandedText.isEmpty())
        SetExpanded(flags.contains(dfExpandedByDefault));

    // 24. Centred on the screen.
    const QSize screen = ScreenSize();
    move(screen.width() / 2 - OuterWidth() / 2, screen.height() / 2 - OuterHeight() / 2);

    // 25.
    canvas->setFont(savedFont);
}

void TQorMessageForm::CreateInputControl(int X, int Top)
{
    TCustomQorTaskDialog *d = DialogComponent;
    const int cw = width();
    switch (d->InputType()) {
    case itEdit:
        InputEdit = new QLineEdit(this);
        InputEdit->setFocusPolicy(Qt::StrongFocus);
        InputEdit->setText(d->InputText());
        InputEdit->setGeometry(X, Top, cw - X, 20);
        break;
    case itComboEdit:
    case itComboList: {
        InputCombo = new QComboBox(this);
        InputCombo->setFocusPolicy(Qt::StrongFocus);
        InputCombo->setEditable(true);
        InputCombo->setInsertPolicy(QComboBox::NoInsert);
        InputCombo->addItems(d->InputItems());
        InputCombo->setEditText(d->InputText());
        if (d->InputType() == itComboList) {
            InputCombo->setEditable(false);
            int index = -1;
            for (int i = 0; i < InputCombo->count(); ++i)
                if (InputCombo->itemText(i).compare(d->InputText(), Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
            InputCombo->setCurrentIndex(index);
        }
        InputCombo->setGeometry(X, Top, cw - X, 20);
        break;
    }
    case itMemo: {
        InputMemo = new InputMemoEdit(this);
        InputMemo->setTabChangesFocus(true);
        QString text = d->InputText();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        InputMemo->setPlainText(text);
        InputMemo->setGeometry(X, Top, cw - X, 60);
        break;
    }
    case itDate:
        // A date picker opens on today; InputText is not shown in it.
        InputDatePicker = new QDateEdit(QDate::currentDate(), this);
        InputDatePicker->setCalendarPopup(true);
        InputDatePicker->setFocusPolicy(Qt::StrongFocus);
        InputDatePicker->setGeometry(QRect(QPoint(X, Top), InputDatePicker->sizeHint()));
        break;
    case itCustom:
        if (QWidget *control = d->InputControl()) {
            SavedInputParent = control->parentWidget();
            control->setParent(this);
            control->setVisible(true);
            if (d->OnDialogInputSetText)
                CallEvent(d->OnDialogInputSetText, d, d->InputText());
            else
                setWindowText(control, d->InputText());
            control->setGeometry(X, Top, cw - X, 20);
        }
        break;
    case itNone:
        break;
    }
}

// --- helpers

unsigned TQorMessageForm::RtlReadingFlag() const
{
    return layoutDirection() == Qt::RightToLeft ? dtRtlReading : 0u;
}

int TQorMessageForm::OuterWidth() const
{
    return frameGeometry().width();
}

int TQorMessageForm::OuterHeight() const
{
    return frameGeometry().height();
}

// The layout decides the size: the window is fixed at it, so that the window system offers no
// resizing or maximising (the controls would not follow).
void TQorMessageForm::SetClientWidth(int Value)
{
    setFixedSize(Value, height());
}

void TQorMessageForm::SetClientHeight(int Value)
{
    setFixedSize(width(), Value);
}

QSize TQorMessageForm::ScreenSize() const
{
    const QScreen *s = screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(kNewFormWidth, kNewFormHeight);
}

CanvasFont TQorMessageForm::LargeBoldFont() const
{
    CanvasFont font = DrawingCanvas()->font();
    font.size = 11;
    font.style |= fsBold;
    return font;
}

QRect TQorMessageForm::MeasureInstruction(const QString &Text)
{
    ::Canvas *canvas = DrawingCanvas();
    const CanvasFont saved = canvas->font();
    canvas->setFont(LargeBoldFont());
    QRect rect = rectLTRB(0, 0, ScreenSize().width() / 2, 0);
    canvas->drawText(Text, rect, dtCalcRect | dtWordBreak | dtExpandTabs | RtlReadingFlag());
    canvas->setFont(saved);
    return rectLTRB(0, 0, rectRight(rect), rectBottom(rect));
}

int TQorMessageForm::MeasureButtonCaption(const QString &Caption)
{
    QRect rect = rectLTRB(0, 0, 0, 0);
    DrawingCanvas()->drawText(Caption, rect, dtCalcRect | dtSingleLine | RtlReadingFlag());
    return rect.width();
}

void TQorMessageForm::MeasureMarkup(const QString &Text, const QRect &Bounds, bool SizeOnly, int &Width, int &Height)
{
    MarkupRenderInput in = MarkupInput(*DrawingCanvas(), Text, Bounds);
    in.MeasureOnly = true;
    in.SizeOnly = SizeOnly;
    in.KeepColors = true;
    in.BlinkVisible = true;
    MarkupRenderOutput out;
    RenderMarkup(in, out);
    Width = out.ExtentX;
    Height = out.ExtentY;
}

void TQorMessageForm::TextColumnEdges(int &Left, int &Right) const
{
    Left = IconImage ? IconImage->x() + IconImage->width() + SpacingX : MarginX;
    Right = width() - MarginX;
}

QWidget *TQorMessageForm::InputControlWidget() const
{
    if (!DialogComponent)
        return nullptr;
    switch (DialogComponent->InputType()) {
    case itEdit: return InputEdit;
    case itMemo: return InputMemo;
    case itComboEdit:
    case itComboList: return InputCombo;
    case itDate: return InputDatePicker;
    case itCustom: return DialogComponent->InputControl();
    case itNone: break;
    }
    return nullptr;
}

void TQorMessageForm::FitInstructionLabel()
{
    if (!InstructionLabel)
        return;
    ::Canvas *canvas = DrawingCanvas();
    const CanvasFont saved = canvas->font();
    canvas->setFont(LargeBoldFont());
    QRect rect = rectLTRB(0, 0, 0, 0);
    canvas->drawText(InstructionLabel->text(), rect, dtCalcRect | dtSingleLine | dtNoPrefix | RtlReadingFlag());
    canvas->setFont(saved);
    InstructionLabel->resize(rect.width(), rect.height());
}

void TQorMessageForm::MoveToFirstTabPosition(QWidget *Button)
{
    // The common buttons were made one after the other, before any other windowed control.
    // Button swaps places with its direct predecessor until it is first. Qt sees the focus chain
    // as a ring of focusable widgets and takes "last before first" as already in order, so a
    // focusable stand-in follows Button while it moves.
    QWidget standIn(this);
    standIn.setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = CommonButtonList.indexOf(Button) - 1; i >= 0; --i)
        QWidget::setTabOrder(Button, CommonButtonList.at(i));
}

void TQorMessageForm::MeasurePlainText(::Canvas *ACanvas, const QString &Text, int &Width, int &Height)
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

void TQorMessageForm::AverageCharSize(::Canvas *ACanvas, int &Width, int &Height)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QSize size = ACanvas->textExtent(alphabet);
    Width = size.width() / 52;
    Height = size.height();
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
    if (Value == fbSingle)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void TQorMessageForm::SetKeyPreview(bool Value)
{
    if (Value == FKeyPreview)
        return;
    FKeyPreview = Value;
    if (!qApp)
        return;
    if (Value)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TQorMessageForm::SetDrawingCanvas(std::unique_ptr<::Canvas> Value)
{
    FCanvas = std::move(Value);
    // Widths measured on the old surface do not hold on the new one.
    FMarkupCache->clear();
}

void TQorMessageForm::SyncCanvasFont()
{
    if (FCanvas)
        FCanvas->setFont(QPainterCanvas::fromQFont(font(), FCanvas->font().color));
}

void TQorMessageForm::CaptureException(std::exception_ptr E)
{
    if (!FPendingException)
        FPendingException = E;
    // End the modal loop directly: no close query, no write-back through handlers that may throw again.
    QDialog::done(0);
}

bool TQorMessageForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Key preview. A key press travels from the focused control up through its parents; the
    // preview sees it once, at its first receiver, then delivers it on (unless swallowed) while
    // the preview is off for that delivery.
    static bool redelivering = false;
    if (FKeyPreview && !redelivering && Event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(Watched);
        if (widget && widget->window() == this) {
            auto *keyEvent = static_cast<QKeyEvent *>(Event);
            int key = keyEvent->key();
            const bool completed = GuardedCall([&] { KeyDown(key, keyEvent->modifiers()); });
            if (!completed || key == 0) {
                keyEvent->accept();
                return true;
            }
            redelivering = true;
            QCoreApplication::sendEvent(widget, keyEvent);
            redelivering = false;
            keyEvent->accept();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
