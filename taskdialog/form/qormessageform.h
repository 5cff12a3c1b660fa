#pragma once

#include "qorinputtaskdialog_export.h"

// The dialog form that stands in for the system's task dialog: made by CreateEmulatedForm for one
// run of a TCustomQorTaskDialog, shown modally, freed when the run ends.

#include "taskdialog/qortaskdialog.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "taskdialog/form/formtexts.h"
#include "taskdialog/form/handlerguard.h"
#include "taskdialog/form/logicallayout.h"
#include "taskdialog/platform/canvas.h"
#include "taskdialog/qt/dialogcolors.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTimer;
class TTaskDialogButton;

namespace Qor {
class MarkupMeasureCache;
class TFaceTextArea;
class TFormMeasures;
class TFramePlacement;
class TInputControl;
class TKeyPreview;
class TScrollBody;
class TToggleRelay;
struct TClientWidthRule;
struct TInputControls;
} // namespace Qor

class QORINPUTTASKDIALOG_EXPORT TQorMessageForm : public QDialog {
    Q_OBJECT

public:
    // Frame of the form's window (set by CreateEmulatedForm).
    enum TFormBorder {
        fbDialog, // dialog border, no border icons (no system menu, no close box)
        fbSingle, // single, non-resizable border with system menu and minimise box (none on Wayland)
    };

    // An empty form owned by AOwner (null: owned by the application, freed by whoever runs it),
    // in the system's message-box font.
    explicit TQorMessageForm(QWidget *AOwner = nullptr);
    ~TQorMessageForm() override;

    // --- data model, in declaration order
    QLabel *InstructionLabel = nullptr; // "Instr"
    int MarginX = 0;
    int MarginY = 0;
    int SpacingX = 0;
    int SpacingY = 0;
    TTaskDialogButton *ExpandButton = nullptr; // made when ExpandedText is not empty
    bool Expanded = true;
    QList<QWidget *> CommonButtonList;              // common buttons in creation order (not owned by the list)
    QList<QWidget *> CustomButtonList;              // push buttons or command links, one per custom line
    QPointer<TCustomQorTaskDialog> DialogComponent; // not owned; cleared if the component dies first
    QLabel *FooterImage = nullptr;                  // hidden; made when the footer has an icon
    int FooterIconId = 0;
    QList<QWidget *> RadioButtonList;          // radio buttons in creation order
    QCheckBox *VerificationCheckBox = nullptr; // "Verification"
    QProgressBar *ProgressBar = nullptr;       // "ProgressBar"
    QLabel *IconImage = nullptr;               // main icon, 32 x 32, "Image"
    int FooterWidth = 0;
    int FooterHeight = 0;
    int ContentWidth = 0;
    int ContentHeight = 0;
    int ExpandedWidth = 0;
    int ExpandedHeight = 0;
    int ExpandedTop = 0;
    QString LastHoverAnchor;
    QTimer *TickTimer = nullptr; // the 100 ms timer
    int BandTop = 0;             // top of the grey button band; starts at the outer height
    int TextLeft = 0;
    int MinWidth = 350;                   // minimum client width
    QLineEdit *InputEdit = nullptr;       // itEdit
    QComboBox *InputCombo = nullptr;      // itComboEdit, itComboList
    QDateEdit *InputDatePicker = nullptr; // itDate
    QPlainTextEdit *InputMemo = nullptr;  // itMemo
    QPointer<QWidget> SavedInputParent;   // former parent of the caller's InputControl (itCustom)
    // Colours of the face and its texts, from the palette the form is built with (BuildControls).
    Qor::TDialogColors Colors;
    // The painted texts as keyboard and screen readers reach them: each lies over its text while
    // the text is shown, a tab stop where it has links.
    Qor::TFaceTextArea *ContentArea = nullptr;
    Qor::TFaceTextArea *ExpandedArea = nullptr;
    Qor::TFaceTextArea *FooterArea = nullptr;

    // --- operations

    // Creates the child controls from Component's settings and sizes the form. Called once, before
    // the form is shown.
    void BuildControls(TCustomQorTaskDialog *Component);
    // Re-measures and re-arranges after one of the component's texts changed while shown.
    void RefreshTexts();
    // Size of a plain text, word-wrapped in Width (0: in 1000), "&" literal, tabs expanded.
    void MeasurePlainText(Qor::Canvas *ACanvas, const QString &Text, int &Width, int &Height);
    // Average character width (of "A".."Z" + "a".."z", integer division) and line height.
    static void AverageCharSize(Qor::Canvas *ACanvas, int &Width, int &Height);
    // File name of the running program without folder and extension.
    static QString ApplicationBaseName();

    // Positions the controls top to bottom, measures content, expanded text and footer, and sets
    // the client height and BandTop. Grows the client width for content that does not fit.
    void ArrangeControls();
    // Shows (true) or hides the expanded text: swaps the expand button's glyphs on a change, lays
    // the form out again and repaints it.
    void SetExpanded(bool Value);

    // The key-preview handler (installed as the form's key-down handler): sees every key pressed
    // while the form is active before the focused control does. Setting Key to 0 swallows the key.
    void PreviewKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // --- window frame, key preview, drawing surface

    TFormBorder BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorder Value);

    // Key preview: while on, OnKeyDown sees key presses of every control of the form first.
    bool KeyPreview() const;
    void SetKeyPreview(bool Value);
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

    // The form's drawing surface: all measuring is done with it (a QPainterCanvas over the form
    // unless replaced, e.g. by a fixed-metrics canvas in tests).
    Qor::Canvas *DrawingCanvas() const { return FCanvas.get(); }
    void SetDrawingCanvas(std::unique_ptr<Qor::Canvas> Value);
    // Makes the drawing surface's font the form's font.
    void SyncCanvasFont();

    // --- position on the screen

    // Centres the window's frame (title bar and borders included) in Area, in screen coordinates,
    // on the given axes; puts the frame's left and top edges where they are 0 or more (see
    // TFramePlacement: a window that has no frame yet is centred again once it is framed).
    void CentreFrameIn(const QRect &Area, Qt::Orientations Axes = Qt::Horizontal | Qt::Vertical);
    void PlaceFrameEdges(int X, int Y);
    // Opens the window on Screen: a centred frame stays inside its available area.
    void PlaceOnScreen(QScreen *Screen);
    // Colours the form's face with Colors: the window role becomes the face colour and the window
    // text the dialog's text colour, so that the child controls' captions read on it.
    void ApplyFaceColors();

    // --- exceptions out of event handlers
    // Every call of a component event handler (or other code that may throw) from inside the
    // form's event handling goes through GuardedCall or CallEvent (see THandlerGuard). Both return
    // false when it threw; CallEvent also when the handler freed the form or the component: the
    // caller must then touch neither again. The run rethrows the pending exception past the form.
    template <typename F>
    bool GuardedCall(F &&Fn)
    {
        return FGuard.Call(std::forward<F>(Fn));
    }
    template <typename Event, typename... Args>
    bool CallEvent(const Event &Handler, Args &&...args)
    {
        return FGuard.CallEvent(DialogComponent.data(), Handler, std::forward<Args>(args)...);
    }
    bool HasPendingException() const { return FGuard.HasPending(); }
    std::exception_ptr TakePendingException() { return FGuard.TakePending(); }
    std::shared_ptr<std::exception_ptr> PendingExceptionSlot() const { return FGuard.PendingSlot(); }

    // The caller's control taken for itCustom, exactly the one taken whatever InputControl says
    // by now; null when none was taken or it has died.
    QWidget *BorrowedInputControl() const;
    // Takes the caller's Control into the form for the run: remembers its parent in
    // SavedInputParent and shows it as the form's child.
    void BorrowInputControl(QWidget *Control);

    // --- painting, keys, mouse, closing

    // Outline one pixel inside the client edge, drawn on systems without the native task dialog.
    static inline bool DrawLegacyFrame = true;

    // Areas of the content, the expanded text and the footer in client coordinates (right and
    // bottom exclusive); (-1, -1, -1, -1) when the area does not exist.
    QRect GetContentRect() const;
    QRect GetExpandedTextRect() const;
    QRect GetFooterRect() const;
    // The three text areas. One the form cannot show whole (the screen bounds the form) shows part
    // of its text and has a vertical scroll bar at its right edge, inside the area.
    enum TTextArea { taContent, taExpanded, taFooter };
    // The scroll bar of an area; null or hidden while the area shows its whole text.
    QScrollBar *TextAreaScrollBar(TTextArea Area) const;
    // Tallest client the form may have: the screen's available height less the window frame.
    int MaxClientHeight() const;
    // The radio buttons and command links (or custom push buttons wrapped into lines), when they
    // are taller than the screen allows, scroll together in this area between the texts and the
    // button row; null while they fit.
    QScrollArea *BodyScrollArea() const;
    // HREF of the link under the client point (X, Y), or empty. Runs on every pointer move.
    QString AnchorAt(int X, int Y);
    // A click on a link, or Enter on the focused one: OnDialogLinkClick, else a web address opens.
    void FollowLink(const QString &Href);

    // The form's own face: grey band, legacy frame, content, expanded text, expand caption and
    // footer. paintEvent draws it with the drawing surface over the widget.
    void PaintOn(Qor::Canvas &ACanvas);
    // Its text steps (the footer's draws the rule above it); the dialog as Ctrl+C copies it (see
    // TFormKeys) and the copy's way to the clipboard, which throws std::runtime_error without one.
    void PaintContent(Qor::Canvas &ACanvas);
    void PaintExpandedText(Qor::Canvas &ACanvas);
    void PaintFooter(Qor::Canvas &ACanvas);
    QString BuildCopyText() const;
    static void CopyTextToClipboard(const QString &Text);
    // The character after the last single "&" of Caption ("&&" is a literal ampersand), or null.
    static QChar AcceleratorChar(const QString &Caption);

    // Click handlers of the custom buttons and command links, the radio buttons, the verification
    // box and the expand button; handler of TickTimer.
    void CustomButtonClick(QObject *Sender);
    void RadioButtonClick(QObject *Sender);
    void VerificationClick(QObject *Sender);
    void ToggleExpanded();
    void TimerTick(QObject *Sender);

    // The system's default beep, sounded by Ctrl+C (replaceable, e.g. to count beeps).
    std::function<void()> Beep;

    // Every way of ending the dialog comes here: write-back of the input, OnDialogClose (which
    // reads the closing id from ClosingButtonId), write-back again, then the end of the modal run
    // unless the close was refused (the result is then reset to 0).
    void done(int Result) override;
    // The modal run is over, whichever way it ended (a handler hid the form or left the event
    // loop): writes the input back unless the close did.
    void FinishRun();

protected:
    void wheelEvent(QWheelEvent *Event) override;
    // Key-down processing of the key preview: raises OnKeyDown, then makes Ctrl+C leave the short
    // Title / Instruction / Content text on the clipboard and takes Alt+character accelerators.
    virtual void KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    // --- construction and layout helpers (all measuring through DrawingCanvas())

    // Centring with the frame, keeping on the screen, the screen's bounds, the client's fixed size.
    std::unique_ptr<Qor::TFramePlacement> FPlacement;
    // The tallest client the last layout was bounded by, and the height it needed: a layout made
    // before the window was framed allowed for a frame, and is made again for the real one.
    int FArrangedMaxHeight = 0;
    int FNeededHeight = 0;
    void FitToFrame();
    // The instruction, the button captions and the expand control, as measured for the layout.
    std::unique_ptr<Qor::TFormMeasures> FMeasures;
    // Shows the window caption (the program's name when there is no title); the width the client
    // needs for it, 0 for none.
    int ApplyCaption(Qor::Canvas *ACanvas);
    // Sets the client width; the progress bar reaches from margin to margin.
    void ApplyClientWidth(int Width);
    // The first step of RefreshTexts: adds the width the instruction needs to Rule, and gives its
    // measured extent, which places the radio buttons and the verification box.
    QRect RefreshInstruction(Qor::Canvas *ACanvas, Qor::TClientWidthRule &Rule);
    // What the form's texts share: the drawing surface, the form's measuring cache, the dialog's
    // link and shadow colours, the reading direction and the plain-text measure.
    Qor::TFormTextStyle TextStyle();
    // Left and right edge of the text column of the content and the expanded text.
    void TextColumnEdges(int &Left, int &Right) const;
    // The input control of the current InputType (the caller's control for itCustom), or null.
    QWidget *InputControlWidget() const;
    Qor::TInputControls InputControls() const;

    // Child controls in logical, left-to-right positions, mirrored into place in a right-to-left form.
    Qor::TLogicalLayout FLogical{*this};
    bool IsRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

    // --- the steps of BuildControls, in the order it takes them
    struct BuildState;
    void ComputeMetrics(BuildState &s);
    void ApplyWindowCaption(BuildState &s);
    void CreateCommonButtons(BuildState &s);
    void CreateCustomButtons(BuildState &s);
    void CreateCustomPushButtons(BuildState &s);
    // Common, custom and fallback push buttons are made alike.
    struct PushButtonSetup;
    QPushButton *CreatePushButton(BuildState &s, const PushButtonSetup &Setup);
    void CreateCommandLinks(BuildState &s);
    void CreateFallbackButton(BuildState &s);
    void MeasureInstructionRow(BuildState &s);
    void CreateMainIcon(BuildState &s);
    void CreateInstructionLabel(BuildState &s);
    void StartCallbackTimer(BuildState &s);
    void MeasureButtonRow(BuildState &s);
    void CreateProgressBar(BuildState &s);
    void CreateRadioButtons(BuildState &s);
    void CreateExpandButton(BuildState &s);
    void CreateVerificationCheckBox(BuildState &s);
    // The text areas join the tab order where their texts stand among the controls: the content
    // after the buttons, the expanded text after the radio buttons, the footer last.
    void CreateContentArea(BuildState &s);
    void CreateExpandedArea(BuildState &s);
    void CreateFooterArea(BuildState &s);
    void MeasureFooter(BuildState &s);
    void PlaceInputControl(BuildState &s);
    void FitClientWidth(BuildState &s);

    // --- the steps of ArrangeControls, top to bottom
    struct ArrangeState;
    void ArrangeInstruction(ArrangeState &s);
    void ArrangeContent(ArrangeState &s);
    void ArrangeInputControl(ArrangeState &s);
    void ArrangeProgressBar(ArrangeState &s);
    void ArrangeRadioButtons(ArrangeState &s);
    void ArrangeExpandedText(ArrangeState &s);
    void ArrangeCommandLinks(ArrangeState &s);
    void ArrangePushButtonsInBody(ArrangeState &s);
    void StartBandBelowCommandLinks(ArrangeState &s);
    void ArrangeButtonRow(ArrangeState &s);
    int LeftColumnRight(const ArrangeState &s) const;
    int LeftColumnHeight(const ArrangeState &s) const;
    static int WrapButtons(const QList<QWidget *> &Buttons, int Gap, int Top, int Left, int Right);
    void ArrangeFooter(ArrangeState &s);
    void PlaceButtonBand(const ArrangeState &s);
    // Lays the text areas over their texts and gives them the plain texts and links; names the
    // expand button after its caption and the input control after the text it answers.
    void SyncAccessibleTexts();

    TFormBorder FBorderStyle = fbDialog;
    std::unique_ptr<Qor::Canvas> FCanvas;
    // Text widths the markup renderer measured on this form's fonts, kept for the form's life:
    // layout, every paint and every pointer move measure the same texts again.
    std::unique_ptr<Qor::MarkupMeasureCache> FMarkupCache;
    Qor::THandlerGuard FGuard{*this, [this] { EndRun(0); }};
    std::unique_ptr<Qor::TInputControl> FInput; // the input's makers, borrowing and write-back

    // The run's end without OnDialogClose or write-back: a handler threw, or the component died.
    void EndRun(int Result);

    // The shown texts, in TTextArea order.
    Qor::TFormTexts FTexts{this};
    // Tells the texts what the component holds and whether each is markup: the footer always is,
    // the content and the expanded text under dfHyperlinks.
    void TellTexts();
    // Tells the texts also where they lie and how large they were measured; a text without an
    // area is hidden.
    void PlaceTexts();
    // The scroll bar of the area under a client point, or null.
    QScrollBar *ScrollBarAt(QPoint P);
    void FocusScrollBarAt(QPoint P);
    void KeepEnterFromTheFirstButton();
    void RunArrangeSteps(ArrangeState &s);
    // The face in logical positions (PaintOn mirrors it for right to left).
    void PaintFace(Qor::Canvas &ACanvas);
    void PaintText(Qor::Canvas &ACanvas, TTextArea Area);
    // While it is on, KeyDown sees the keys of every control of the form first.
    std::unique_ptr<Qor::TKeyPreview> FKeyPreview;
    // OnDialogClose and the write-back of the input; whether the dialog may close with Result.
    bool CloseQuery(int Result);
    bool FClosing = false;
    // What the input control shows goes into InputText. OnDialogInputGetText is raised for a
    // custom control only with RaiseHandlers; without it such a control is left alone. False
    // when the handler threw or freed the form or the component.
    bool WriteBackInput(bool RaiseHandlers);
    bool FInputWrittenBack = false; // by the close that ended the run
    // The input kind the form was built with (a handler may switch InputType during the run);
    // the component's for a form made without BuildControls.
    std::optional<Qor::TInputType> FBuiltInputType;
    Qor::TInputType InputKind() const;
    // The component's flags as the layout applies them: the custom buttons stay the kind they
    // were made (push buttons or command links, with or without icon) until the next run,
    // whatever a handler sets meanwhile.
    Qor::TDialogFlags LayoutFlags() const;
    std::optional<Qor::TDialogFlags> FBuiltButtonKind; // dfCommandLinks and dfCommandLinksNoIcon as built
    // Raises the radio buttons' and the verification box's handlers once their own calls are over.
    Qor::TToggleRelay *FToggles = nullptr;
    // The radio buttons and command links in a scroll area while they do not fit.
    Qor::TScrollBody *FBody = nullptr;
    // The rows of the body: the radio buttons, then the command links or the custom push
    // buttons that go into it.
    QList<QWidget *> BodyRows(const ArrangeState &s) const;
    // The client would be taller than MaxHeight: the body's rows scroll, giving up as much height
    // as they can while KeptRows of them stay in view, and s is laid out again. Nothing changes
    // when they are too few.
    void ScrollBody(ArrangeState &s, int MaxHeight, int KeptRows);
    // The end of a layout: the rows go into the body's scroll area, or back to the form.
    void EndBodyLayout(const ArrangeState &s);
};
