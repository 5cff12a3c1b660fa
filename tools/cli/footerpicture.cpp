#include "tools/cli/footerpicture.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/taskdialog.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace QorCli {

namespace {

constexpr int IconSize = 16; // the footer icon's room

QColor colourOf(Qor::TColor Colour) { return QColor(Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF); }

} // namespace

TFooterPicture::TFooterPicture(TQorMessageForm &Form, const QString &File)
    : QObject(&Form), FForm(Form), FLabel(new QLabel(&Form))
{
    // The band's colour behind a picture with transparent parts hides the stock icon under it.
    QPalette palette = FLabel->palette();
    palette.setColor(QPalette::Window, colourOf(Form.Colors.Band));
    FLabel->setPalette(palette);
    FLabel->setAutoFillBackground(true);
    FLabel->setAlignment(Qt::AlignCenter);
    const qreal ratio = Form.devicePixelRatioF();
    QPixmap picture =
        QPixmap(File).scaled(QSize(IconSize, IconSize) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    FLabel->setPixmap(picture);
    FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Form.installEventFilter(this);
    place();
    FLabel->show();
}

bool TFooterPicture::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == &FForm && (Event->type() == QEvent::Paint || Event->type() == QEvent::Resize))
        place();
    return false;
}

void TFooterPicture::place()
{
    const QRect footer = FForm.GetFooterRect();
    if (footer.top() < 0) {
        FLabel->hide();
        return;
    }
    // The form paints the icon at the footer's start: its left edge, its right one right to left.
    const int x = FForm.layoutDirection() == Qt::RightToLeft ? FForm.width() - footer.left() - IconSize : footer.left();
    const QRect where(x, footer.top(), IconSize, IconSize);
    if (FLabel->geometry() != where)
        FLabel->setGeometry(where);
    FLabel->show();
    FLabel->raise();
}

} // namespace QorCli
