#include "taskdialog/taskdialogbutton.h"

#include "taskdialog/platform/mirroredcanvas.h"
#include "taskdialog/qt/modalresult.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

using namespace Qor;

namespace {

const QString kLineBreak = QStringLiteral("\\n");
const QChar kCarriageReturn(u'\r');

const QChar kLineFeed(u'\n');
bool hasLineSeparator(const QString &text)
{
    return text.contains(kLineBreak) || text.contains(kLineFeed) || text.contains(kCarriageReturn);
}

// Extent of one line as drawn single-line with flags, in the canvas's current font.
QSize measureLine(Canvas &canvas, const QString &line, unsigned flags)
{
    QRect rect(0, 0, 0, 0);
    const int height = canvas.drawText(line, rect, flags | dtCalcRect | dtSingleLine);
    return QSize(rect.width(), height);
}

// Tells assistive technology that the pressed or hot look of the button changed.
void notifyAccessibleState(QWidget *widget, bool pressed, bool hot)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.pressed = pressed;
    changed.hotTracked = hot;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

CanvasFont withColor(CanvasFont font, TColor color)
{
    font.color = color;
    return font;
}

// A glyph drawn with its transparent colour keyed out, whatever the bitmap's own setting.
class TransparentGlyph : public CanvasGraphic {
public:
    explicit TransparentGlyph(const TBitmap &bitmap) : m_bitmap(bitmap) {}
    int width() const override { return m_bitmap.width(); }
    int height() const override { return m_bitmap.height(); }
    void paint(QPainter &painter, const QRect &target) const override { m_bitmap.paintTransparent(painter, target); }

private:
    const TBitmap &m_bitmap;
};

// Screen readers see the button as a push button named after its heading, described by its
// description lines, and pressable.
class AccessibleTaskDialogButton : public QAccessibleWidget {
public:
    explicit AccessibleTaskDialogButton(TTaskDialogButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

    TTaskDialogButton *button() const { return static_cast<TTaskDialogButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t); // an explicit accessible name wins
            return name.isEmpty() ? button()->accessibleHeading() : name;
        }
        case QAccessible::Description: {
            const QString description = button()->accessibleDescription();
            return description.isEmpty() ? QAccessibleWidget::text(t) : description;
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->Down();
        s.hotTracked = button()->Hot();
        s.focusable = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->Click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TTaskDialogButton") && object && object->isWidgetType())
        return new AccessibleTaskDialogButton(static_cast<TTaskDialogButton *>(object));
    return nullptr;
}

// A line wider than the button ends in "…" (its whole caption is then in the tooltip); one that
// fits is drawn as it is.
unsigned elisionFor(Canvas &canvas, const QString &line, const QRect &rect)
{
    return canvas.textExtent(line).width() > rect.width() ? dtEndEllipsis : 0u;
}

} // namespace

// A line as read out: the accelerator marker "&" dropped, "&&" read as one ampersand.
QString Qor::WithoutAccelerator(const QString &line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'&') {
            if (i + 1 < line.size() && line.at(i + 1) == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += line.at(i);
    }
    return out;
}

QString Qor::TrimSpaces(const QString &Text)
{
    qsizetype first = 0;
    qsizetype last = Text.size();
    while (first < last && Text.at(first) == u' ')
        ++first;
    while (last > first && Text.at(last - 1) == u' ')
        --last;
    return Text.mid(first, last - first);
}

void Qor::SplitLines(const QString &Text, QStringList *Lines)
{
    if (Text.isEmpty() || !Lines)
        return;
    if (!hasLineSeparator(Text)) {
        Lines->append(Text);
        return;
    }
    QString s = TrimSpaces(Text);
    while (!s.isEmpty()) {
        // "\n" or a line feed, whichever comes first, wins over an earlier carriage return. "\n"
        // is two characters, a line feed one (a carriage return before it goes with it), and a
        // carriage return takes the character after it along.
        qsizetype p = s.indexOf(kLineBreak);
        qsizetype length = 2;
        if (const qsizetype lf = s.indexOf(kLineFeed); lf >= 0 && (p < 0 || lf < p)) {
            const bool afterCr = lf > 0 && s.at(lf - 1) == kCarriageReturn;
            p = afterCr ? lf - 1 : lf;
            length = afterCr ? 2 : 1;
        }
        if (p < 0)
            p = s.indexOf(kCarriageReturn);
        const bool separated = p >= 0;
        if (!separated)
            p = s.size();
        const QString line = s.left(p);
        s.remove(0, separated ? p + length : p);
        Lines->append(TrimSpaces(line));
        s = TrimSpaces(s);
    }
}

void Qor::MeasureCommandLinkText(Canvas *Canvas, const QString &Text, const CanvasFont &HeadingFont,
                                 const CanvasFont &DescriptionFont, unsigned TextFlags, int &Width, int &Height,
                                 bool WithSpacing)
{
    if (!Canvas)
        return;
    const CanvasFont saved = Canvas->font();
    if (!hasLineSeparator(Text)) {
        Canvas->setFont(HeadingFont);
        const QSize size = measureLine(*Canvas, Text, TextFlags);
        Width = size.width();
        Height = size.height();
        Canvas->setFont(saved);
        return;
    }
    QStringList lines;
    SplitLines(Text, &lines);
    int w = 0;
    int h = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (i == 0) {
            Canvas->setFont(HeadingFont);
            const QSize size = measureLine(*Canvas, line, TextFlags);
            w = size.width();
            h = size.height();
            if (WithSpacing) {
                w += 8;
                h += 10;
            }
        } else {
            Canvas->setFont(DescriptionFont);
            const QSize size = measureLine(*Canvas, line, TextFlags);
            const int spacingX = WithSpacing ? 8 : 0;
            const int spacingY = WithSpacing ? 2 : 0;
            w = qMax(w, size.width() + spacingX);
            h += size.height() + spacingY;
        }
    }
    Width = w;
    Height = h;
    Canvas->setFont(saved);
}

TTaskDialogButton::TTaskDialogButton(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factoryInstalled;

    setGeometry(0, 0, 22, 23);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QString()); // no hints
    m_font = QPainterCanvas::fromQFont(QWidget::font(), clWindowText);
    m_headingFont = m_font;
    connectPictureChange();
}

TTaskDialogButton::~TTaskDialogButton()
{
    m_picture.OnChange = nullptr;
    m_pictureDisabled.OnChange = nullptr;
}

void TTaskDialogButton::connectPictureChange()
{
    m_picture.OnChange = [this] { pictureChanged(); };
    m_pictureDisabled.OnChange = [this] { pictureChanged(); };
}

void TTaskDialogButton::pictureChanged() { update(); }

void TTaskDialogButton::setPicture(const TBitmap &value) { m_picture.assign(value); }
void TTaskDialogButton::setPictureDisabled(const TBitmap &value) { m_pictureDisabled.assign(value); }
void TTaskDialogButton::setPictureDown(const TBitmap &value) { m_pictureDown.assign(value); }
void TTaskDialogButton::setPictureHot(const TBitmap &value) { m_pictureHot.assign(value); }

void TTaskDialogButton::setFont(const CanvasFont &value)
{
    m_font = value;
    m_syncingFont = true;
    QWidget::setFont(QPainterCanvas::toQFont(value));
    m_syncingFont = false;
    update();
}

void TTaskDialogButton::setCaption(const QString &value)
{
    if (value == m_caption)
        return;
    m_caption = value;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        QAccessibleEvent descriptionChanged(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&descriptionChanged);
    }
}

void TTaskDialogButton::setFocusOnHover(bool value)
{
    m_focusOnHover = value;
    if (value)
        setMouseTracking(true); // moves without a button held tell a moving pointer from a resting one
}

bool TTaskDialogButton::TabStop() const { return focusPolicy() & Qt::TabFocus; }

void TTaskDialogButton::setTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus); }

QString TTaskDialogButton::accessibleHeading() const
{
    if (!hasLineSeparator(m_caption))
        return WithoutAccelerator(m_caption);
    QStringList lines;
    SplitLines(m_caption, &lines);
    return WithoutAccelerator(lines.value(0));
}

QString TTaskDialogButton::accessibleDescription() const
{
    if (!hasLineSeparator(m_caption))
        return QString();
    QStringList lines;
    SplitLines(m_caption, &lines);
    QStringList description;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines.at(i).isEmpty())
            description.append(WithoutAccelerator(lines.at(i)));
    return description.join(u'\n');
}

bool TTaskDialogButton::EnabledSetting() const { return !testAttribute(Qt::WA_ForceDisabled); }

bool TTaskDialogButton::VisibleSetting() const
{
    // A window's setting is whether it is shown; a child's, whether it was hidden on purpose.
    if (isWindow())
        return isVisible();
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TTaskDialogButton::Click()
{
    // The form receives the result first; it ends only after OnClick has run, so the form's click
    // handler still sees an open dialog (and may refuse by resetting the result).
    QPointer<QDialog> form = ModalResultForm(this);
    if (form)
        form->setResult(m_modalResult);
    if (OnClick)
        OnClick(this);
    EndFormWithModalResult(form);
}

void TTaskDialogButton::paintOn(Canvas &canvas) { paintOn(canvas, hasFocus()); }

void TTaskDialogButton::paintOn(Canvas &canvas, bool focused)
{
    const bool enabled = isEnabled();
    const int w = width();
    const int h = height();

    // 1. Border colour: pressed, else hot; none while disabled; focus wins over everything (in its
    //    own colour when it has one).
    TColor border = clNone;
    if (m_down)
        border = m_borderColorDown;
    else if (m_hot)
        border = m_borderColorHot;
    if (!enabled)
        border = clNone;
    if (focused)
        border = m_borderColorFocus != clNone ? m_borderColorFocus : m_borderColorDown;

    // 2. Glyph: pressed, else hot, when set; the disabled glyph wins while disabled.
    const TBitmap *glyph = &m_picture;
    if (m_down && !m_pictureDown.isEmpty())
        glyph = &m_pictureDown;
    else if (m_hot && !m_pictureHot.isEmpty())
        glyph = &m_pictureHot;
    if (!enabled && !m_pictureDisabled.isEmpty())
        glyph = &m_pictureDisabled;

    // 3. Glyph position and text rectangle.
    QRect textRect(0, 0, w, h);
    if (!glyph->isEmpty()) {
        const int x = m_caption.isEmpty() ? (w - glyph->width()) / 2 : 4;
        const int y = (h - glyph->height()) / 2;
        canvas.draw(x, y, TransparentGlyph(*glyph));
        textRect.setLeft(x + glyph->width() + 3);
    } else {
        textRect.setLeft(textRect.left() + 2);
    }

    // 4. Caption.
    if (!m_caption.isEmpty()) {
        canvas.setBrushColor(clNone);
        const TColor disabledColor = clSilver;
        const CanvasFont headingFont = enabled ? m_headingFont : withColor(m_headingFont, disabledColor);
        const CanvasFont descriptionFont = enabled ? m_font : withColor(m_font, disabledColor);
        if (!hasLineSeparator(m_caption)) {
            canvas.setFont(headingFont);
            canvas.drawText(m_caption, textRect, dtSingleLine | dtVCenter | elisionFor(canvas, m_caption, textRect));
        } else {
            QStringList lines;
            SplitLines(m_caption, &lines);
            const unsigned rtl = layoutDirection() == Qt::RightToLeft ? dtRtlReading : 0u;
            int measuredWidth = 0;
            int measuredHeight = 0;
            MeasureCommandLinkText(&canvas, m_caption, m_headingFont, m_font, rtl, measuredWidth, measuredHeight, true);
            textRect.setTop((h - measuredHeight) / 2 + 2);
            if (!lines.isEmpty() && !lines.first().isEmpty()) {
                canvas.setFont(headingFont);
                QRect lineRect = textRect;
                canvas.drawText(lines.first(), lineRect,
                                dtSingleLine | dtLeft | elisionFor(canvas, lines.first(), lineRect));
                textRect.setTop(textRect.top() + canvas.fontHeight() + 4);
            }
            canvas.setFont(descriptionFont);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                QRect lineRect = textRect;
                canvas.drawText(lines.at(i), lineRect,
                                dtSingleLine | dtLeft | elisionFor(canvas, lines.at(i), lineRect));
                textRect.setTop(textRect.top() + canvas.fontHeight() + 2);
            }
        }
    }

    // 5. Thin rounded border over the whole control.
    if (border != clNone) {
        canvas.setPenStyle(PenStyle::Solid);
        canvas.setPenWidth(1);
        canvas.setPenColor(border);
        canvas.setBrushColor(clNone);
        canvas.roundRect(QRect(0, 0, w, h), 2, 2);
    }
}

void TTaskDialogButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPainterCanvas canvas(this, &painter);
    // Right to left: glyph at the right, texts aligned to the right.
    if (layoutDirection() == Qt::RightToLeft) {
        MirroredCanvas mirror(canvas, width());
        paintOn(mirror);
        return;
    }
    paintOn(canvas);
}

void TTaskDialogButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hot = true;
    // A window that opens under a resting pointer also gets an enter: only a move takes the focus.
    m_enteredAt = event->globalPosition();
    update();
    notifyAccessibleState(this, false, true);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TTaskDialogButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hot = false;
    update();
    notifyAccessibleState(this, false, true);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TTaskDialogButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_clicking = true;
    const QPoint pos = event->position().toPoint();
    QPointer<TTaskDialogButton> self(this);
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    if (!self)
        return;
    if (event->buttons() & Qt::LeftButton) {
        m_down = true;
        update();
        notifyAccessibleState(this, true, false);
    }
}

void TTaskDialogButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_focusOnHover && m_hot && !hasFocus() && event->globalPosition() != m_enteredAt)
        setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void TTaskDialogButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    // A press and release of the left button on the control is a click.
    const bool click = event->button() == Qt::LeftButton && m_clicking && rect().contains(pos);
    if (event->button() == Qt::LeftButton)
        m_clicking = false;
    QPointer<TTaskDialogButton> self(this);
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    if (!self)
        return;
    const bool wasDown = m_down;
    m_down = false;
    update();
    if (wasDown)
        notifyAccessibleState(this, true, false);
    if (click)
        Click();
}

void TTaskDialogButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as a press followed by this event. The double
    // click raises OnDblClick, and the release that follows does not click a second time.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_clicking = false;
    if (OnDblClick)
        OnDblClick(this);
}

void TTaskDialogButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TTaskDialogButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TTaskDialogButton::keyPressEvent(QKeyEvent *event)
{
    const bool clickKey =
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!clickKey) {
        QWidget::keyPressEvent(event); // unhandled keys go on to the form (Escape, accelerators)
        return;
    }
    event->accept();
    Click();
}

void TTaskDialogButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_syncingFont) {
        m_font = QPainterCanvas::fromQFont(QWidget::font(), m_font.color);
        update();
    }
}
