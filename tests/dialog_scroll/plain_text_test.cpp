// A tall text without markup scrolls like one with markup, and a paint draws only the paragraphs
// that show: the same pixels as the whole text clipped to its area, at any scroll position.
// Real Qt canvas.

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qt/qpaintercanvas.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qor;

namespace {

// Paragraphs of different lengths (some wrap, some are empty), with tabs and every kind of line
// break a plain text may hold.
QString plainLines(int Count)
{
    static const char *const breaks[] = {"\\n", "\r\n", "\n", "\r"};
    QString text;
    for (int i = 0; i < Count; ++i) {
        text += QStringLiteral("Line %1\tof a plain report").arg(i);
        if (i % 3 == 0)
            text += QStringLiteral(", long enough to wrap onto a second row of the area and then some more words");
        if (i % 7 == 0)
            text += QLatin1String(breaks[i % 4]); // an empty paragraph after it
        text += QLatin1String(breaks[i % 4]);
    }
    return text;
}

// Records the text of every drawing call, and the length of all text measured and of the longest
// text measured, while drawing as the real canvas does.
class RecordingCanvas : public QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    QStringList drawn;
    qsizetype measuredLength = 0;
    qsizetype longestMeasured = 0;
    int drawText(const QString &Text, QRect &Rect, unsigned Flags) override
    {
        if (!(Flags & dtCalcRect))
            drawn << Text;
        else {
            measuredLength += Text.size();
            longestMeasured = std::max(longestMeasured, Text.size());
        }
        return QPainterCanvas::drawText(Text, Rect, Flags);
    }
};

struct TallPlainDialog {
    TQorInputTaskDialog component;
    std::unique_ptr<TQorMessageForm> form;
    RecordingCanvas *canvas = nullptr;

    explicit TallPlainDialog(int Lines) : TallPlainDialog(plainLines(Lines)) {}

    explicit TallPlainDialog(const QString &Content)
    {
        component.SetTitle(QStringLiteral("Plain"));
        component.SetInstruction(QStringLiteral("Read this"));
        component.SetContent(Content);
        component.SetCommonButtons(TCommonButtons{cbOK});
        form.reset(CreateEmulatedForm(&component));
        auto recording = std::make_unique<RecordingCanvas>(form.get());
        canvas = recording.get();
        form->SetDrawingCanvas(std::move(recording));
        form->ApplyFaceColors();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }

    QScrollBar *bar() const { return form->TextAreaScrollBar(TQorMessageForm::taContent); }

    // Where the content's text is drawn: its area less the scroll bar.
    QRect textRect() const
    {
        QRect r = form->GetContentRect();
        r.setWidth(r.width() - form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form.get()));
        return r;
    }
};

TEST(TallPlainText, DrawsTheSamePixelsAsTheWholeTextAtEveryScrollPosition)
{
    TallPlainDialog dialog(600);
    TQorMessageForm &form = *dialog.form;
    QScrollBar *bar = dialog.bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QRect visible = dialog.textRect();
    QString whole = dialog.component.Content();
    whole.replace(QStringLiteral("\\n"), QStringLiteral("\r"));

    for (const int value :
         {0, 1, 3 * bar->singleStep() + 5, bar->maximum() / 2 + 7, bar->maximum() - 1, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        const QImage shown = form.grab().toImage();

        // The whole text drawn from its start, clipped to the area, on the same face.
        QImage expected = shown;
        {
            QPainter painter(&expected);
            painter.fillRect(visible, QColor::fromRgba(shown.pixel(visible.left() - 3, visible.top())));
            dialog.canvas->setPainter(&painter);
            CanvasFont font = dialog.canvas->font();
            font.color = form.Colors.Text;
            dialog.canvas->setFont(font);
            dialog.canvas->setClipRect(visible);
            QRect bounds(visible.left(), visible.top() - value, visible.width(), form.ContentHeight);
            dialog.canvas->drawText(whole, bounds, dtWordBreak | dtExpandTabs | dtNoPrefix);
            dialog.canvas->clearClip();
            dialog.canvas->setPainter(nullptr);
        }
        const QImage shownText = shown.copy(visible).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shownText, expected.copy(visible).convertToFormat(QImage::Format_RGB32));
        // Text was drawn: not an empty area compared with an empty one.
        const QRgb face = shown.pixel(visible.left() - 3, visible.top());
        int inked = 0;
        for (int y = 0; y < shownText.height(); ++y)
            for (int x = 0; x < shownText.width(); ++x)
                inked += shownText.pixel(x, y) != face;
        EXPECT_GT(inked, 100);
    }
}

TEST(TallPlainText, APaintDrawsOnlyTheParagraphsThatShow)
{
    TallPlainDialog dialog(20000);
    QScrollBar *bar = dialog.bar();
    ASSERT_NE(bar, nullptr);
    const QString content = dialog.component.Content();
    const int shownRows = dialog.textRect().height() / QFontMetrics(dialog.form->font()).height() + 1;

    for (const int value : {0, bar->maximum() / 2, bar->maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        dialog.canvas->drawn.clear();
        (void)dialog.form->grab();
        qsizetype drawnLength = 0;
        int drawnParagraphs = 0;
        for (const QString &text : dialog.canvas->drawn)
            if (text.contains(QStringLiteral("of a plain report"))) {
                drawnLength += text.size();
                drawnParagraphs += int(text.count(QStringLiteral("of a plain report")));
            }
        // Each shown row belongs to one paragraph at most, plus the one cut at either edge.
        EXPECT_GT(drawnParagraphs, 0);
        EXPECT_LE(drawnParagraphs, shownRows + 2);
        EXPECT_LT(drawnLength, content.size() / 100);
    }
}

// A long plain text is laid out paragraph by paragraph, once per width, to show: the paint draws
// what shows from the layout's measures, and the extent is the whole text's, whatever its
// paragraphs hold.
TEST(TallPlainText, AShowMeasuresParagraphsNotTheWholeTextAndGetsItsExtent)
{
    const QString word = QStringLiteral("Unbreakable").repeated(40);
    const struct {
        const char *name;
        QString content;
    } cases[] = {
        {"mixed breaks and tabs", plainLines(3000)},
        {"ends with a break", plainLines(400) + QStringLiteral("last\\n")},
        {"ends with empty paragraphs", plainLines(400) + QStringLiteral("\n\r\n\r")},
        {"words wider than the area", (word + QStringLiteral(" short ") + word + QStringLiteral("\n")).repeated(60)},
        {"spaces where lines wrap",
         (QStringLiteral("word ").repeated(30) + QStringLiteral("      trailing     \n")).repeated(200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TallPlainDialog dialog(c.content);
        TQorMessageForm &form = *dialog.form;
        ASSERT_NE(dialog.bar(), nullptr);
        ASSERT_TRUE(dialog.bar()->isVisible());
        // Laid out anew (the same text in a new string) and painted on the recording canvas: the
        // text is measured at the area's width and at the width beside the scroll bar, and the
        // paint draws from those measures instead of measuring it again.
        dialog.canvas->measuredLength = 0;
        dialog.canvas->longestMeasured = 0;
        dialog.component.SetContent(QString(c.content.constData(), c.content.size()));
        form.ArrangeControls();
        (void)form.grab();
        EXPECT_LT(dialog.canvas->measuredLength, c.content.size() * 5 / 2);
        // Never laid out whole: a layout of the whole text holds all of its glyphs at once.
        qsizetype longestParagraph = 0;
        for (const QString &paragraph : QString(c.content)
                                            .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                            .split(QLatin1Char('\n')))
            longestParagraph = std::max(longestParagraph, paragraph.size());
        EXPECT_LE(dialog.canvas->longestMeasured, longestParagraph);

        QString whole = c.content;
        whole.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
        QRect rect(0, 0, dialog.textRect().width(), 100);
        dialog.canvas->drawText(whole, rect, dtCalcRect | dtWordBreak | dtExpandTabs | dtNoPrefix);
        EXPECT_EQ(form.ContentHeight, rect.height());
        EXPECT_EQ(form.ContentWidth, rect.width());
    }
}

} // namespace
