// A right-to-left dialog mirrors as a whole: icon, instruction, buttons and expand row change
// sides, marked-up lines run from the right edge without overlapping, and a click lands on the
// link drawn under the pointer.

#include "shownform.h"
#include "taskdialog/qt/qtcolor.h"
#include "taskdialog/taskdialogbutton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qor;

namespace {

struct ScopedDirection {
    Qt::LayoutDirection saved = QGuiApplication::layoutDirection();
    explicit ScopedDirection(Qt::LayoutDirection D) { QGuiApplication::setLayoutDirection(D); }
    ~ScopedDirection() { QGuiApplication::setLayoutDirection(saved); }
};

void setUpDialog(TCustomQorTaskDialog &d)
{
    d.SetTitle(QStringLiteral("Direction"));
    d.SetIcon(tiInformation);
    d.SetInstruction(QStringLiteral("Mirrored dialog"));
    d.SetContent(QStringLiteral("one two three four five six seven <a href=\"first\">eight nine</a> ten eleven "
                                "twelve thirteen <a href=\"second\">fourteen</a> fifteen"));
    d.SetExpandedText(QStringLiteral("details"));
    d.SetExpandControlText(QStringLiteral("Hide"));
    d.SetCollapsControlText(QStringLiteral("Show"));
    d.SetDialogFlags({dfHyperlinks, dfExpandedByDefault});
    d.SetCommonButtons({cbOK, cbCancel});
}

// Columns of Area that hold a pixel differing from the area's background colour (its top-left).
QList<bool> inkColumns(const QImage &Image, const QRect &Area)
{
    const QRgb background = Image.pixel(Area.topLeft());
    QList<bool> ink(Area.width(), false);
    for (int x = 0; x < Area.width(); ++x)
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            if (Image.pixel(Area.left() + x, y) != background) {
                ink[x] = true;
                break;
            }
    return ink;
}

int count(const QList<bool> &Columns) { return int(Columns.count(true)); }

// Mean column of the pixels in Area whose colour is mostly the given channel (0 red, 1 green, 2 blue);
// -1 when there is none.
double meanColumnOf(const QImage &Image, const QRect &Area, int Channel)
{
    long long sum = 0;
    int n = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QRgb p = Image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            if (c[Channel] >= 96 && c[Channel] > c[(Channel + 1) % 3] + 64 && c[Channel] > c[(Channel + 2) % 3] + 64) {
                sum += x;
                ++n;
            }
        }
    return n == 0 ? -1 : double(sum) / n;
}

QRect contentOnScreen(TQorMessageForm &F)
{
    const QRect logical = F.GetContentRect();
    if (F.layoutDirection() == Qt::RightToLeft)
        return QRect(F.width() - logical.right() - 1, logical.y(), logical.width(), logical.height());
    return logical;
}

// Bounds of the pixels of Area drawn exactly in the colour Rgb (alpha ignored).
QRect drawnInColour(const QImage &Image, const QRect &Area, QRgb Rgb)
{
    QRect drawn;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) == (Rgb & 0xFFFFFF))
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

TEST(RightToLeft, ControlsChangeSides)
{
    ScopedDirection rtl(Qt::RightToLeft);
    TCustomQorTaskDialog d;
    setUpDialog(d);
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    const int w = f.width();
    ASSERT_NE(f.IconImage, nullptr);
    ASSERT_NE(f.ExpandButton, nullptr);
    // Icon at the right margin, the instruction left of it, not over it.
    EXPECT_EQ(f.IconImage->geometry().right() + 1, w - f.MarginX);
    EXPECT_LE(f.InstructionLabel->geometry().right(), f.IconImage->x() - f.SpacingX + 1);
    EXPECT_FALSE(f.InstructionLabel->geometry().intersects(f.IconImage->geometry()));
    // Push buttons at the left, the expand button at the right.
    auto *ok = f.findChild<QPushButton *>(QStringLiteral("OK"));
    auto *cancel = f.findChild<QPushButton *>(QStringLiteral("Cancel"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_LT(cancel->geometry().right(), w / 2);
    EXPECT_LT(cancel->x(), ok->x()); // the row reads from the right: OK first
    EXPECT_GT(f.ExpandButton->x(), w / 2);

    // The same dialog left to right has every control at its mirrored place.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    TCustomQorTaskDialog ltr;
    setUpDialog(ltr);
    ShownForm plain(ltr);
    ASSERT_EQ(plain.form->width(), w);
    for (const char *name : {"Image", "Instr", "OK", "Cancel", "ExpandButton"}) {
        SCOPED_TRACE(name);
        const QWidget *mirrored = f.findChild<QWidget *>(QString::fromLatin1(name));
        const QWidget *original = plain.form->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(mirrored && original);
        EXPECT_EQ(mirrored->x(), w - original->x() - original->width());
        EXPECT_EQ(mirrored->y(), original->y());
    }
}

TEST(RightToLeft, MarkupLinesRunFromTheRightEdgeWithoutOverlap)
{
    QImage images[2];
    QRect content;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        ScopedDirection scoped(direction);
        TCustomQorTaskDialog d;
        setUpDialog(d);
        ShownForm shown(d);
        images[direction == Qt::RightToLeft] = shown.grab();
        const QRect logical = shown.form->GetContentRect();
        // The content's area on screen: mirrored in the right-to-left form.
        content = direction == Qt::RightToLeft
                      ? QRect(shown.form->width() - logical.right() - 1, logical.y(), logical.width(), logical.height())
                      : logical;
        if (direction == Qt::LeftToRight)
            continue;
        const QList<bool> ltrInk = inkColumns(images[0], QRect(logical));
        const QList<bool> rtlInk = inkColumns(images[1], content);
        // Words drawn on top of each other would leave far fewer inked columns.
        EXPECT_GE(count(rtlInk), count(ltrInk) * 9 / 10);
        // The first line ends at the right edge of the area and starts well inside it.
        EXPECT_TRUE(rtlInk.mid(rtlInk.size() - 4).contains(true));
        EXPECT_TRUE(ltrInk.mid(0, 4).contains(true));
    }
}

TEST(RightToLeft, ClickingALinkWhereItIsDrawnFollowsIt)
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        ScopedDirection scoped(direction);
        TCustomQorTaskDialog d;
        setUpDialog(d);
        d.SetContent(QStringLiteral("plain words first then <a href=\"target\">the link</a> and more"));
        QStringList followed;
        d.OnDialogLinkClick = [&](QObject *, const QString &href) { followed << href; };
        ShownForm shown(d);
        TQorMessageForm &f = *shown.form;
        const QImage image = shown.grab();
        // Every pixel of the content area in the link colour is a place where the link was drawn.
        const QRect logical = f.GetContentRect();
        const QRect drawn = drawnInColour(image, contentOnScreen(f), toQColor(f.Colors.Link).rgb());
        ASSERT_FALSE(drawn.isEmpty());
        // Clicks further apart than a double click, at both ends of the drawn link, half way down.
        const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
        for (int x : {drawn.left() + 1, drawn.right() - 1})
            QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(x, drawn.center().y()), apart);
        EXPECT_EQ(followed, QStringList(2, QStringLiteral("target")));
        // Where plain words are drawn nothing is followed.
        followed.clear();
        const int plainX = direction == Qt::RightToLeft ? f.width() - logical.left() - 3 : logical.left() + 2;
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(plainX, logical.top() + 5), apart);
        EXPECT_TRUE(followed.isEmpty());
    }
}

TEST(RightToLeft, CommandLinkArrowPointsTheWayTheDialogReads)
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const bool rtl = direction == Qt::RightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        ScopedDirection scoped(direction);
        TCustomQorTaskDialog d;
        SetUpOneCommandLink(d);
        ShownForm shown(d);
        ASSERT_EQ(shown.form->CustomButtonList.size(), 1);
        const QWidget *link = shown.form->CustomButtonList.first();
        const QImage image = shown.grab();
        // The 16 x 16 glyph sits 4 pixels in from the side the dialog starts reading at.
        const int glyphLeft = rtl ? link->x() + link->width() - 4 - 16 : link->x() + 4;
        const int glyphTop = link->y() + (link->height() - 16) / 2;
        // The arrow's head carries most of its green: the green's centre lies towards the head.
        double sumX = 0;
        int green = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = image.pixel(glyphLeft + x, glyphTop + y);
                if (qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 20) {
                    sumX += x + 0.5;
                    ++green;
                }
            }
        ASSERT_GE(green, 20);
        const double centre = sumX / green;
        if (rtl)
            EXPECT_LT(centre, 7.5) << "the head is at the left";
        else
            EXPECT_GT(centre, 8.5) << "the head is at the right";
    }
}

// Words in three colours; their order on screen from left to right, as channel numbers.
TEST(RightToLeft, WordsAgainstTheDialogsDirectionKeepTheirReadingOrder)
{
    const QString hebrew1 = QString::fromUtf16(u"\u05D0\u05D1\u05D2\u05D3");
    const QString hebrew2 = QString::fromUtf16(u"\u05D4\u05D5\u05D6\u05D7");
    const QString hebrew3 = QString::fromUtf16(u"\u05D8\u05D9\u05DB\u05DC");
    const QString coloured = QStringLiteral("<font color=\"#FF0000\">%1</font> <font color=\"#00C000\">%2</font> "
                                            "<font color=\"#0000FF\">%3</font>");
    const struct {
        Qt::LayoutDirection direction;
        QString content;
        std::vector<int> leftToRight;
    } table[] = {
        {Qt::RightToLeft,
         coloured.arg(QStringLiteral("Open"), QStringLiteral("the"), QStringLiteral("file")),
         {0, 1, 2}},
        {Qt::LeftToRight,
         coloured.arg(QStringLiteral("Open"), QStringLiteral("the"), QStringLiteral("file")),
         {0, 1, 2}},
        {Qt::LeftToRight, coloured.arg(hebrew1, hebrew2, hebrew3), {2, 1, 0}},
        {Qt::RightToLeft, coloured.arg(hebrew1, hebrew2, hebrew3), {2, 1, 0}},
        // A Hebrew phrase inside an English line, and the other way round.
        {Qt::LeftToRight,
         QStringLiteral("Start <font color=\"#FF0000\">%1</font> <font color=\"#00C000\">%2</font> "
                        "<font color=\"#0000FF\">end</font>")
             .arg(hebrew1, hebrew2),
         {1, 0, 2}},
        {Qt::RightToLeft,
         QStringLiteral("%1 <font color=\"#FF0000\">Open</font> <font color=\"#00C000\">the</font> "
                        "<font color=\"#0000FF\">%2</font>")
             .arg(hebrew1, hebrew2),
         {2, 0, 1}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.direction == Qt::RightToLeft ? "right to left" : "left to right");
        SCOPED_TRACE(row.content.toStdString());
        ScopedDirection scoped(row.direction);
        TCustomQorTaskDialog d;
        setUpDialog(d);
        d.SetContent(row.content);
        ShownForm shown(d);
        const QImage image = shown.grab();
        const QRect area = contentOnScreen(*shown.form);
        std::vector<std::pair<double, int>> columns;
        for (int channel = 0; channel < 3; ++channel) {
            columns.push_back({meanColumnOf(image, area, channel), channel});
            ASSERT_GE(columns.back().first, 0) << "no ink of channel " << channel;
        }
        std::sort(columns.begin(), columns.end());
        std::vector<int> order;
        for (const auto &column : columns)
            order.push_back(column.second);
        EXPECT_EQ(order, row.leftToRight);
    }
}

TEST(RightToLeft, ALinkInAnEnglishRunIsShownInReadingOrderAndFollowedWhereDrawn)
{
    ScopedDirection scoped(Qt::RightToLeft);
    TCustomQorTaskDialog d;
    setUpDialog(d);
    d.SetContent(QStringLiteral("<font color=\"#FF0000\">Open</font> the <a href=\"target\">file</a> now"));
    QStringList followed;
    d.OnDialogLinkClick = [&](QObject *, const QString &href) { followed << href; };
    ShownForm shown(d);
    TQorMessageForm &f = *shown.form;
    const QImage image = shown.grab();
    const QRect area = contentOnScreen(f);
    const QRect drawn = drawnInColour(image, area, toQColor(f.Colors.Link).rgb());
    ASSERT_FALSE(drawn.isEmpty());
    // "Open the file now" reads left to right: the link lies right of the red "Open".
    const double red = meanColumnOf(image, area, 0);
    ASSERT_GE(red, 0);
    EXPECT_GT(drawn.left(), red);
    const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    for (int x : {drawn.left() + 1, drawn.center().x(), drawn.right() - 1})
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(x, drawn.center().y()), apart);
    EXPECT_EQ(followed, QStringList(3, QStringLiteral("target")));
    // The red word is no link.
    followed.clear();
    QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(int(red), drawn.center().y()), apart);
    EXPECT_TRUE(followed.isEmpty());
}

} // namespace
