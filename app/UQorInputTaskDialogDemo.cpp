#include "UQorInputTaskDialogDemo.h"

#include "QorTaskDialog.h"
#include "ui_UQorInputTaskDialogDemo.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QLineEdit>

#include <climits>

using namespace Qor;

namespace {

// Position and outer size of the form at 96 pixels per inch (the window frame included).
constexpr int FormLeft = 753;
constexpr int FormTop = 125;
constexpr int FormOuterWidth = 414;
constexpr int FormOuterHeight = 259;

// The form's font: Tahoma 8 pt where installed, else the system's sans-serif at 8 pt.
QFont formFont()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return QFont(QStringLiteral("Tahoma"), 8);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , FUi(std::make_unique<Ui::TForm1>())
{
    setFont(formFont());
    FUi->setupUi(this);
    move(FormLeft, FormTop);

    // The radio group's items, numbered as the form lists them.
    FRadioGroup1Items = new QButtonGroup(this);
    const QList<QRadioButton *> items = {FUi->RadioGroup1Item0, FUi->RadioGroup1Item1, FUi->RadioGroup1Item2,
                                         FUi->RadioGroup1Item3, FUi->RadioGroup1Item4, FUi->RadioGroup1Item5};
    for (int i = 0; i < items.size(); ++i)
        FRadioGroup1Items->addButton(items[i], i);
    SetRadioGroup1ItemIndex(0);

    // A spin editor without limits.
    FUi->SpinEdit1->setRange(INT_MIN, INT_MAX);
    FUi->SpinEdit1->setValue(0);
    FUi->SpinEdit1->hide();

    // The input dialog component and its settings.
    QorInputTaskDialog1 = new TQorInputTaskDialog(this);
    QorInputTaskDialog1->setObjectName(QStringLiteral("QorInputTaskDialog1"));
    QorInputTaskDialog1->SetCommonButtons({cbOK, cbCancel});
    QorInputTaskDialog1->SetDefaultButton(0);
    QorInputTaskDialog1->SetIcon(tiInformation);
    QorInputTaskDialog1->SetInputType(itEdit);
    QorInputTaskDialog1->SetInputItems({QStringLiteral("BMW"), QStringLiteral("Audi"), QStringLiteral("Mercedes"),
                                        QStringLiteral("Porsche"), QStringLiteral("VW"), QStringLiteral("Ferrari")});
    QorInputTaskDialog1->SetTitle(QStringLiteral("Windows Vista Input dialog"));
    QorInputTaskDialog1->SetContent(QStringLiteral("Enter value here"));
    QorInputTaskDialog1->OnDialogInputSetText = [this](QObject *Sender, const QString &Text) {
        QorInputTaskDialog1DialogInputSetText(Sender, Text);
    };
    QorInputTaskDialog1->OnDialogInputGetText = [this](QObject *Sender, QString &Text) {
        QorInputTaskDialog1DialogInputGetText(Sender, Text);
    };

    connect(FUi->Button1, &QPushButton::clicked, this, [this] { Button1Click(FUi->Button1); });
}

TForm1::~TForm1() = default;

int TForm1::RadioGroup1ItemIndex() const
{
    return FRadioGroup1Items->checkedId();
}

void TForm1::SetRadioGroup1ItemIndex(int Index)
{
    if (QAbstractButton *item = FRadioGroup1Items->button(Index)) {
        item->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its checked button directly.
    FRadioGroup1Items->setExclusive(false);
    if (QAbstractButton *checked = FRadioGroup1Items->checkedButton())
        checked->setChecked(false);
    FRadioGroup1Items->setExclusive(true);
}

void TForm1::Button1Click(QObject *)
{
    switch (RadioGroup1ItemIndex()) {
    case 0: QorInputTaskDialog1->SetInputType(itEdit); break;
    case 1: QorInputTaskDialog1->SetInputType(itComboEdit); break;
    case 2: QorInputTaskDialog1->SetInputType(itComboList); break;
    case 3: QorInputTaskDialog1->SetInputType(itMemo); break;
    case 4: QorInputTaskDialog1->SetInputType(itDate); break;
    case 5:
        QorInputTaskDialog1->SetInputType(itCustom);
        QorInputTaskDialog1->SetInputControl(FUi->SpinEdit1);
        break;
    default: break;
    }
    QorInputTaskDialog1->SetInputText(FUi->Edit1->text());
    QorInputTaskDialog1->Execute();
    FUi->Edit2->setText(QorInputTaskDialog1->InputText());
}

void TForm1::QorInputTaskDialog1DialogInputSetText(QObject *, const QString &Text)
{
    // The text as given, even when it is no number: the editor shows it until it is edited.
    FUi->SpinEdit1->SetText(Text);
}

void TForm1::QorInputTaskDialog1DialogInputGetText(QObject *, QString &Text)
{
    Text = FUi->SpinEdit1->text();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FOuterSizeApplied)
        return;
    FOuterSizeApplied = true;
    // The stored size is the outer one: take the window frame off once it is known.
    const QSize frame = frameGeometry().size() - size();
    resize(FormOuterWidth - frame.width(), FormOuterHeight - frame.height());
}
