// The gallery's dialogs, laid out and painted exactly as recorded: for every dialog as shown, after
// a live update of its texts and their return, and after a collapse and an expand, the geometry of
// every child control, the measured text sizes, the text rectangles and a hash of the painted
// pixels must equal tests/gallery/layout_record.txt. Reworking the form's code must leave all of it
// as it was; a change meant to alter the layout rewrites the record (TD_WRITE_LAYOUT_RECORD=1) in
// the commit that explains why.
#include "tools/gallery/gallery.h"

#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString recordPath()
{
    return QString::fromLocal8Bit(qgetenv("TD_TEST_SOURCE_DIR")) + QStringLiteral("/tests/gallery/layout_record.txt");
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The nearest Qt class of a widget: the record must not depend on the names of the form's own classes.
QString qtClassOf(const QWidget *w)
{
    const QMetaObject *meta = w->metaObject();
    while (meta && (!QByteArray(meta->className()).startsWith('Q') || QByteArray(meta->className()).contains("::")))
        meta = meta->superClass();
    return meta ? QString::fromLatin1(meta->className()) : QStringLiteral("?");
}

// Every widget of the form (its scroll bars' and text areas' too), one line each, sorted, so that
// the order objects are made in does not matter.
QStringList childLines(const TQorMessageForm &form)
{
    QStringList lines;
    for (const QWidget *w : form.findChildren<QWidget *>()) {
        if (w->isWindow())
            continue;
        QString line = QStringLiteral("  child %1 %2 %3 %4")
                           .arg(qtClassOf(w), w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName(),
                                rectText(w->geometry()),
                                w->isVisibleTo(&form) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            line += QStringLiteral(" \"%1\"").arg(button->text());
        lines << line;
    }
    lines.sort();
    return lines;
}

QString pixelHash(TQorMessageForm &form)
{
    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QStringList stateLines(TQorMessageForm &form, const QString &dialog, const QString &state)
{
    settle();
    QStringList lines;
    lines << QStringLiteral("%1 / %2").arg(dialog, state);
    lines << QStringLiteral("  client %1x%2 band %3 textleft %4 margins %5 %6 %7 %8")
                 .arg(form.width())
                 .arg(form.height())
                 .arg(form.BandTop)
                 .arg(form.TextLeft)
                 .arg(form.MarginX)
                 .arg(form.MarginY)
                 .arg(form.SpacingX)
                 .arg(form.SpacingY);
    lines << QStringLiteral("  measured content %1x%2 expanded %3x%4 top %5 footer %6x%7 expanded-state %8")
                 .arg(form.ContentWidth)
                 .arg(form.ContentHeight)
                 .arg(form.ExpandedWidth)
                 .arg(form.ExpandedHeight)
                 .arg(form.ExpandedTop)
                 .arg(form.FooterWidth)
                 .arg(form.FooterHeight)
                 .arg(form.Expanded ? 1 : 0);
    lines << QStringLiteral("  rects content %1 expanded %2 footer %3")
                 .arg(rectText(form.GetContentRect()), rectText(form.GetExpandedTextRect()),
                      rectText(form.GetFooterRect()));
    lines << childLines(form);
    lines << QStringLiteral("  pixels %1").arg(pixelHash(form));
    return lines;
}

// Changes the component's texts while the form shows them, as a live update does, and back.
void recordLiveUpdate(TQorMessageForm &form, const QString &dialog, QStringList &record)
{
    TCustomQorTaskDialog *component = form.DialogComponent;
    const QString content = component->Content();
    const QString footer = component->Footer();
    const QString instruction = component->Instruction();
    component->SetContent(content
                          + QStringLiteral(" The text changed while the dialog was shown, and it "
                                           "grew longer than it was before."));
    component->SetInstruction(instruction + QStringLiteral(" (updated)"));
    if (!footer.isEmpty())
        component->SetFooter(footer + QStringLiteral(" Updated."));
    form.RefreshTexts();
    record << stateLines(form, dialog, QStringLiteral("live update"));
    component->SetContent(content);
    component->SetInstruction(instruction);
    component->SetFooter(footer);
    form.RefreshTexts();
    record << stateLines(form, dialog, QStringLiteral("texts back"));
}

void recordExpandClicks(TQorMessageForm &form, const QString &dialog, QStringList &record)
{
    if (!form.ExpandButton)
        return;
    for (const char *state : {"first expand click", "second expand click"}) {
        QTest::mouseClick(form.ExpandButton, Qt::LeftButton, {}, form.ExpandButton->rect().center());
        record << stateLines(form, dialog, QString::fromLatin1(state));
    }
}

QStringList recordGallery()
{
    QStringList record;
    int index = 0;
    QTemporaryDir dir;
    RenderGallery(dir.path(), [&](QWidget &widget) {
        auto &form = static_cast<TQorMessageForm &>(widget);
        const QImage shown = form.grab().toImage();
        // The gallery names its pictures only after grabbing; the dialogs are numbered instead.
        const QString dialog = QStringLiteral("dialog %1 \"%2\"").arg(index++).arg(form.windowTitle());
        record << stateLines(form, dialog, QStringLiteral("shown"));
        recordLiveUpdate(form, dialog, record);
        recordExpandClicks(form, dialog, record);
        return shown;
    });
    return record;
}

TEST(LayoutRecord, GalleryDialogsAreLaidOutAndPaintedAsRecorded)
{
    const QStringList record = recordGallery();
    ASSERT_GT(record.size(), 100);
    QFile file(recordPath());
    if (qEnvironmentVariableIsSet("TD_WRITE_LAYOUT_RECORD")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(recordPath());
        file.write(record.join(QLatin1Char('\n')).toUtf8() + '\n');
        GTEST_SKIP() << "record written to " << qPrintable(recordPath());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(recordPath());
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first lines that differ, each under the state it belongs to.
    QString heading;
    int shown = 0;
    for (qsizetype i = 0; i < std::max(record.size(), expected.size()) && shown < 20; ++i) {
        const QString got = i < record.size() ? record[i] : QStringLiteral("(nothing)");
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(nothing)");
        if (!want.startsWith(QLatin1Char(' ')))
            heading = want;
        if (got != want) {
            ADD_FAILURE() << qPrintable(heading) << "\n  recorded: " << qPrintable(want)
                          << "\n  now:      " << qPrintable(got);
            ++shown;
        }
    }
    EXPECT_EQ(record.size(), expected.size());
}

} // namespace
