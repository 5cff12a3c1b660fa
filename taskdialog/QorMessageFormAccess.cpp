// Keyboard and screen-reader access to what the form paints itself: the content, the expanded
// text and the footer as static texts with their links; names for the expand button and the input
// control.

#include "QorMessageForm.h"

#include "FaceTextArea.h"
#include "QorTaskDialog.h"
#include "TaskDialogButton.h"
#include "markup.h"
#include "markuplinks.h"

#include <QLabel>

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

void TQorMessageForm::SyncAccessibleTexts()
{
    TCustomQorTaskDialog *d = DialogComponent;
    if (!d)
        return;
    const bool hyperlinks = d->DialogFlags().contains(dfHyperlinks);
    SyncFaceTextArea(ContentArea, d->Content(), GetContentRect(), hyperlinks);
    SyncFaceTextArea(ExpandedArea, d->ExpandedText(), GetExpandedTextRect(), hyperlinks);
    SyncFaceTextArea(FooterArea, d->Footer(), GetFooterTextRect(), true);

    if (ExpandButton)
        ExpandButton->setAccessibleName(
            WithoutAccelerator(Expanded ? d->ExpandControlText() : d->CollapsControlText()));
    // The form's own input control answers the instruction, or the content when there is none.
    // A caller's control (itCustom) keeps the name its owner gave it.
    QWidget *input = InputControlWidget();
    if (input && input != BorrowedInputControl()) {
        const QString answered = !d->Instruction().isEmpty() ? d->Instruction()
                                                             : (ContentArea ? ContentArea->PlainText() : QString());
        input->setAccessibleName(answered);
    }
}

void TQorMessageForm::SyncFaceTextArea(TFaceTextArea *Area, const QString &Text, QRect Rect, bool Markup)
{
    if (!Area)
        return;
    if (Text.isEmpty() || Rect.isEmpty() || !DrawingCanvas()) { // an absent area is empty too
        Area->SetContents(QString(), {});
        Area->hide();
        return;
    }
    Area->setGeometry(Rect);
    QString plain;
    std::vector<TFaceTextArea::Link> links;
    if (Markup) {
        MarkupRenderInput in = MarkupInput(*DrawingCanvas(), Text, Rect);
        plain = MarkupPlainText(in);
        if (Text.contains(QLatin1String("<a"), Qt::CaseInsensitive)) {
            for (MarkupLink &found : MarkupLinks(in)) {
                TFaceTextArea::Link link{found.Href, found.Text, {}};
                // Into the area's own coordinates, mirrored within it for right to left.
                for (QRect r : found.Rects) {
                    r.translate(-Rect.topLeft());
                    if (IsRightToLeft())
                        r.moveLeft(Rect.width() - rectRight(r));
                    link.Rects.append(r);
                }
                links.push_back(std::move(link));
            }
        }
    } else {
        plain = Text;
        plain.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    Area->SetContents(plain, std::move(links));
    Area->show();
}
