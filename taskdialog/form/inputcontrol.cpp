#include "taskdialog/form/inputcontrol.h"

#include "taskdialog/form/inputtext.h"
#include "taskdialog/qt/keptstylepictures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <limits>

namespace Qor {

namespace {

// The multi-line input: Enter is left to the dialog (it clicks the default button); Ctrl+Enter
// breaks the line instead.
class InputMemoEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (event->modifiers() & Qt::ControlModifier) {
                textCursor().insertBlock();
                event->accept();
            } else {
                event->ignore(); // travels on to the dialog
            }
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

QLineEdit *TInputControl::NewLineEdit(QWidget *Parent, const QString &Text)
{
    auto *edit = new QLineEdit(Parent);
    UseKeptStylePictures(edit);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setMaxLength(std::numeric_limits<int>::max()); // no cut below what a string holds
    edit->setText(Text);
    return edit;
}

QComboBox *TInputControl::NewComboBox(QWidget *Parent, const QStringList &Items, const QString &Text, bool ListOnly)
{
    auto *combo = new QComboBox(Parent);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The text is the user's: no completer may fill in an item while typing or on Enter, and
    // Enter must not swap a typed text for the item that matches it ignoring case.
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    combo->addItems(Items);
    combo->setEditText(Text);
    if (ListOnly) {
        combo->setEditable(false);
        int index = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).compare(Text, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        combo->setCurrentIndex(index);
    }
    return combo;
}

QPlainTextEdit *TInputControl::NewMemo(QWidget *Parent, const QString &Text)
{
    auto *memo = new InputMemoEdit(Parent);
    memo->setTabChangesFocus(true);
    memo->setPlainText(MemoDocumentText(Text));
    FMemoPreset = Text;
    return memo;
}

QDateEdit *TInputControl::NewDatePicker(QWidget *Parent)
{
    auto *picker = new QDateEdit(QDate::currentDate(), Parent);
    picker->setCalendarPopup(true);
    picker->setFocusPolicy(Qt::StrongFocus);
    return picker;
}

QWidget *TInputControl::ControlOf(TInputType Type, const TInputControls &C)
{
    switch (Type) {
    case itEdit: return C.edit;
    case itMemo: return C.memo;
    case itComboEdit:
    case itComboList: return C.combo;
    case itDate: return C.datePicker;
    case itCustom: return C.borrowed;
    case itNone: break;
    }
    return nullptr;
}

int TInputControl::Room(TInputType Type)
{
    switch (Type) {
    case itEdit:
    case itComboEdit:
    case itComboList:
    case itDate:
    case itCustom: return 30;
    case itMemo: return 70;
    case itNone: break;
    }
    return 0;
}

std::optional<QString> TInputControl::WrittenBackText(TInputType Type, const TInputControls &C) const
{
    switch (Type) {
    case itEdit:
        if (C.edit)
            return C.edit->text();
        break;
    case itMemo:
        if (C.memo) {
            // The document's text with CR LF between its lines and every other character kept;
            // the preset itself while the memo still shows what the preset showed.
            const QString text = MemoInputText(C.memo->document()->toRawText());
            return text == MemoInputText(MemoDocumentText(FMemoPreset)) ? FMemoPreset : text;
        }
        break;
    case itComboEdit:
    case itComboList:
        if (C.combo)
            return C.combo->currentText();
        break;
    case itDate:
        if (C.datePicker)
            return DateText(C.datePicker->date(), QLocale::system());
        break;
    case itCustom:
    case itNone: break;
    }
    return std::nullopt;
}

QString TInputControl::DateText(const QDate &Date, const QLocale &Locale)
{
    // Every run of "y" outside quoted literals becomes "yyyy".
    const QString format = Locale.dateFormat(QLocale::ShortFormat);
    QString wide;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            wide += c;
            ++i;
            continue;
        }
        if (!quoted && c == QLatin1Char('y')) {
            while (i < format.size() && format.at(i) == QLatin1Char('y'))
                ++i;
            wide += QLatin1String("yyyy");
            continue;
        }
        wide += c;
        ++i;
    }
    return Locale.toString(Date, wide);
}

void TInputControl::Borrow(QWidget *Control, QWidget *Form)
{
    FBorrowed = Control;
    Control->setParent(Form);
    Control->setVisible(true);
}

void TInputControl::GiveBack(QWidget *Form, QWidget *Home)
{
    QWidget *control = FBorrowed.data();
    if (!control || control == Form || !Form->isAncestorOf(control))
        return;
    control->hide();
    control->setParent(Home);
}

bool TInputControl::HoldsOwner(const QWidget *Control, const QObject *Owner)
{
    const auto *owner = qobject_cast<const QWidget *>(Owner);
    return Control && owner && (Control == owner || Control->isAncestorOf(owner));
}

} // namespace Qor
