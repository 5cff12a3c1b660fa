// The dialog speaks the language of the installed translation: button captions (with their
// accelerators), the expand button's screen-reader name and picture errors; without one, English.

#include "captionfit.h"
#include "picturecontainer/htmlpicture.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qortranslation.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAccessible>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qor;

namespace {

// The component's translation for a locale, installed while the object lives.
struct ScopedComponentTranslation {
    QTranslator translator;
    bool installed = false;
    explicit ScopedComponentTranslation(const QLocale &Locale)
    {
        installed = Qor::LoadTranslation(translator, Locale) && QCoreApplication::installTranslator(&translator);
    }
    ~ScopedComponentTranslation()
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
};

struct Language {
    const char *name;
    QLocale locale;
    bool translated;
    // By object name: OK, Yes, No, Cancel, Retry, Abort.
    QStringList captions;
    QString showDetails;
    QString hideDetails;
    QString pictureNotLoaded;
    Qt::Key yesKey; // the accelerator of the Yes button
};

const Language Languages[] = {
    {"English",
     QLocale(QLocale::English, QLocale::UnitedStates),
     false,
     {"OK", "&Yes", "&No", "Cancel", "&Retry", "&Close"},
     "Show details",
     "Hide details",
     "Could not load image",
     Qt::Key_Y},
    {"German",
     QLocale(QLocale::German, QLocale::Germany),
     true,
     {"OK", "&Ja", "&Nein", "Abbrechen", "&Wiederholen", "&Schließen"},
     "Details einblenden",
     "Details ausblenden",
     "Das Bild konnte nicht geladen werden",
     Qt::Key_J},
};

void PrintTo(const Language &L, std::ostream *Out) { *Out << L.name; }

class DialogLanguage : public ::testing::TestWithParam<Language> {};

QString accessibleName(QWidget *Widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(Widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

TEST_P(DialogLanguage, ButtonsAndNamesSpeakTheInstalledLanguage)
{
    const Language &language = GetParam();
    const ScopedComponentTranslation translation(language.locale);
    EXPECT_EQ(translation.installed, language.translated);

    TCustomQorTaskDialog d;
    d.SetTitle(QStringLiteral("Sync"));
    d.SetInstruction(QStringLiteral("Sync failed"));
    d.SetExpandedText(QStringLiteral("Details of the failure"));
    d.SetCommonButtons({cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose});
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    form->ApplyFaceColors();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    const char *names[] = {"OK", "Yes", "No", "Cancel", "Retry", "Abort"};
    for (int i = 0; i < CommonButtonCount; ++i) {
        auto *button = form->findChild<QPushButton *>(QLatin1String(names[i]));
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_EQ(button->text(), language.captions[i]) << names[i];
    }
    // Buttons are measured for the captions they show, whichever language came first.
    EXPECT_EQ(captionfit::cutOffReport(form.get()), "");

    // No caption beside the expand button: a screen reader still learns what it does.
    ASSERT_NE(form->ExpandButton, nullptr);
    EXPECT_EQ(accessibleName(form->ExpandButton), language.showDetails);
    QTest::mouseClick(form->ExpandButton, Qt::LeftButton);
    ASSERT_TRUE(form->Expanded);
    EXPECT_EQ(accessibleName(form->ExpandButton), language.hideDetails);

    // Picture errors keep their English text and are shown translated.
    const EPictureError error{QString::fromLatin1(PictureMessages::NotLoaded)};
    EXPECT_EQ(error.message(), "Could not load image");
    EXPECT_EQ(error.translatedMessage(), language.pictureNotLoaded);
}

TEST_P(DialogLanguage, AcceleratorOfTheShownCaptionAnswers)
{
    const Language &language = GetParam();
    const ScopedComponentTranslation translation(language.locale);

    TQorInputTaskDialog d;
    d.SetInstruction(QStringLiteral("Keep the file?"));
    d.SetCommonButtons({cbYes, cbNo});
    // Once shown: Alt + the Yes button's accelerator in this language, as a user types it.
    d.OnDialogCreated = [&d, key = language.yesKey](QObject *) {
        TQorMessageForm *form = d.EmulatedForm();
        QTimer::singleShot(10000, form, [form] { form->done(-99); });
        QTimer::singleShot(0, form, [form, key] {
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            QPointer<TQorMessageForm> alive(form);
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, key, Qt::AltModifier);
            // A mnemonic clicks its button in an animation of a tenth of a second.
            (void)QTest::qWaitFor([&alive] { return !alive || !alive->isVisible(); }, 2000);
            if (alive && alive->isVisible())
                alive->done(-5); // the key did not answer
        });
    };
    EXPECT_EQ(d.Execute(), idYes);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLanguage, ::testing::ValuesIn(Languages),
                         [](const auto &Info) { return std::string(Info.param.name); });
