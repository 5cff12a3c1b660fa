#include "taskdialog/form/captionbound.h"

#include "taskdialog/form/formmeasures.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QVariant>

#include <functional>

namespace Qor {

namespace {

const QChar Ellipsis(0x2026);
constexpr const char *WholeTextProperty = "qorWholeText";

// A cut never splits a surrogate pair or leaves a lone accelerator marker before the "…".
QString cleanCut(QString Kept)
{
    if (!Kept.isEmpty() && Kept.back().isHighSurrogate())
        Kept.chop(1);
    qsizetype markers = 0;
    for (qsizetype i = Kept.size() - 1; i >= 0 && Kept.at(i) == QLatin1Char('&'); --i)
        ++markers;
    if (markers % 2 == 1)
        Kept.chop(1);
    return Kept;
}

// Text as the label shows it in Width: the label breaks lines at blanks only, so that a word
// longer than a line gets line feeds where the line is full (and only then).
QString withLongWordsBroken(const QFont &Font, const QString &Text, int Width)
{
    const auto laidOut = [&](QTextOption::WrapMode Mode, const std::function<void(const QTextLine &)> &Each) {
        QTextLayout layout(Text, Font);
        QTextOption option;
        option.setWrapMode(Mode);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(Width);
            Each(line);
        }
        layout.endLayout();
    };
    bool overlong = false;
    laidOut(QTextOption::WordWrap, [&](const QTextLine &Line) { overlong |= Line.naturalTextWidth() > Width; });
    if (!overlong)
        return Text;
    QString shown;
    laidOut(QTextOption::WrapAtWordBoundaryOrAnywhere, [&](const QTextLine &Line) {
        const int end = Line.textStart() + Line.textLength();
        shown += Text.mid(Line.textStart(), Line.textLength());
        // Broken inside a word: the label needs the break spelled out.
        if (end < Text.size() && !Text.at(end - 1).isSpace() && !Text.at(end).isSpace())
            shown += QLatin1Char('\n');
    });
    return shown;
}

} // namespace

QString TCaptionBound::ElidedCaption(const QFontMetrics &Metrics, const QString &Caption, int Width)
{
    const auto fits = [&](qsizetype Count) {
        return Metrics.size(Qt::TextShowMnemonic, cleanCut(Caption.left(Count)) + Ellipsis).width() <= Width;
    };
    // Every shown character takes a pixel at least: no more than Width of them can fit.
    qsizetype low = 0, high = qMin<qsizetype>(Caption.size(), qMax(0, Width));
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return cleanCut(Caption.left(low)) + Ellipsis;
}

QString TCaptionBound::ElidedLines(const QFont &Font, const QString &Text, int Width, int Height)
{
    // Nothing to cut; the font is not loaded for it (a dialog without an instruction comes here).
    if (Text.isEmpty())
        return Text;
    const QFontMetrics Metrics(Font);
    const int lineHeight = qMax(1, Metrics.lineSpacing());
    const int maxLines = qMax(1, Height / lineHeight);
    // No more of a long text can show than a pixel per character on every line.
    const qsizetype enough = qsizetype(maxLines + 1) * qMax(1, Width);
    const QString head = withLongWordsBroken(Font, Text.left(enough), Width);
    QTextLayout layout(head, Font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = enough < Text.size();
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(Width);
        if (lines.size() == maxLines) {
            cut = true;
            break;
        }
        lines << head.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (!cut)
        return head;
    QString last = lines.isEmpty() ? QString() : lines.takeLast();
    last = Metrics.elidedText(last.trimmed() + Ellipsis + Ellipsis, Qt::ElideRight, Width);
    if (!last.endsWith(Ellipsis))
        last += Ellipsis;
    for (QString &line : lines)
        line = line.trimmed();
    lines << last;
    return lines.join(QLatin1Char('\n'));
}

bool TCaptionBound::BoundPushButton(QPushButton *Button, const QString &Caption, int MaxWidth)
{
    if (!Button || Button->width() <= MaxWidth)
        return false;
    // The caption shows in the button's contents, 8 pixels in from either side.
    Button->setText(ElidedCaption(Button->fontMetrics(), Caption, MaxWidth - 16));
    MarkElided(Button, Caption, true);
    Button->resize(MaxWidth, Button->height());
    return true;
}

void TCaptionBound::BoundIndicatorButton(QAbstractButton *Button, const QString &Caption, int Width)
{
    if (!Button)
        return;
    QStyleOptionButton option;
    option.initFrom(Button);
    option.rect.setWidth(Width);
    const QStyle::SubElement contents =
        qobject_cast<QRadioButton *>(Button) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    const int room = Button->style()->subElementRect(contents, &option, Button).width();
    const bool elided = Button->fontMetrics().size(Qt::TextShowMnemonic, Caption).width() > room;
    Button->setText(elided ? ElidedCaption(Button->fontMetrics(), Caption, room) : Caption);
    MarkElided(Button, Caption, elided);
    Button->resize(Width, Button->height());
}

void TCaptionBound::BoundLabel(QLabel *Label, const QString &Text, int Width, int MaxHeight)
{
    const QString shown = ElidedLines(Label->font(), Text, Width, MaxHeight);
    Label->setText(shown);
    // Shown as itself: "&" is no accelerator marker in the label.
    const bool elided = shown != Text;
    if (!elided && !Label->property(WholeTextProperty).isValid())
        return;
    Label->setToolTip(elided ? Text : QString());
    Label->setAccessibleName(elided ? Text : QString());
    Label->setProperty(WholeTextProperty, elided ? QVariant(Text) : QVariant());
}

void TCaptionBound::MarkElided(QWidget *Control, const QString &Caption, bool Elided)
{
    if (!Elided && !Control->property(WholeTextProperty).isValid())
        return;
    const QString whole = Elided ? WithoutAccelerator(Caption) : QString();
    Control->setToolTip(whole);
    Control->setAccessibleName(whole);
    Control->setProperty(WholeTextProperty, Elided ? QVariant(Caption) : QVariant());
}

QString TCaptionBound::WholeText(const QObject *Control, const QString &Shown)
{
    const QVariant whole = Control ? Control->property(WholeTextProperty) : QVariant();
    return whole.isValid() ? whole.toString() : Shown;
}

} // namespace Qor
