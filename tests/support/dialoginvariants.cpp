// The invariants of a built dialog form: geometry, captions, colours, the radio choice, and the
// snapshot that compares a live update with a fresh build.

#include "tests/support/dialogsweep.h"

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qt/dialogcolors.h"
#include "taskdialog/qt/indicatorpalette.h"
#include "taskdialog/qt/qpaintercanvas.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

#include <algorithm>

using namespace Qor;

namespace dialogsweep {

namespace {

QString rectText(const QRect &R)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

QString nameOf(const QWidget *W)
{
    const QString name = W->objectName();
    return name.isEmpty() ? QString::fromLatin1(W->metaObject()->className()) : name;
}

bool isTextArea(const QWidget *W) { return qstrcmp(W->metaObject()->className(), "Qor::TFaceTextArea") == 0; }

// The frame the form draws around the control that has the keyboard's focus: a mark, no control.
bool isFocusMark(const QWidget *W) { return W->objectName() == QLatin1String("FocusMark"); }

// The widget that holds the rows of the form's scrolling body, or null while the rows fit.
QWidget *bodyRowsOf(TQorMessageForm &Form)
{
    QScrollArea *body = Form.BodyScrollArea();
    return body && body->isVisibleTo(&Form) ? body->widget() : nullptr;
}

// Where a control shows in the form: its geometry, or for a row of the scrolling body the part of
// it that the body's viewport shows (empty while it is scrolled out of view).
QRect shownRect(TQorMessageForm &Form, QWidget *W)
{
    const QRect r(W->mapTo(&Form, QPoint()), W->size());
    QWidget *rows = bodyRowsOf(Form);
    if (!rows || !rows->isAncestorOf(W))
        return r;
    QWidget *viewport = Form.BodyScrollArea()->viewport();
    return r.intersected(QRect(viewport->mapTo(&Form, QPoint()), viewport->size()));
}

// The form's visible controls: its direct children, without the painted texts' overlays and
// their scroll bars, which lie inside the texts. A scrolling body counts as its scroll bar and
// the rows it shows.
QList<QWidget *> controlsOf(TQorMessageForm &Form)
{
    QList<QWidget *> out;
    for (QWidget *child : Form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisibleTo(&Form) || isTextArea(child) || isFocusMark(child)
            || qobject_cast<QScrollBar *>(child))
            continue;
        if (child == Form.BodyScrollArea()) {
            out << Form.BodyScrollArea()->verticalScrollBar();
            for (QWidget *row : bodyRowsOf(Form)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (row->isVisibleTo(&Form) && !isFocusMark(row) && !shownRect(Form, row).isEmpty())
                    out << row;
            continue;
        }
        out << child;
    }
    return out;
}

struct Painted {
    QString name;
    QRect rect;
};

// The texts the form paints on its face, in the form's (physical) coordinates.
QList<Painted> paintedTexts(TQorMessageForm &Form)
{
    QList<Painted> out;
    const std::pair<const char *, Qor::TFaceTextArea *> areas[] = {
        {"content", Form.ContentArea}, {"expanded text", Form.ExpandedArea}, {"footer", Form.FooterArea}};
    for (const auto &[name, area] : areas) {
        QWidget *widget = area;
        if (widget && widget->isVisibleTo(&Form) && !widget->geometry().isEmpty())
            out << Painted{QString::fromLatin1(name), widget->geometry()};
    }
    TCustomQorTaskDialog *d = Form.DialogComponent;
    if (d && Form.ExpandButton && Form.ExpandButton->isVisibleTo(&Form) && !d->ExpandedText().isEmpty()) {
        const QString caption = Form.Expanded ? d->ExpandControlText() : d->CollapsControlText();
        const int w = QFontMetrics(Form.font()).horizontalAdvance(WithoutAccelerator(caption));
        QRect r(Form.ExpandButton->x() + Form.ExpandButton->width() + Form.SpacingX - 5, Form.ExpandButton->y(), w,
                Form.ExpandButton->height());
        if (Form.layoutDirection() == Qt::RightToLeft)
            r.moveLeft(Form.ExpandButton->x() - (Form.SpacingX - 5) - w);
        if (w > 0)
            out << Painted{QStringLiteral("expand caption"), r};
    }
    return out;
}

bool crossesRow(const QRect &R, int Y) { return R.top() <= Y && R.bottom() >= Y; }

QStyleOptionButton optionOf(QAbstractButton *B)
{
    QStyleOptionButton opt;
    opt.initFrom(B);
    opt.text = B->text();
    opt.icon = B->icon();
    opt.iconSize = B->iconSize();
    return opt;
}

// Size the button's text takes as its style draws it: "&" marks the accelerator, a line feed
// starts a line.
QSize shownTextSize(QAbstractButton *B) { return B->fontMetrics().size(Qt::TextShowMnemonic, B->text()); }

// An elided caption is deliberate when the full text is in the tooltip and the accessible name.
QString elisionFault(QWidget *W, const QString &Shown)
{
    if (!Shown.contains(QChar(0x2026)))
        return {};
    if (W->toolTip().isEmpty() || W->accessibleName() != W->toolTip())
        return QStringLiteral("%1 is elided without its full text in the tooltip and the accessible name")
            .arg(nameOf(W));
    return {};
}

QString buttonFault(QAbstractButton *B)
{
    QStyle *style = B->style();
    QStyleOptionButton opt = optionOf(B);
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton *>(B))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox *>(B))
        contents = QStyle::SE_CheckBoxContents;
    const QRect room = style->subElementRect(contents, &opt, B);
    const QSize text = shownTextSize(B);
    const int needed = text.width();
    if (needed > room.width())
        return QStringLiteral("%1 caption needs %2 px, has %3 (control %4)")
            .arg(nameOf(B))
            .arg(needed)
            .arg(room.width())
            .arg(rectText(B->geometry()));
    if (!B->text().isEmpty() && text.height() > B->height())
        return QStringLiteral("%1 caption is %2 px high, the control %3")
            .arg(nameOf(B))
            .arg(text.height())
            .arg(B->height());
    return elisionFault(B, B->text());
}

// A command link draws its glyph at 4 and its lines 3 pixels after it, one line per row.
QString commandLinkFault(TQorMessageForm &Form, TTaskDialogButton *Link)
{
    const QString caption = Link->Caption();
    if (caption.isEmpty())
        return {};
    const unsigned rtl = Link->layoutDirection() == Qt::RightToLeft ? dtRtlReading : 0u;
    int w = 0, h = 0;
    MeasureCommandLinkText(Form.DrawingCanvas(), caption, Link->HeadingFont(), Link->Font(), rtl, w, h, false);
    int spacedW = 0, spacedH = 0;
    MeasureCommandLinkText(Form.DrawingCanvas(), caption, Link->HeadingFont(), Link->Font(), rtl, spacedW, spacedH,
                           true);
    const int left = Link->Picture().isEmpty() ? 2 : 4 + Link->Picture().width() + 3;
    const bool elided = !Link->toolTip().isEmpty() && Link->accessibleName() == Link->toolTip();
    if (left + w > Link->width() && !elided)
        return QStringLiteral("%1 text needs %2 px, has %3").arg(nameOf(Link)).arg(left + w).arg(Link->width());
    if (qMax(h, spacedH) > Link->height())
        return QStringLiteral("%1 text is %2 px high, the link %3").arg(nameOf(Link)).arg(spacedH).arg(Link->height());
    return {};
}

QString labelFault(QLabel *Label)
{
    if (Label->text().isEmpty())
        return {};
    const int needed = Label->wordWrap() ? Label->heightForWidth(Label->width()) : Label->sizeHint().height();
    if (needed > Label->height())
        return QStringLiteral("%1 text is %2 px high, the label %3")
            .arg(nameOf(Label))
            .arg(needed)
            .arg(Label->height());
    if (!Label->wordWrap() && Label->sizeHint().width() > Label->width())
        return QStringLiteral("%1 text is %2 px wide, the label %3")
            .arg(nameOf(Label))
            .arg(Label->sizeHint().width())
            .arg(Label->width());
    return elisionFault(Label, Label->text());
}

// Highest contrast any pixel of Area (device pixels of Grab) has against Back.
double bestContrast(const QImage &Grab, const QRect &Area, TColor Back)
{
    double best = 1.0;
    const QRect inside = Area.intersected(Grab.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = Grab.pixel(x, y);
            best = std::max(best, ContrastRatio(rgbColor(qRed(p), qGreen(p), qBlue(p)), Back));
        }
    return best;
}

QRect toDevice(const QRect &R, qreal Ratio)
{
    return QRect(QPoint(qFloor(R.left() * Ratio), qFloor(R.top() * Ratio)),
                 QPoint(qCeil((R.right() + 1) * Ratio) - 1, qCeil((R.bottom() + 1) * Ratio) - 1));
}

QString colourText(TColor C) { return QStringLiteral("#%1").arg(C & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

// The style's indicator of a radio button or check box, in the form's coordinates.
QRect indicatorOf(TQorMessageForm &Form, QAbstractButton *B, QStyle::SubElement Element)
{
    QStyleOptionButton opt = optionOf(B);
    const QRect r = B->style()->subElementRect(Element, &opt, B);
    return QRect(B->mapTo(&Form, r.topLeft()), r.size());
}

// The control that holds the focus widget (a combo box for its line edit): the form's child, or
// a row of the scrolling body.
QWidget *focusedControl(TQorMessageForm &Form)
{
    QWidget *w = QApplication::focusWidget();
    QWidget *rows = bodyRowsOf(Form);
    QWidget *parent = rows && rows->isAncestorOf(w) ? rows : &Form;
    while (w && w->parentWidget() != parent)
        w = w->parentWidget();
    return w;
}

// What the form shows over a control and a few pixels around it, in device pixels.
QImage pictureAround(TQorMessageForm &Form, QWidget *Control)
{
    const QRect area = shownRect(Form, Control).adjusted(-3, -3, 3, 3).intersected(Form.rect());
    return Form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// A focus mark is the pixels that change when the control takes the focus: it must have a line's
// worth of them (as many as the control is high) at 3:1 against the same pixels without focus.
QString focusMarkFault(QWidget *Control, const QImage &Focused, const QImage &Unfocused)
{
    if (Focused.size() != Unfocused.size())
        return {};
    int changed = 0, contrasting = 0;
    double best = 1.0;
    for (int y = 0; y < Focused.height(); ++y)
        for (int x = 0; x < Focused.width(); ++x) {
            const QRgb a = Focused.pixel(x, y), b = Unfocused.pixel(x, y);
            if (a == b)
                continue;
            ++changed;
            const double ratio =
                ContrastRatio(rgbColor(qRed(a), qGreen(a), qBlue(a)), rgbColor(qRed(b), qGreen(b), qBlue(b)));
            best = std::max(best, ratio);
            if (ratio >= MinIndicatorContrast)
                ++contrasting;
        }
    const int needed = qCeil(Control->height() * Focused.devicePixelRatio());
    if (changed == 0)
        return QStringLiteral("%1 shows no mark of the focus").arg(nameOf(Control));
    if (contrasting < needed)
        return QStringLiteral("the focus mark of %1 has %2 of %3 changed pixels at 3:1 (needs %4; at most %5:1)")
            .arg(nameOf(Control))
            .arg(contrasting)
            .arg(changed)
            .arg(needed)
            .arg(best, 0, 'f', 2);
    return {};
}

} // namespace

QStringList CheckGeometry(TQorMessageForm &Form)
{
    QStringList faults;
    const QList<QWidget *> controls = controlsOf(Form);
    const QList<Painted> texts = paintedTexts(Form);
    const QRect client = Form.rect();
    for (int i = 0; i < controls.size(); ++i) {
        const QRect a = shownRect(Form, controls[i]);
        if (!client.contains(a))
            faults
                << QStringLiteral("%1 %2 leaves the client %3").arg(nameOf(controls[i]), rectText(a), rectText(client));
        for (int j = i + 1; j < controls.size(); ++j)
            if (a.intersects(shownRect(Form, controls[j])))
                faults << QStringLiteral("%1 %2 overlaps %3 %4")
                              .arg(nameOf(controls[i]), rectText(a), nameOf(controls[j]),
                                   rectText(shownRect(Form, controls[j])));
        for (const Painted &t : texts)
            if (a.intersects(t.rect))
                faults << QStringLiteral("%1 %2 overlaps the %3 %4")
                              .arg(nameOf(controls[i]), rectText(a), t.name, rectText(t.rect));
    }
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j)
            if (texts[i].rect.intersects(texts[j].rect))
                faults << QStringLiteral("the %1 %2 overlaps the %3 %4")
                              .arg(texts[i].name, rectText(texts[i].rect), texts[j].name, rectText(texts[j].rect));

    // The band's top line and the footer's separator run across the whole client.
    QList<std::pair<QString, int>> rules;
    const int bandLine = Form.BandTop - Form.SpacingY / 2;
    if (Form.BandTop > 0 && bandLine < Form.height())
        rules.append({QStringLiteral("band edge"), bandLine});
    const QRect footer = Form.GetFooterRect();
    if (footer.top() >= 0) {
        rules.append({QStringLiteral("footer line"), footer.top() - Form.SpacingY});
        rules.append({QStringLiteral("footer line"), footer.top() - Form.SpacingY + 1});
    }
    for (const auto &[name, y] : rules) {
        for (QWidget *c : controls)
            if (crossesRow(shownRect(Form, c), y))
                faults << QStringLiteral("%1 %2 crosses the %3 at y=%4")
                              .arg(nameOf(c), rectText(shownRect(Form, c)), name)
                              .arg(y);
        for (const Painted &t : texts)
            if (crossesRow(t.rect, y) && !(name == QLatin1String("band edge") && t.name == QLatin1String("footer")))
                faults << QStringLiteral("the %1 %2 crosses the %3 at y=%4").arg(t.name, rectText(t.rect), name).arg(y);
    }

    // Every button of a shown form is what a click at its centre reaches.
    for (QWidget *c : Form.isVisible() ? controls : QList<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(c) && !qobject_cast<TTaskDialogButton *>(c))
            continue;
        const QPoint centre = shownRect(Form, c).center();
        QWidget *hit = Form.childAt(centre);
        if (hit != c && !c->isAncestorOf(hit))
            faults << QStringLiteral("a click at the centre of %1 reaches %2")
                          .arg(nameOf(c), hit ? nameOf(hit) : QStringLiteral("the form"));
    }

    // The frame on the available screen.
    if (const QScreen *screen = Form.screen()) {
        const QRect available = screen->availableGeometry();
        const QRect frame = Form.frameGeometry();
        if (Form.isVisible() && !available.contains(frame))
            faults << QStringLiteral("the frame %1 (client %3) leaves the available screen %2")
                          .arg(rectText(frame), rectText(available), rectText(Form.geometry()));
        if (frame.width() > available.width() || frame.height() > available.height())
            faults << QStringLiteral("the frame %1 is larger than the available screen %2")
                          .arg(rectText(frame), rectText(available));
    }
    return faults;
}

QStringList CheckCaptions(TQorMessageForm &Form)
{
    QStringList faults;
    for (QWidget *c : controlsOf(Form)) {
        QString fault;
        if (auto *link = qobject_cast<TTaskDialogButton *>(c))
            fault = commandLinkFault(Form, link);
        else if (auto *button = qobject_cast<QAbstractButton *>(c))
            fault = button->text().isEmpty() ? QString() : buttonFault(button);
        else if (auto *label = qobject_cast<QLabel *>(c))
            fault = label->pixmap().isNull() ? labelFault(label) : QString();
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

QStringList CheckClient(TQorMessageForm &Form)
{
    QStringList faults = CheckGeometry(Form) + CheckCaptions(Form);
    faults.removeIf([](const QString &f) { return f.startsWith(QStringLiteral("the frame")); });
    return faults;
}

QStringList CheckColors(TQorMessageForm &Form, const QImage &Grab)
{
    QStringList faults;
    const TDialogColors &c = Form.Colors;
    const std::tuple<const char *, TColor, TColor, const char *> pairs[] = {
        {"text", c.Text, c.Face, "face"},
        {"text", c.Text, c.Band, "band"},
        {"instruction", c.Instruction, c.Face, "face"},
        {"link", c.Link, c.Face, "face"},
        {"link", c.Link, c.Band, "band"},
    };
    for (const auto &[what, fore, back, where] : pairs)
        if (ContrastRatio(fore, back) < MinTextContrast)
            faults << QStringLiteral("%1 %2 on the %3 %4 has %5:1")
                          .arg(QString::fromLatin1(what), colourText(fore), QString::fromLatin1(where),
                               colourText(back))
                          .arg(ContrastRatio(fore, back), 0, 'f', 2);
    if (Grab.isNull())
        return faults;

    const qreal ratio = Grab.devicePixelRatio();
    const auto indicatorFault = [&](QAbstractButton *B, QStyle::SubElement Element, TColor Back, const char *Where) {
        if (QWidget *rows = bodyRowsOf(Form);
            rows && rows->isAncestorOf(B) && !shownRect(Form, B).contains(indicatorOf(Form, B, Element)))
            return; // scrolled out of the body's view
        const QRect indicator = toDevice(indicatorOf(Form, B, Element), ratio);
        if (!Grab.rect().contains(indicator))
            return; // outside the client: a fault of the geometry
        const double best = bestContrast(Grab, indicator, Back);
        if (best < 3.0)
            faults << QStringLiteral("the indicator of %1 has at most %2:1 against the %3 %4")
                          .arg(nameOf(B))
                          .arg(best, 0, 'f', 2)
                          .arg(QString::fromLatin1(Where), colourText(Back));
    };
    for (QWidget *radio : Form.RadioButtonList)
        if (auto *b = qobject_cast<QRadioButton *>(radio); b && b->isVisibleTo(&Form) && !b->isChecked())
            indicatorFault(b, QStyle::SE_RadioButtonIndicator, c.Face, "face");
    if (QCheckBox *box = Form.VerificationCheckBox; box && box->isVisibleTo(&Form)) {
        indicatorFault(box, QStyle::SE_CheckBoxIndicator,
                       Form.BandTop > 0 && box->y() >= Form.BandTop - Form.SpacingY / 2 ? c.Band : c.Face,
                       "background");
        // Between the indicator and the caption the band shows through.
        const QRect indicator = indicatorOf(Form, box, QStyle::SE_CheckBoxIndicator);
        const QPoint gap = toDevice(QRect(indicator.right() + 2, indicator.center().y(), 1, 1), ratio).topLeft();
        // Behind the box: the band, or the face where there is none above it.
        const bool onBand = Form.BandTop > 0 && box->y() >= Form.BandTop - Form.SpacingY / 2;
        const TColor behind = onBand ? c.Band : c.Face;
        if (Grab.rect().contains(gap)) {
            const QRgb p = Grab.pixel(gap);
            const TColor seen = rgbColor(qRed(p), qGreen(p), qBlue(p));
            if (ContrastRatio(seen, behind) > 1.1)
                faults
                    << QStringLiteral("the verification box paints %1 on %2").arg(colourText(seen), colourText(behind));
        }
    }
    return faults;
}

QStringList CheckFocusMarks(TQorMessageForm &Form)
{
    QStringList faults;
    if (!Form.isActiveWindow()) {
        Form.activateWindow();
        if (!QTest::qWaitForWindowActive(&Form))
            return {QStringLiteral("the form could not be made active")};
    }
    // Each control is pictured with the focus after the Tab that brings it, and without after
    // the Tab that takes it on (a date picker takes a Tab per section first); the walk ends when
    // it comes round to a control it has seen.
    QSet<QWidget *> seen;
    QWidget *focused = nullptr;
    QImage focusedPicture;
    const int most = 3 * int(Form.findChildren<QWidget *>().size()) + 8;
    for (int step = 0; step < most; ++step) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Form, Qt::Key_Tab);
        QWidget *now = focusedControl(Form);
        if (now == focused)
            continue;
        if (focused) {
            const QString fault = focusMarkFault(focused, focusedPicture, pictureAround(Form, focused));
            if (!fault.isEmpty())
                faults << fault;
        }
        if (!now || seen.contains(now))
            break;
        seen.insert(now);
        focused = now;
        focusedPicture = pictureAround(Form, now);
    }
    return faults;
}

QStringList CheckRadioChoice(TQorMessageForm &Form)
{
    TCustomQorTaskDialog *d = Form.DialogComponent;
    if (!d || Form.RadioButtonList.isEmpty())
        return {};
    int checked = 0;
    for (int i = 0; i < Form.RadioButtonList.size(); ++i)
        if (auto *radio = qobject_cast<QRadioButton *>(Form.RadioButtonList[i]); radio && radio->isChecked())
            checked = RadioButtonIdBase + i;
    if (checked != d->ChosenRadioId())
        return {QStringLiteral("radio %1 is checked, the component reports %2").arg(checked).arg(d->ChosenRadioId())};
    return {};
}

bool WaitForPlacement(TQorMessageForm &Form)
{
    const QScreen *screen = Form.screen();
    if (!screen)
        return true;
    return QTest::qWaitFor([&] { return screen->availableGeometry().contains(Form.frameGeometry()); }, 500);
}

QStringList CheckAll(TQorMessageForm &Form, const QImage &Grab)
{
    return CheckGeometry(Form) + CheckCaptions(Form) + CheckColors(Form, Grab) + CheckRadioChoice(Form);
}

Snapshot TakeSnapshot(TQorMessageForm &Form)
{
    Snapshot s;
    s.Lines << QStringLiteral("client %1x%2").arg(Form.width()).arg(Form.height());
    // Without a band BandTop lies at or below the client's bottom, by the frame as it was known.
    s.Lines << (Form.BandTop >= Form.height() ? QStringLiteral("no band")
                                              : QStringLiteral("band %1").arg(Form.BandTop));
    // Every shown control, the unnamed input control by its class; a hidden one is as good as
    // none (scroll bars, say, are made when first needed).
    for (QWidget *c : Form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!c->isWindow() && c->isVisibleTo(&Form) && !isFocusMark(c))
            s.Lines << QStringLiteral("%1 %2").arg(nameOf(c), rectText(c->geometry()));
    }
    // The rows of a scrolling body where they lie in it, whatever it is scrolled to.
    if (QWidget *rows = bodyRowsOf(Form))
        for (QWidget *c : rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(&Form) && !isFocusMark(c))
                s.Lines << QStringLiteral("%1 %2 in the body").arg(nameOf(c), rectText(c->geometry()));
    for (const Painted &t : paintedTexts(Form))
        s.Lines << QStringLiteral("%1 %2").arg(t.name, rectText(t.rect));
    return s;
}

QStringList Differences(const Snapshot &Live, const Snapshot &Fresh)
{
    QStringList out;
    for (const QString &line : Live.Lines)
        if (!Fresh.Lines.contains(line))
            out << QStringLiteral("live: ") + line;
    for (const QString &line : Fresh.Lines)
        if (!Live.Lines.contains(line))
            out << QStringLiteral("fresh: ") + line;
    return out;
}

} // namespace dialogsweep
