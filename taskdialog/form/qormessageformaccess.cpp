// Keyboard and screen-reader access to what the form paints itself: the content, the expanded
// text and the footer as static texts with their links; names for the expand button and the input
// control.

#include "taskdialog/form/qormessageform.h"

#include "taskdialog/form/facetextarea.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"
#include "taskdialog/markup/markup.h"
#include "taskdialog/qt/markuplinks.h"

#include <QCoreApplication>
#include <QLabel>

using namespace Qor;

namespace {

// The expand button's screen-reader name: its caption, or what it does when it has none.
QString ExpandButtonName(bool IsExpanded, const QString &Caption)
{
    if (!Caption.isEmpty())
        return WithoutAccelerator(Caption);
    return IsExpanded ? QCoreApplication::translate("TQorMessageForm", "Hide details")
                      : QCoreApplication::translate("TQorMessageForm", "Show details");
}

} // namespace

TFaceTextArea *TQorMessageForm::NewFaceTextArea(const QString &Name)
{
    auto *area = new TFaceTextArea(this);
    area->setObjectName(Name);
    area->hide();
    area->OnFollowLink = [this](const QString &Href) { FollowLink(Href); };
    area->OnFocusChanged = [this] { update(); };
    return area;
}

void TQorMessageForm::CreateContentArea(BuildState &)
{
    ContentArea = NewFaceTextArea(QStringLiteral("ContentText"));
}

void TQorMessageForm::CreateExpandedArea(BuildState &)
{
    ExpandedArea = NewFaceTextArea(QStringLiteral("ExpandedText"));
}

void TQorMessageForm::CreateFooterArea(BuildState &)
{
    FooterArea = NewFaceTextArea(QStringLiteral("FooterText"));
}

TFaceTextArea *TQorMessageForm::FaceTextArea(TTextArea A) const
{
    switch (A) {
    case taContent: return ContentArea;
    case taExpanded: return ExpandedArea;
    case taFooter: return FooterArea;
    }
    return nullptr;
}

void TQorMessageForm::SyncAccessibleTexts()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    for (TTextArea a : {taContent, taExpanded, taFooter})
        SyncFaceTextArea(FaceTextArea(a), a);

    if (ExpandButton)
        ExpandButton->setAccessibleName(ExpandButtonName(Expanded, Expanded ? d->ExpandControlText()
                                                                            : d->CollapsControlText()));
    // The form's own input control answers the instruction, or the content when there is none.
    // A caller's control (itCustom) keeps the name its owner gave it.
    QWidget *input = InputControlWidget();
    if (input && input != BorrowedInputControl()) {
        const QString answered = !d->Instruction().isEmpty() ? d->Instruction()
                                                             : (ContentArea ? ContentArea->PlainText() : QString());
        input->setAccessibleName(answered);
    }
}

void TQorMessageForm::SyncFaceTextArea(TFaceTextArea *Area, TTextArea A)
{
    if (!Area)
        return;
    QString text;
    QRect bounds, visible;
    if (!DrawingCanvas() || !TextAreaGeometry(A, text, bounds, visible) || visible.isEmpty()) {
        Area->SetContents(QString(), {});
        Area->hide();
        return;
    }
    // The area stands over the part of the text that shows; its links are where they are drawn.
    Area->setGeometry(visible);
    QString plain;
    std::vector<TFaceTextArea::Link> links;
    if (A == taFooter || DialogComponent->DialogFlags().contains(dfHyperlinks)) {
        MarkupRenderInput in = MarkupStyle(*DrawingCanvas(), bounds);
        in.Markup = PreparedText(A, text, Qt::CaseSensitive);
        // A text with links gives its plain text from the same pass that finds them.
        if (!text.contains(QLatin1String("<a"), Qt::CaseInsensitive)) {
            plain = MarkupPlainText(in);
        } else {
            for (MarkupLink &found : MarkupLinks(in, &plain)) {
                TFaceTextArea::Link link{found.Href, found.Text, {}};
                // Into the area's own coordinates, mirrored within it for right to left.
                for (QRect r : found.Rects) {
                    r.translate(-visible.topLeft());
                    if (IsRightToLeft())
                        r.moveLeft(visible.width() - rectRight(r));
                    link.Rects.append(r);
                }
                links.push_back(std::move(link));
            }
        }
    } else {
        plain = text;
        plain.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    Area->SetContents(plain, std::move(links));
    Area->show();
}
