#pragma once

// The control the dialog's input is typed in: one maker per input kind, the caller's own control
// borrowed for the run and given back after it, and the text each kind hands back.

#include "taskdialog/qortaskdialog.h"

#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;
class QDate;
class QLocale;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace Qor {

// The dialog's controls of the input kinds (at most one is made) and the borrowed one.
struct TInputControls {
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QDateEdit *datePicker = nullptr;
    QPlainTextEdit *memo = nullptr;
    QWidget *borrowed = nullptr;
};

class TInputControl {
public:
    // The makers, each a child of Parent, placed by the caller.
    static QLineEdit *NewLineEdit(QWidget *Parent, const QString &Text);
    // An editable combo box, or one that only offers its Items (ListOnly), showing Text.
    static QComboBox *NewComboBox(QWidget *Parent, const QStringList &Items, const QString &Text, bool ListOnly);
    // Keeps Text for the write-back: see WrittenBackText.
    QPlainTextEdit *NewMemo(QWidget *Parent, const QString &Text);
    // A date picker opens on today; no text is shown in it.
    static QDateEdit *NewDatePicker(QWidget *Parent);

    // The control of Type among C, or null.
    static QWidget *ControlOf(TInputType Type, const TInputControls &C);
    // Height the layout reserves for the control of Type.
    static int Room(TInputType Type);
    // The text the control of Type hands back when the dialog closes; none for itNone, for
    // itCustom (the dialog's handlers take part in that) and when the control was not made.
    std::optional<QString> WrittenBackText(TInputType Type, const TInputControls &C) const;

    // The text a picked date comes back as: Locale's short date format with its year widened to
    // four digits, so that the text reads back as the date picked (a two-digit year would read
    // as one of another century).
    static QString DateText(const QDate &Date, const QLocale &Locale);

    // Whether Control is Owner (the component's owner, when a widget) or one of Owner's parents:
    // such a control holds the dialog and cannot be taken into it.
    static bool HoldsOwner(const QWidget *Control, const QObject *Owner);
    // Takes the caller's Control into Form for the run and shows it there; the caller keeps its
    // former parent to give it back to.
    void Borrow(QWidget *Control, QWidget *Form);
    // The control taken, null when none was taken or it has died.
    QWidget *Borrowed() const { return FBorrowed.data(); }
    // The borrowed control goes back, hidden, to Home (parentless when that is gone), if it is
    // still in Form.
    void GiveBack(QWidget *Form, QWidget *Home);

private:
    QPointer<QWidget> FBorrowed;
    QString FMemoPreset; // the memo's text as handed in
};

} // namespace Qor
