#include "uqorinputtaskdialogdemo.h"

#include "taskdialog/qortaskdialog.h"
#include "ui_uqorinputtaskdialogdemo.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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

// Room the fitted controls keep: inside the radio group right of its items, between the group
// and the column right of it, and right of and below everything on the form.
constexpr int GroupInnerMargin = 8;
constexpr int ColumnGap = 15;
constexpr int FormMargin = 16;

int widthForCaption(const QWidget *Control, int DesignedWidth)
{
    return qMax(DesignedWidth, Control->sizeHint().width());
}

} // namespace

QPoint FramePositionOnScreen(const QRect &Frame, const QRect &Available)
{
    const auto onto = [](int Start, int Length, int AreaStart, int AreaLength) {
        return qMax(AreaStart, qMin(Start, AreaStart + AreaLength - Length));
    };
    return {onto(Frame.left(), Frame.width(), Available.left(), Available.width()),
            onto(Frame.top(), Frame.height(), Available.top(), Available.height())};
}

TForm1::TForm1(QWidget *parent) : QWidget(parent), FUi(std::make_unique<Ui::TForm1>())
{
    setFont(formFont());
    FUi->setupUi(this);
    move(FormLeft, FormTop);
    for (QWidget *control : {static_cast<QWidget *>(FUi->RadioGroup1), static_cast<QWidget *>(FUi->Label1),
                             static_cast<QWidget *>(FUi->Edit1), static_cast<QWidget *>(FUi->Button1),
                             static_cast<QWidget *>(FUi->Label2), static_cast<QWidget *>(FUi->Edit2)})
        FDesignedGeometry.insert(control, control->geometry());
    for (QRadioButton *item : FUi->RadioGroup1->findChildren<QRadioButton *>())
        FDesignedGeometry.insert(item, item->geometry());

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
    TranslateComponentTexts();
    QorInputTaskDialog1->OnDialogInputSetText = [this](QObject *Sender, const QString &Text) {
        QorInputTaskDialog1DialogInputSetText(Sender, Text);
    };
    QorInputTaskDialog1->OnDialogInputGetText = [this](QObject *Sender, QString &Text) {
        QorInputTaskDialog1DialogInputGetText(Sender, Text);
    };

    connect(FUi->Button1, &QPushButton::clicked, this, [this] { Button1Click(FUi->Button1); });
    FitCaptions();
}

TForm1::~TForm1() = default;

int TForm1::RadioGroup1ItemIndex() const { return FRadioGroup1Items->checkedId(); }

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

void TForm1::QorInputTaskDialog1DialogInputGetText(QObject *, QString &Text) { Text = FUi->SpinEdit1->text(); }

void TForm1::TranslateComponentTexts()
{
    QorInputTaskDialog1->SetTitle(tr("Windows Vista Input dialog"));
    QorInputTaskDialog1->SetContent(tr("Enter value here"));
}

// Fonts and languages other than the design's need more room for some captions: each control keeps
// its designed place and grows to its caption, the radio group grows around its items, the column
// right of it moves along, and the form grows to hold everything.
void TForm1::FitCaptions()
{
    for (auto it = FDesignedGeometry.cbegin(); it != FDesignedGeometry.cend(); ++it)
        it.key()->setGeometry(it.value());
    FitRadioGroup();
    FitColumn();

    int right = 0;
    for (QWidget *control : FDesignedGeometry.keys()) {
        if (control->parentWidget() == this)
            right = qMax(right, control->geometry().right() + 1);
    }
    FFittedClientWidth = right + FormMargin;
    if (FOuterSizeApplied)
        ApplyOuterSize();
}

void TForm1::FitRadioGroup()
{
    QGroupBox *group = FUi->RadioGroup1;
    int groupWidth = qMax(group->width(), group->minimumSizeHint().width());
    for (QRadioButton *item : group->findChildren<QRadioButton *>()) {
        item->resize(widthForCaption(item, item->width()), qMax(item->height(), item->sizeHint().height()));
        groupWidth = qMax(groupWidth, item->x() + item->width() + GroupInnerMargin);
    }
    group->resize(groupWidth, group->height());
}

void TForm1::FitColumn()
{
    // Right of the radio group by the designed gap; the labels as wide as their captions, the
    // button as wide as its caption and the edits as wide as the button.
    const int shift = qMax(0, FUi->RadioGroup1->geometry().right() + 1 + ColumnGap - FUi->Label1->x());
    for (QLabel *label : {FUi->Label1, FUi->Label2}) {
        label->resize(widthForCaption(label, label->width()), qMax(label->height(), label->sizeHint().height()));
        label->move(label->pos() + QPoint(shift, 0));
    }
    const int columnWidth = widthForCaption(FUi->Button1, FUi->Button1->width());
    for (QWidget *field :
         {static_cast<QWidget *>(FUi->Edit1), static_cast<QWidget *>(FUi->Button1), static_cast<QWidget *>(FUi->Edit2)})
        field->setGeometry(field->x() + shift, field->y(), qMax(field->width(), columnWidth), field->height());
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (FDesignedGeometry.isEmpty()) // still being built
        return;
    if (event->type() == QEvent::LanguageChange) {
        FUi->retranslateUi(this);
        TranslateComponentTexts();
        FitCaptions();
    } else if (event->type() == QEvent::FontChange) {
        FitCaptions();
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FOuterSizeApplied)
        return;
    FOuterSizeApplied = true;
    ApplyOuterSize();
    PlaceOnScreen();
    WatchForTheFrame();
}

QMargins TForm1::FrameMargins() const
{
    const QWindow *window = windowHandle();
    return window && window->handle() ? window->frameMargins() : QMargins();
}

void TForm1::ApplyOuterSize()
{
    // The stored size is the outer one: the window frame is taken off once it is known. Captions
    // that need more room widen it.
    const QMargins frame = FrameMargins();
    resize(qMax(FormOuterWidth - frame.left() - frame.right(), FFittedClientWidth),
           FormOuterHeight - frame.top() - frame.bottom());
}

void TForm1::PlaceOnScreen()
{
    const QMargins frame = FrameMargins();
    const QRect designed(QPoint(FormLeft, FormTop), size().grownBy(frame));
    const QScreen *target = QGuiApplication::screenAt(designed.center());
    if (!target)
        target = screen();
    if (!target)
        return;
    const QPoint to = FramePositionOnScreen(designed, target->availableGeometry());
    if (frame.isNull()) {
        // Not framed yet: the window manager takes the position for its frame's.
        if (to != pos())
            move(to);
        return;
    }
    // Placed by its client, which sits inside the frame by the frame's margins.
    const QPoint client = to + QPoint(frame.left(), frame.top());
    if (client != geometry().topLeft())
        setGeometry(QRect(client, size()));
}

void TForm1::WatchForTheFrame()
{
    // The window manager frames the window a moment after it is shown, and the frame's size may
    // become known without any event reaching the form: it is looked for a short while, then
    // the outer size and the position are made good once.
    auto *watch = new QTimer(this);
    watch->setInterval(20);
    connect(watch, &QTimer::timeout, this, [this, watch, ticks = 0]() mutable {
        const bool framed = !FrameMargins().isNull();
        if (framed) {
            ApplyOuterSize();
            PlaceOnScreen();
        }
        if (framed || ++ticks >= 100) {
            watch->stop();
            watch->deleteLater();
        }
    });
    watch->start();
}
