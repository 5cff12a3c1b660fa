// The dialog form's buttons: common buttons, custom push buttons or command links, and the OK
// button of a dialog that has none.

#include "taskdialog/form/commonbuttonroles.h"
#include "taskdialog/form/formmeasures.h"
#include "taskdialog/form/qormessageformbuildstate.h"

#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/bitmap.h"
#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/glyphface.h"
#include "taskdialog/taskdialogbutton.h"

#include <QPushButton>

using namespace Qor;

namespace {

constexpr TColor kLinkBorder = 0x00FFE16C; // command-link hot and pressed border

// Moves Button, one of the form's common Buttons, to the first place of the tab order.
void MoveToFirstTabPosition(QWidget &Form, const QList<QWidget *> &Buttons, QWidget *Button)
{
    // The common buttons were made one after the other, before any other windowed control.
    // Button swaps places with its direct predecessor until it is first. Qt sees the focus chain
    // as a ring of focusable widgets and takes "last before first" as already in order, so the
    // form itself, which heads the ring, is focusable while Button moves.
    const Qt::FocusPolicy policy = Form.focusPolicy();
    Form.setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = Buttons.indexOf(Button) - 1; i >= 0; --i)
        QWidget::setTabOrder(Button, Buttons.at(i));
    Form.setFocusPolicy(policy);
}

} // namespace

// What a push button is made of; see CreatePushButton.
struct TQorMessageForm::PushButtonSetup {
    QList<QWidget *> &list; // the button joins it
    int &rowWidth;          // grows by the button and the gap after it
    QString name;
    QString caption;
    int modalResult = 0;
    int captionWidth = 0; // the button is as wide, 60 at least
    // Marks the button default or Escape.
    std::function<void(QPushButton *)> roles;
};

// A push button made by the component, named, captioned and given its result and roles, sized
// for the row.
QPushButton *TQorMessageForm::CreatePushButton(BuildState &s, const PushButtonSetup &Setup)
{
    TCustomQorTaskDialog *Component = s.component;
    QPushButton *control = Component->CreateButton(this);
    // Qt would make a focused button the Enter button; only the marked default button is.
    control->setAutoDefault(false);
    Setup.list.append(control);
    control->setObjectName(Setup.name);
    if (control->parentWidget() != this)
        control->setParent(this);
    Component->SetButtonCaption(control, Setup.caption);
    Component->SetButtonModalResult(control, Setup.modalResult);
    Setup.roles(control);
    control->resize(qMax(60, Setup.captionWidth), s.units.buttonHeight);
    Setup.rowWidth += control->width() + s.units.buttonGap;
    return control;
}

// One push button per chosen common button, in the fixed order, with the default and Escape roles.
void TQorMessageForm::CreateCommonButtons(BuildState &s)
{
    TCustomQorTaskDialog *Component = s.component;
    // Translators installed since the last dialog change the captions, and another font than the
    // last dialog's changes their widths: either drops the widths measured before.
    RefreshCommonButtonCaptions();
    TFormMeasures::KeepButtonWidthsFor(s.canvas->font());
    CommonButtonList.clear();
    TCommonButtonRoles roles = TCommonButtonRoles::Choose(s.defaultButton(), s.commonButtons);
    // A DefaultButton that names a custom push button leaves Enter to that button alone.
    const int customIndex = s.defaultButton() - CustomButtonIdBase;
    if (!s.flags().contains(dfCommandLinks) && customIndex >= 0 && customIndex < Component->CustomButtons().size())
        roles.defaultButton.reset();
    for (int b = cbOK; b <= cbClose; ++b) {
        const auto button = TCommonButton(b);
        if (!s.commonButtons.contains(button))
            continue;
        if (CommonButtonWidths[b] == 0)
            CommonButtonWidths[b] = FMeasures->ButtonCaption(CommonButtonCaptions()[b]) + 16;
        const auto markRoles = [&](QPushButton *control) {
            if (Component->GetButtonModalResult(control) == idCancel && s.allowCancel())
                Component->SetButtonCancel(control, true);
            if (s.defaultButton() != -1 && roles.defaultButton == button) {
                Component->SetButtonDefault(control, true);
                MoveToFirstTabPosition(*this, CommonButtonList, control);
            }
            if (roles.escapeButton == button && s.allowCancel())
                Component->SetButtonCancel(control, true);
        };
        CreatePushButton(s, {CommonButtonList, s.width.commonButtons, QString::fromLatin1(CommonButtonNames[b]),
                             CommonButtonCaptions()[b], CommonButtonResults[b], CommonButtonWidths[b], markRoles});
    }
}

// One control per custom button line: push buttons, or command links under dfCommandLinks.
void TQorMessageForm::CreateCustomButtons(BuildState &s)
{
    CustomButtonList.clear();
    FBuiltButtonKind = s.flags() * TDialogFlags{dfCommandLinks, dfCommandLinksNoIcon};
    if (!s.flags().contains(dfCommandLinks))
        CreateCustomPushButtons(s);
    else
        CreateCommandLinks(s);
}

TDialogFlags TQorMessageForm::LayoutFlags() const
{
    const TDialogFlags flags = DialogComponent->DialogFlags();
    if (!FBuiltButtonKind)
        return flags;
    return flags - TDialogFlags{dfCommandLinks, dfCommandLinksNoIcon} + *FBuiltButtonKind;
}

void TQorMessageForm::CreateCustomPushButtons(BuildState &s)
{
    TCustomQorTaskDialog *Component = s.component;
    const QStringList &customButtons = Component->CustomButtons();
    for (int n = 0; n < customButtons.size(); ++n) {
        const QString &line = customButtons.at(n);
        const auto markRoles = [&](QPushButton *control) {
            Component->SetButtonDefault(control, Component->GetButtonModalResult(control) == s.defaultButton());
            // The button hands its result to the form first; the form ends after this handler.
            connect(control, &QPushButton::clicked, this, [this, control] { CustomButtonClick(control); });
        };
        CreatePushButton(s, {CustomButtonList, s.width.customButtons, QStringLiteral("Button%1").arg(n), line,
                             CustomButtonIdBase + n, FMeasures->ButtonCaption(line) + 16, markRoles});
    }
}

// Command links are as wide as the widest of them; each widens the client to hold it in the
// text column.
void TQorMessageForm::CreateCommandLinks(BuildState &s)
{
    Qor::Canvas *canvas = s.canvas;
    const QStringList &customButtons = s.component->CustomButtons();
    const bool noIcon = s.flags().contains(dfCommandLinksNoIcon);
    const CanvasFont headingFont = FMeasures->LargeBoldFont();
    const CanvasFont descriptionFont = canvas->font();
    // The links stand where the text column will start, right of the main icon's column.
    const int linkLeft = MarginX + FMeasures->IconColumnWidth(MainIconIds[s.icon]);
    // The arrow points the way the dialog reads, smoothed toward a face that is not light; every
    // link shows the same pictures.
    const auto arrow = [this](const char *name) {
        TBitmap bitmap = LoadBitmapResource(QString::fromLatin1(name));
        if (IsDarkFace(Colors))
            bitmap = GlyphOnFace(bitmap, Colors.Face);
        return IsRightToLeft() ? bitmap.mirrored() : bitmap;
    };
    TBitmap arrows[4];
    if (!noIcon && !customButtons.isEmpty()) {
        arrows[0] = arrow("TD_ARW");
        arrows[1] = arrow("TD_ARWHOT");
        arrows[2] = arrow("TD_ARWDOWN");
        arrows[3] = arrow("TD_ARWDIS");
    }
    int widest = 0;
    for (int n = 0; n < customButtons.size(); ++n) {
        const QString &line = customButtons.at(n);
        const QSize text = FMeasures->CommandLinkText(line);
        widest = qMax(widest, text.width() + 26);
        s.width.commandLinks = qMax(s.width.commandLinks, FMeasures->CommandLinkRoom(widest, noIcon, linkLeft));

        auto *link = new TTaskDialogButton(this);
        CustomButtonList.append(link);
        link->setObjectName(QStringLiteral("Button%1").arg(n));
        link->setCaption(line);
        CanvasFont font = descriptionFont;
        font.color = Colors.Instruction;
        link->setFont(font);
        CanvasFont heading = headingFont;
        heading.color = Colors.Instruction;
        link->setHeadingFont(heading);
        link->setModalResult(CustomButtonIdBase + n);
        link->setBorderColorHot(kLinkBorder);
        link->setBorderColorDown(kLinkBorder);
        link->setBorderColorFocus(Colors.FocusFrame);
        link->setFocusOnHover(s.defaultButton() != -1);
        // "gh" on the button's own surface: the canvas in the button's font.
        canvas->setFont(link->Font());
        const int lineHeight = canvas->textExtent(QStringLiteral("gh")).height();
        canvas->setFont(s.savedFont);
        link->resize(qMax(60, widest), qMax(qMax(text.height(), s.units.buttonHeight), lineHeight + 20));
        if (!noIcon) {
            link->setPicture(arrows[0]);
            link->setPictureHot(arrows[1]);
            link->setPictureDown(arrows[2]);
            link->setPictureDisabled(arrows[3]);
        }
        // Without a default button the links still take Tab, so that keys alone can answer.
        link->setTabStop(true);
        link->OnClick = [this](QObject *Sender) { CustomButtonClick(Sender); };
    }
    canvas->setFont(s.savedFont);
}

// A dialog without any button still gets an OK button, the default one.
void TQorMessageForm::CreateFallbackButton(BuildState &s)
{
    if (!CommonButtonList.isEmpty() || !CustomButtonList.isEmpty())
        return;
    TCustomQorTaskDialog *Component = s.component;
    CommonButtonWidths[cbOK] = FMeasures->ButtonCaption(CommonButtonCaptions()[cbOK]) + 8;
    const auto markRoles = [&](QPushButton *control) {
        Component->SetButtonDefault(control, true);
        if (s.allowCancel())
            Component->SetButtonCancel(control, true);
    };
    CreatePushButton(s, {CommonButtonList, s.width.commonButtons, QStringLiteral("OK"), CommonButtonCaptions()[cbOK],
                         idOK, CommonButtonWidths[cbOK], markRoles});
}
