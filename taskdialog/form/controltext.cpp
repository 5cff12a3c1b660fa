#include "taskdialog/form/controltext.h"

#include "taskdialog/form/inputtext.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace Qor {

namespace {

// The readable and writable string property that stands for the control's text: the user
// property when it is a string, else "text", else "title". Invalid when there is none.
QMetaProperty textProperty(const QWidget *Control)
{
    const QMetaObject *meta = Control->metaObject();
    const auto isString = [](const QMetaProperty &p) {
        return p.isValid() && p.isReadable() && p.isWritable() && p.metaType() == QMetaType::fromType<QString>();
    };
    if (const QMetaProperty user = meta->userProperty(); isString(user))
        return user;
    for (const char *name : {"text", "title"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && isString(meta->property(index)))
            return meta->property(index);
    }
    return {};
}

} // namespace

QString ControlText(const QWidget *Control)
{
    if (!Control)
        return {};
    if (auto *combo = qobject_cast<const QComboBox *>(Control))
        return combo->currentText();
    // Text editors follow the memo's rule: CR LF between lines, every other character as it was.
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(Control))
        return MemoInputText(plain->document()->toRawText());
    if (auto *rich = qobject_cast<const QTextEdit *>(Control))
        return MemoInputText(rich->document()->toRawText());
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(Control))
        return spin->text();
    if (const QMetaProperty property = textProperty(Control); property.isValid())
        return property.read(Control).toString();
    if (auto *editor = Control->findChild<const QLineEdit *>())
        return editor->text();
    return Control->windowTitle();
}

void SetControlText(QWidget *Control, const QString &Text)
{
    if (!Control)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(Control)) {
        if (combo->isEditable()) {
            combo->setEditText(Text);
        } else {
            combo->setCurrentIndex(combo->findText(Text, Qt::MatchFixedString));
        }
        return;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(Control)) {
        plain->setPlainText(MemoDocumentText(Text));
        return;
    }
    if (auto *rich = qobject_cast<QTextEdit *>(Control)) {
        rich->setPlainText(MemoDocumentText(Text));
        return;
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(Control)) {
        // Shown as given; a valid text also becomes the value, so that the box keeps showing it
        // when it rewrites its text from the value (as it does when it is shown).
        if (auto *editor = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
            editor->setText(Text);
        spin->interpretText();
        return;
    }
    if (const QMetaProperty property = textProperty(Control); property.isValid()) {
        property.write(Control, Text);
        return;
    }
    if (auto *editor = Control->findChild<QLineEdit *>()) {
        editor->setText(Text);
        return;
    }
    Control->setWindowTitle(Text);
}

} // namespace Qor
