#pragma once

#include "qorinputtaskdialog_export.h"

#include "taskdialog/platform/canvas.h"
#include "taskdialog/qt/bitmap.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QObject;

namespace Qor {

// Event types of the button, Sender first.
using TNotifyEvent = std::function<void(QObject *Sender)>;
// Button: the button that changed; Buttons: the buttons held (after the change); Shift: the modifier keys.
using TMouseEvent = std::function<void(QObject *Sender, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent =
    std::function<void(QObject *Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)>;

// Command-link text convention: lines are separated by the two characters "\n" (backslash, n), by a
// line feed (with a carriage return before it, if any) or by a carriage return together with the
// character after it. The first line is the heading, every
// further line a description line.

// Text without its leading and trailing spaces (only the space character; tabs stay).
QORINPUTTASKDIALOG_EXPORT QString TrimSpaces(const QString &Text);
// A caption as read out: the accelerator marker "&" dropped, "&&" read as one ampersand.
QORINPUTTASKDIALOG_EXPORT QString WithoutAccelerator(const QString &Caption);
// Appends the lines of a command-link caption to Lines. A caption without separators is appended
// unchanged; otherwise every line is appended trimmed (empty lines as empty strings). Nothing
// happens for an empty text or a missing list.
QORINPUTTASKDIALOG_EXPORT void SplitLines(const QString &Text, QStringList *Lines);
// Size of a command-link caption on Canvas: the heading in HeadingFont, the description lines in
// DescriptionFont, each measured as one line with the extra text options TextFlags (dtRtlReading
// for right-to-left reading). WithSpacing adds the gaps the button draws with (+8 width on every
// line, +10 after the heading, +2 per description line); a caption without separators is measured
// in HeadingFont alone, never with spacing. Without a canvas the outputs are left untouched. The
// canvas font is restored.
QORINPUTTASKDIALOG_EXPORT void MeasureCommandLinkText(Canvas *Canvas, const QString &Text,
                                                      const CanvasFont &HeadingFont, const CanvasFont &DescriptionFont,
                                                      unsigned TextFlags, int &Width, int &Height, bool WithSpacing);

} // namespace Qor

// The dialog's custom-drawn button: a command link (glyph, bold heading, description lines) or the
// round expand/collapse button. Its look follows its state (Hot, Down, focus, enabled); a click
// hands ModalResult to the containing form (see SetFormModalResult) and then raises OnClick.
// Deliberately not a QPushButton: the component's push-button operations leave it alone.
class QORINPUTTASKDIALOG_EXPORT TTaskDialogButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(uint BorderColorHot READ BorderColorHot WRITE setBorderColorHot)
    Q_PROPERTY(uint BorderColorDown READ BorderColorDown WRITE setBorderColorDown)
    Q_PROPERTY(uint BorderColorFocus READ BorderColorFocus WRITE setBorderColorFocus)
    Q_PROPERTY(bool Enabled READ EnabledSetting WRITE setEnabled)
    Q_PROPERTY(Qor::CanvasFont HeadingFont READ HeadingFont WRITE setHeadingFont)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(Qor::TBitmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(Qor::TBitmap PictureHot READ PictureHot WRITE setPictureHot)
    Q_PROPERTY(Qor::TBitmap PictureDown READ PictureDown WRITE setPictureDown)
    Q_PROPERTY(Qor::TBitmap PictureDisabled READ PictureDisabled WRITE setPictureDisabled)
    Q_PROPERTY(bool Visible READ VisibleSetting WRITE setVisible)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    // Left 0, Top 0, 22 x 23, no borders (clNone), ModalResult 0, not hot, not down, FocusOnHover off,
    // no tab stop.
    explicit TTaskDialogButton(QWidget *parent = nullptr);
    ~TTaskDialogButton() override;

    // Members in their documented order.
    Qor::TNotifyEvent OnMouseLeave;
    Qor::TNotifyEvent OnMouseEnter;
    const Qor::TBitmap &Picture() const { return m_picture; }
    const Qor::TBitmap &PictureDisabled() const { return m_pictureDisabled; }
    const Qor::TBitmap &PictureDown() const { return m_pictureDown; }
    const Qor::TBitmap &PictureHot() const { return m_pictureHot; }
    bool Hot() const { return m_hot; }
    bool Down() const { return m_down; }
    Qor::TColor BorderColorDown() const { return m_borderColorDown; }
    Qor::TColor BorderColorHot() const { return m_borderColorHot; }
    // Stored only; no state draws with it.
    Qor::TColor BorderColor() const { return m_borderColor; }
    // Border colour while focused; clNone (the default) draws the focus with BorderColorDown.
    Qor::TColor BorderColorFocus() const { return m_borderColorFocus; }
    int ModalResult() const { return m_modalResult; }
    const Qor::CanvasFont &HeadingFont() const { return m_headingFont; }
    bool FocusOnHover() const { return m_focusOnHover; }

    // Framework events of the control.
    Qor::TNotifyEvent OnClick;
    Qor::TNotifyEvent OnDblClick;
    Qor::TMouseEvent OnMouseDown;
    Qor::TMouseMoveEvent OnMouseMove;
    Qor::TMouseEvent OnMouseUp;

    // Copy into the owned bitmap; Picture and PictureDisabled repaint (also when their bitmap
    // changes in place later), PictureHot and PictureDown do not.
    void setPicture(const Qor::TBitmap &value);
    void setPictureDisabled(const Qor::TBitmap &value);
    void setPictureDown(const Qor::TBitmap &value);
    void setPictureHot(const Qor::TBitmap &value);
    // The owned bitmaps for in-place changes (Picture and PictureDisabled repaint on change).
    Qor::TBitmap &picture() { return m_picture; }
    Qor::TBitmap &pictureDisabled() { return m_pictureDisabled; }
    Qor::TBitmap &pictureDown() { return m_pictureDown; }
    Qor::TBitmap &pictureHot() { return m_pictureHot; }

    void setBorderColorDown(Qor::TColor value) { m_borderColorDown = value; }
    void setBorderColorHot(Qor::TColor value) { m_borderColorHot = value; }
    void setBorderColor(Qor::TColor value) { m_borderColor = value; }
    void setBorderColorFocus(Qor::TColor value)
    {
        m_borderColorFocus = value;
        update();
    }
    void setModalResult(int value) { m_modalResult = value; }
    // Copies the font's attributes; no repaint.
    void setHeadingFont(const Qor::CanvasFont &value) { m_headingFont = value; }
    // The button takes the focus once the pointer really moves over it: a pointer resting where the
    // button appears does not pick it.
    void setFocusOnHover(bool value);

    // Font of the description lines (the control's own font, with its colour). Setting it also sets
    // the widget's QFont; a QFont set on the widget updates it (the colour stays). Repaints.
    const Qor::CanvasFont &Font() const { return m_font; }
    void setFont(const Qor::CanvasFont &value);
    using QWidget::setFont;

    // Heading "\n" description lines; "&" marks the accelerator of a single-line caption. Repaints.
    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &value);

    // The button's own Enabled and Visible settings, whatever its parents' state (isEnabled and
    // isVisible answer whether it is enabled and shown in effect).
    bool EnabledSetting() const;
    bool VisibleSetting() const;

    // Whether Tab stops on the button (the focus policy); setFocus() works either way.
    bool TabStop() const;
    void setTabStop(bool value);

    // Heading and description as screen readers see them.
    QString accessibleHeading() const;
    QString accessibleDescription() const;

    // Performs a click: the containing form receives ModalResult, then OnClick is raised.
    void Click();

    // Draws the control's content (glyph, caption, border) on canvas in client coordinates; the
    // background is not drawn. paintEvent calls this with a canvas over the widget.
    void paintOn(Qor::Canvas &canvas);
    // paintOn with an explicit focus state (the widget's own focus is used by paintOn above).
    void paintOn(Qor::Canvas &canvas, bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void pictureChanged();
    void connectPictureChange();

    Qor::TBitmap m_picture;
    Qor::TBitmap m_pictureDisabled;
    Qor::TBitmap m_pictureDown;
    Qor::TBitmap m_pictureHot;
    bool m_hot = false;
    bool m_down = false;
    Qor::TColor m_borderColorDown = Qor::clNone;
    Qor::TColor m_borderColorHot = Qor::clNone;
    Qor::TColor m_borderColor = Qor::clNone;
    Qor::TColor m_borderColorFocus = Qor::clNone;
    int m_modalResult = 0;
    Qor::CanvasFont m_headingFont;
    bool m_focusOnHover = false;
    QPointF m_enteredAt;     // where the pointer came in (global); a move away from it takes the focus
    bool m_clicking = false; // the left button went down on the control: its release inside clicks
    Qor::CanvasFont m_font;
    bool m_syncingFont = false;
    QString m_caption;
};
