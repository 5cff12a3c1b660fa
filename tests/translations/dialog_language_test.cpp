// The dialog speaks the language of the installed translation: button captions (with their
// accelerators), the expand button's screen-reader name and picture errors; without one, English.

#include "captionfit.h"
#include "picturecontainer/htmlpicture.h"
#include "taskdialog/form/qormessageform.h"
#include "taskdialog/qortaskdialog.h"
#include "taskdialog/qortranslation.h"
#include "taskdialog/taskdialogbutton.h"

#include <QAccessible>
#include <QLibraryInfo>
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
    // installTranslator() keeps only a pointer, so the translator must live as long as it is
    // installed.
    QTranslator translator;
    bool installed = false;
    explicit ScopedComponentTranslation(const QLocale &Locale)
    {
        // True only when both steps succeed. When loading fails, nothing is installed; the English
        // row of Languages expects just that.
        installed = Qor::LoadTranslation(translator, Locale) && QCoreApplication::installTranslator(&translator);
    }
    ~ScopedComponentTranslation()
    {
        // Only what was installed is removed.
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
};

// The expected texts for one locale, one test parameter each. Captions include the "&" of the
// accelerator, because the buttons' text() is compared unstripped.
struct Language {
    const char *name;
    QLocale locale;
    bool translated;
    // By object name: OK, Yes, No, Cancel, Retry, Abort.
    QStringList captions;
    QString showDetails;
    QString hideDetails;
    QString pictureNotLoaded;
    // For a letter outside Latin the key is the code point of that letter, in upper case where the
    // script has one: 0x0414 is the Д of "&Да". Where the caption carries its accelerator in
    // brackets, as in "はい(&Y)", it is that Latin letter.
    Qt::Key yesKey; // the accelerator of the Yes button
};

// Each row is initialised by position. A new language needs all six captions, since the test
// indexes them without looking at the list's length, and a name of letters, digits or underscores
// that no other row has, since it becomes part of the test's name.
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
    {"French",
     QLocale(QLocale::French, QLocale::France),
     true,
     {"OK", "&Oui", "&Non", "Annuler", "&Réessayer", "&Fermer"},
     "Afficher les détails",
     "Masquer les détails",
     "Impossible de charger l'image",
     Qt::Key_O},
    {"Spanish",
     QLocale(QLocale::Spanish, QLocale::Spain),
     true,
     {"Aceptar", "&Sí", "&No", "Cancelar", "&Reintentar", "&Cerrar"},
     "Mostrar detalles",
     "Ocultar detalles",
     "No se pudo cargar la imagen",
     Qt::Key_S},
    {"Italian",
     QLocale(QLocale::Italian, QLocale::Italy),
     true,
     {"OK", "&Sì", "&No", "Annulla", "&Riprova", "&Chiudi"},
     "Mostra dettagli",
     "Nascondi dettagli",
     "Impossibile caricare l'immagine",
     Qt::Key_S},
    {"BrazilianPortuguese",
     QLocale(QLocale::Portuguese, QLocale::Brazil),
     true,
     {"OK", "&Sim", "&Não", "Cancelar", "&Tentar novamente", "&Fechar"},
     "Mostrar detalhes",
     "Ocultar detalhes",
     "Não foi possível carregar a imagem",
     Qt::Key_S},
    {"Russian",
     QLocale(QLocale::Russian, QLocale::Russia),
     true,
     {"ОК", "&Да", "&Нет", "Отмена", "&Повторить", "&Закрыть"},
     "Показать подробности",
     "Скрыть подробности",
     "Не удалось загрузить изображение",
     Qt::Key(0x0414)},
    {"Polish",
     QLocale(QLocale::Polish, QLocale::Poland),
     true,
     {"OK", "&Tak", "&Nie", "Anuluj", "&Ponów", "&Zamknij"},
     "Pokaż szczegóły",
     "Ukryj szczegóły",
     "Nie można wczytać obrazu",
     Qt::Key_T},
    {"Japanese",
     QLocale(QLocale::Japanese, QLocale::Japan),
     true,
     {"OK", "はい(&Y)", "いいえ(&N)", "キャンセル", "再試行(&R)", "閉じる(&C)"},
     "詳細を表示",
     "詳細を隠す",
     "画像を読み込めませんでした",
     Qt::Key_Y},
    {"SimplifiedChinese",
     QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China),
     true,
     {"确定", "是(&Y)", "否(&N)", "取消", "重试(&R)", "关闭(&C)"},
     "显示详细信息",
     "隐藏详细信息",
     "无法加载图像",
     Qt::Key_Y},
    {"Arabic",
     QLocale(QLocale::Arabic, QLocale::Egypt),
     true,
     {"موافق", "&نعم", "&لا", "إلغاء", "إ&عادة المحاولة", "إ&غلاق"},
     "إظهار التفاصيل",
     "إخفاء التفاصيل",
     "تعذّر تحميل الصورة",
     Qt::Key(0x0646)},
    {"Hebrew",
     QLocale(QLocale::Hebrew, QLocale::Israel),
     true,
     {"אישור", "&כן", "&לא", "ביטול", "&נסה שוב", "&סגור"},
     "הצג פרטים",
     "הסתר פרטים",
     "לא ניתן לטעון את התמונה",
     Qt::Key(0x05DB)},
};

void PrintTo(const Language &L, std::ostream *Out) { *Out << L.name; }

// Empty: it only ties both parameterised tests to the one list of languages.
class DialogLanguage : public ::testing::TestWithParam<Language> {};

QString accessibleName(QWidget *Widget)
{
    // Qt keeps ownership of the interface, so it is not deleted here. A widget without one yields
    // an empty name, which fails the comparison instead of crashing.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(Widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

TEST_P(DialogLanguage, ButtonsAndNamesSpeakTheInstalledLanguage)
{
    const Language &language = GetParam();
    // Declared first and so destroyed last: the dialog and its form live wholly within the
    // installed language.
    const ScopedComponentTranslation translation(language.locale);
    EXPECT_EQ(translation.installed, language.translated);

    TCustomQorTaskDialog d;
    d.SetTitle(QStringLiteral("Sync"));
    d.SetInstruction(QStringLiteral("Sync failed"));
    d.SetExpandedText(QStringLiteral("Details of the failure"));
    d.SetCommonButtons({cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose});
    // The form is built from a pointer to d; being declared after it, the form goes first.
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    form->ApplyFaceColors();
    form->show();
    // The caption check further down passes over invisible controls, so it means something only
    // for a form on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    // Object names do not change with the language, so they find the buttons whatever these show.
    // The order matches Language::captions; the close button goes by the name "Abort". The loop
    // runs to CommonButtonCount, so both lists need an entry for each common button.
    const char *names[] = {"OK", "Yes", "No", "Cancel", "Retry", "Abort"};
    for (int i = 0; i < CommonButtonCount; ++i) {
        auto *button = form->findChild<QPushButton *>(QLatin1String(names[i]));
        // Ends the test before a missing button is dereferenced.
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_EQ(button->text(), language.captions[i]) << names[i];
    }
    // Buttons are measured for the captions they show, whichever language came first.
    EXPECT_EQ(captionfit::cutOffReport(form.get()), "");

    // No caption beside the expand button: a screen reader still learns what it does.
    ASSERT_NE(form->ExpandButton, nullptr);
    // The name tells what a click would do next, so it reads "show" while the details are hidden
    // and must change to "hide" after the click.
    EXPECT_EQ(accessibleName(form->ExpandButton), language.showDetails);
    QTest::mouseClick(form->ExpandButton, Qt::LeftButton);
    // Checked first, so that a click that did not expand the form is not mistaken for a wrong
    // name.
    ASSERT_TRUE(form->Expanded);
    EXPECT_EQ(accessibleName(form->ExpandButton), language.hideDetails);

    // Picture errors keep their English text and are shown translated.
    const EPictureError error{QString::fromLatin1(PictureMessages::NotLoaded)};
    // message() must stay English in each language, while translatedMessage() follows the
    // installed one.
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
        // The last resort: if nothing else closes the dialog, this ends the modal loop after ten
        // seconds, so the test fails instead of hanging. With the form as context, the timer dies
        // with the form.
        QTimer::singleShot(10000, form, [form] { form->done(-99); });
        // A zero timer waits until the event loop runs, by which time the creation callback has
        // returned.
        QTimer::singleShot(0, form, [form, key] {
            // Qt matches mnemonics, like other shortcuts, only in the active window.
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
            // Waiting runs events, and in them the dialog may close and its form be deleted. The
            // guarded pointer then turns null, where the raw one would dangle.
            QPointer<TQorMessageForm> alive(form);
            // The key types its letter (a Cyrillic, Arabic or Hebrew one too), as the keyboard does.
            QTest::sendKeyEvent(QTest::Click, form->focusWidget() ? form->focusWidget() : form, key,
                                QString(QChar(char16_t(key))).toLower(), Qt::AltModifier);
            // A mnemonic clicks its button in an animation of a tenth of a second.
            (void)QTest::qWaitFor([&alive] { return !alive || !alive->isVisible(); }, 2000);
            // Closes the dialog after the two-second wait instead of leaving it to the ten-second
            // timer. The code is none of the buttons' ids, so the comparison with idYes fails.
            if (alive && alive->isVisible())
                alive->done(-5); // the key did not answer
        });
    };
    // Runs the modal loop in which the timers above fire, then gives the id of the button that
    // closed the dialog.
    EXPECT_EQ(d.Execute(), idYes);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLanguage, ::testing::ValuesIn(Languages),
                         [](const auto &Info) { return std::string(Info.param.name); });

namespace {

// A translation of Qt's own (qtbase_<language>.qm), installed while the object lives.
struct ScopedQtTranslation {
    QTranslator translator;
    bool installed = false;
    explicit ScopedQtTranslation(const QString &Language)
    {
        // Loads from the directory of the Qt installation in use. It stays false when the file is
        // not there, and callers assert on that.
        installed =
            translator.load(QStringLiteral("qtbase_") + Language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(&translator);
    }
    ~ScopedQtTranslation()
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
};

// The captions of a dialog with every common button, by object name.
QStringList shownCaptions()
{
    // Builds the form afresh on each call, so it picks up whichever translation is installed at
    // that moment. The form is never shown; the captions are read right after its creation.
    TCustomQorTaskDialog d;
    d.SetCommonButtons({cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose});
    d.SetExpandedText(QStringLiteral("More"));
    std::unique_ptr<TQorMessageForm> form(CreateEmulatedForm(&d));
    QStringList captions;
    for (const char *name : {"OK", "Yes", "No", "Cancel", "Retry", "Abort"})
        captions << form->findChild<QPushButton *>(QLatin1String(name))->text();
    // Comes last, at index 6, after the six buttons at 0 to 5.
    captions << accessibleName(form->ExpandButton);
    return captions;
}

} // namespace

TEST(QtTranslations, CommonButtonsTakeQtsOwnCaptions)
{
    // Czech: a language Qt translates and the component does not.
    {
        const ScopedQtTranslation qt(QStringLiteral("cs"));
        // Stops here when the file is absent, as the captions would prove nothing; the message
        // names the package to install.
        ASSERT_TRUE(qt.installed) << "qtbase_cs.qm (Debian: qt6-translations-l10n)";
        const QStringList captions = shownCaptions();
        // The expected captions are looked up while the translator is installed, so no Czech text
        // is written down here. mid(0, 6) leaves out the expand button's name at index 6, which is
        // the component's own text.
        EXPECT_EQ(captions.mid(0, 6), (QStringList{QCoreApplication::translate("QPlatformTheme", "OK"),
                                                   QCoreApplication::translate("QPlatformTheme", "&Yes"),
                                                   QCoreApplication::translate("QPlatformTheme", "&No"),
                                                   QCoreApplication::translate("QPlatformTheme", "Cancel"),
                                                   QCoreApplication::translate("QPlatformTheme", "Retry"),
                                                   QCoreApplication::translate("QPlatformTheme", "Close")}));
        // translate() returns the source text when it finds no translation, so the comparison
        // above would also hold with English on both sides. This shows that Czech was really used.
        EXPECT_NE(captions[3], "Cancel");
    }
    // French, which both translate: Qt's captions win, the component's own texts stay its own.
    {
        const ScopedComponentTranslation component(QLocale(QLocale::French, QLocale::France));
        const ScopedQtTranslation qt(QStringLiteral("fr"));
        ASSERT_TRUE(qt.installed);
        const QStringList captions = shownCaptions();
        // Index 4 is the Retry button. The next check rules out the component's French caption, so
        // the two translations cannot be confused.
        EXPECT_EQ(captions[4], QCoreApplication::translate("QPlatformTheme", "Retry"));
        EXPECT_NE(captions[4], "&Réessayer");
        EXPECT_EQ(captions[6], "Afficher les détails");
    }
    // Without either: English.
    EXPECT_EQ(shownCaptions(), (QStringList{"OK", "&Yes", "&No", "Cancel", "&Retry", "&Close", "Show details"}));
}

TEST(AutomaticTranslation, TheComponentInstallsItsTranslationForQLocaleUnlessTurnedOff)
{
    // A default-constructed QLocale is a copy of the current default, kept to restore it at the
    // end.
    const QLocale saved;
    // Set before automatic translation is turned on again, because the component chooses its
    // language by this default.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // A fresh start: the next component installs the translation for the default locale.
    Qor::SetAutomaticTranslation(false);
    Qor::SetAutomaticTranslation(true);
    EXPECT_EQ(shownCaptions(),
              (QStringList{"Aceptar", "&Sí", "&No", "Cancelar", "&Reintentar", "&Cerrar", "Mostrar detalles"}));
    // Must also take away the translation already installed: the default locale is still Spanish
    // below, yet the captions have to be English again.
    Qor::SetAutomaticTranslation(false);
    EXPECT_FALSE(Qor::AutomaticTranslation());
    EXPECT_EQ(shownCaptions(), (QStringList{"OK", "&Yes", "&No", "Cancel", "&Retry", "&Close", "Show details"}));
    // The default locale and the switch belong to the whole process, so both are set back for the
    // tests that follow. The checks above are EXPECTs, which do not leave the test, so these lines
    // run even after a failure.
    QLocale::setDefault(saved);
    Qor::SetAutomaticTranslation(true);
}
