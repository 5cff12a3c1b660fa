// The demo's main form as the window manager frames it: its outer size is the designed one (or
// wider for longer captions), and its frame stands at the designed place where all of it lies on
// the screen, else it is moved onto the screen. Run on a screen that holds the designed frame and
// on one that does not.

#include "app/demotranslation.h"
#include "app/uqorinputtaskdialogdemo.h"
#include "tests/support/realwindow.h"

#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using realwindow::X11Window;

const QPoint DesignedFramePos(753, 125);
const QSize DesignedFrameSize(414, 259);

struct Case {
    const char *name;
    QLocale locale;
    bool widerThanDesigned; // the captions need more room than the design gives
};

} // namespace

TEST(DemoWindow, FrameStandsWhereDesignedOrOnTheScreen)
{
    const Case cases[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates), false},
        {"German", QLocale(QLocale::German, QLocale::Germany), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TDemoTranslation translation(c.locale);
        TForm1 form;
        form.show();
        X11Window window(&form);
        ASSERT_TRUE(window.waitUntilManaged()) << "not framed";
        const QRect available = form.screen()->availableGeometry();

        // The form makes its size and place good once it knows its frame.
        const auto expectedFrame = [&] {
            const QRect frame = window.frameRectOnScreen();
            const QRect designed(DesignedFramePos, frame.size());
            return QRect(FramePositionOnScreen(designed, available), frame.size());
        };
        // Generous: on a loaded machine the window manager can take seconds to frame and place it.
        (void)QTest::qWaitFor([&] { return window.frameRectOnScreen() == expectedFrame(); }, 10000);
        QTest::qWait(100); // nothing moves it any more
        const QRect frame = window.frameRectOnScreen();

        EXPECT_EQ(frame.height(), DesignedFrameSize.height());
        if (c.widerThanDesigned)
            EXPECT_GT(frame.width(), DesignedFrameSize.width());
        else
            EXPECT_EQ(frame.width(), DesignedFrameSize.width());
        EXPECT_TRUE(available.contains(frame))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (available.contains(QRect(DesignedFramePos, frame.size())))
            EXPECT_EQ(frame.topLeft(), DesignedFramePos);
        else
            // Moved onto the screen as little as it takes: against its right or bottom edge.
            EXPECT_EQ(frame.topLeft(), FramePositionOnScreen(QRect(DesignedFramePos, frame.size()), available));
    }
}
