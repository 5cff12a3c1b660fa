#include "QorMessageForm.h"

#include "QorTaskDialog.h"
#include "canvas.h"
#include "qpaintercanvas.h"
#include "systemservices.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

TQorMessageForm::TQorMessageForm(QWidget *AOwner)
    : QDialog(AOwner)
    , FCanvas(std::make_unique<QPainterCanvas>(this))
{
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
    if (!Component)
        return;
    DialogComponent = Component;
}

void TQorMessageForm::RefreshTexts()
{
    if (!DialogComponent)
        return;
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
