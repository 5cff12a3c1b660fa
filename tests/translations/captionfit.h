#pragma once

// Whether the captions of a window's controls show whole: the caption's width and height in the
// control's font fit the rectangle in which its style draws it, and the control lies within its
// parent (which would cut it off otherwise).

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <ostream>
#include <string>

// Texts in failure messages as they read.
inline void PrintTo(const QString &Text, std::ostream *Out) { *Out << '"' << Text.toStdString() << '"'; }

namespace captionfit {

// The caption as shown: a single "&" marks the accelerator and is not drawn.
inline QString shownCaption(QString Caption)
{
    Caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    Caption.remove(QLatin1Char('&'));
    Caption.replace(QChar(1), QLatin1Char('&'));
    return Caption;
}

// Where the control's style draws its caption, in the control's coordinates.
inline QRect captionRect(const QWidget *Control)
{
    if (const auto *group = qobject_cast<const QGroupBox *>(Control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        // The style sizes the label to the caption; what lies outside the box is cut off.
        return group->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
            .intersected(group->rect());
    }
    if (const auto *label = qobject_cast<const QLabel *>(Control))
        return label->contentsRect();
    const auto *button = qobject_cast<const QAbstractButton *>(Control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                        : qobject_cast<const QCheckBox *>(button)  ? QStyle::SE_CheckBoxContents
                                                                                   : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(contents, &option, button);
}

inline QString captionOf(const QWidget *Control)
{
    if (const auto *group = qobject_cast<const QGroupBox *>(Control))
        return group->title();
    if (const auto *label = qobject_cast<const QLabel *>(Control))
        return label->text();
    return shownCaption(qobject_cast<const QAbstractButton *>(Control)->text());
}

// Every visible label, check box, radio button, push button and group box below Window whose
// caption does not show whole, with what it needs and what it has; empty when all fit.
inline QStringList captionsCutOff(const QWidget *Window)
{
    QStringList cutOff;
    for (const QWidget *control : Window->findChildren<QWidget *>()) {
        if (!control->isVisible()
            || !(qobject_cast<const QLabel *>(control) || qobject_cast<const QGroupBox *>(control)
                 || qobject_cast<const QAbstractButton *>(control)))
            continue;
        const QString caption = captionOf(control);
        if (caption.isEmpty())
            continue;
        const QFontMetrics metrics(control->font());
        const QSize needed(metrics.horizontalAdvance(caption), metrics.height());
        const QRect room = captionRect(control);
        const bool inParent = control->parentWidget()->rect().contains(control->geometry());
        if (needed.width() > room.width() || needed.height() > room.height() || !inParent)
            cutOff << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6%7")
                          .arg(control->objectName(), caption)
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height())
                          .arg(inParent ? QString() : QStringLiteral(", sticks out of its parent"));
    }
    return cutOff;
}

// The same as one readable text for a test's expectation: empty when all fit.
inline std::string cutOffReport(const QWidget *Window)
{
    return captionsCutOff(Window).join(QLatin1Char('\n')).toStdString();
}

} // namespace captionfit
