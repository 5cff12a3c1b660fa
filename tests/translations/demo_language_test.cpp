// The demo speaks the language of the locale it is given (its own texts and the component's), and
// every caption of its form shows whole in each language.

#include "app/demotranslation.h"
#include "app/uqorinputtaskdialogdemo.h"
#include "captionfit.h"
#include "taskdialog/qortaskdialog.h"
#include "ui_uqorinputtaskdialogdemo.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// What the demo must show in one locale. expectTexts compares the texts one by one, so a new text
// needs a field here, a value in each language's constant and a check there.
struct DemoTexts {
    const char *name;
    QLocale locale;
    // The answer TDemoTranslation must give for the locale. It is false for English, whose
    // expected texts are the source texts themselves.
    bool translated;
    QString windowTitle;
    QString groupTitle;
    QStringList items;
    QString button;
    QString presetLabel;
    QString resultLabel;
    QString dialogTitle;
    QString dialogContent;
};

// Initialised by position, so the values must keep the order of the fields. DemoLanguageChange
// also expects these texts once a translation has been taken away again.
const DemoTexts English{"English",
                        QLocale(QLocale::English, QLocale::UnitedStates),
                        false,
                        "TQorInputTaskDialog demo",
                        "Select input control",
                        {"Edit", "Combo editor", "Combo list", "Memo", "Date picker", "Custom control (spin editor)"},
                        "Show inputdialog",
                        "Preset input value:",
                        "Result:",
                        "Windows Vista Input dialog",
                        "Enter value here"};
const DemoTexts German{"German",
                       QLocale(QLocale::German, QLocale::Germany),
                       true,
                       "TQorInputTaskDialog-Demo",
                       "Eingabeelement auswählen",
                       {"Eingabefeld", "Kombinationsfeld mit Eingabe", "Auswahlliste", "Mehrzeiliges Eingabefeld",
                        "Datumsauswahl", "Eigenes Steuerelement (Drehfeld)"},
                       "Eingabedialog anzeigen",
                       "Vorgabewert der Eingabe:",
                       "Ergebnis:",
                       "Eingabedialog im Stil von Windows Vista",
                       "Geben Sie hier einen Wert ein"};

void expectTexts(TForm1 &Form, const DemoTexts &Texts)
{
    Ui::TForm1 *ui = Form.ui();
    EXPECT_EQ(Form.windowTitle(), Texts.windowTitle);
    EXPECT_EQ(ui->RadioGroup1->title(), Texts.groupTitle);
    // In the order of DemoTexts::items; the two lists are compared as wholes, so a swapped pair
    // fails as well.
    const QList<QRadioButton *> radios{ui->RadioGroup1Item0, ui->RadioGroup1Item1, ui->RadioGroup1Item2,
                                       ui->RadioGroup1Item3, ui->RadioGroup1Item4, ui->RadioGroup1Item5};
    QStringList items;
    for (QRadioButton *radio : radios)
        items << radio->text();
    EXPECT_EQ(items, Texts.items);
    EXPECT_EQ(ui->Button1->text(), Texts.button);
    EXPECT_EQ(ui->Label1->text(), Texts.presetLabel);
    EXPECT_EQ(ui->Label2->text(), Texts.resultLabel);
    EXPECT_EQ(Form.QorInputTaskDialog1->Title(), Texts.dialogTitle);
    EXPECT_EQ(Form.QorInputTaskDialog1->Content(), Texts.dialogContent);
    // Values are no texts to translate.
    EXPECT_EQ(ui->Edit1->text(), "preset");
    // value(0) gives an empty string for an empty list, so missing items fail the check instead of
    // stopping the program.
    EXPECT_EQ(Form.QorInputTaskDialog1->InputItems().value(0), "BMW");
}

// GoogleTest finds this by the type's namespace and names the parameter with it, instead of
// dumping the struct's bytes.
void PrintTo(const DemoTexts &T, std::ostream *Out) { *Out << T.name; }

class DemoLanguage : public ::testing::TestWithParam<DemoTexts> {};

} // namespace

TEST_P(DemoLanguage, FormAndDialogSpeakTheLocale)
{
    const DemoTexts &texts = GetParam();
    // Declared before the form, so the form is built with the translation in place and destroyed
    // before it goes.
    const TDemoTranslation translation(texts.locale);
    EXPECT_EQ(translation.IsTranslated(), texts.translated);
    TForm1 form;
    expectTexts(form, texts);
}

TEST_P(DemoLanguage, EveryCaptionShowsWhole)
{
    const TDemoTranslation translation(GetParam().locale);
    TForm1 form;
    form.show();
    // captionsCutOff skips controls that are not visible, so a form that never appeared would pass
    // with an empty report.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(captionfit::cutOffReport(&form), "");
    // Controls keep their designed places; only what needs more room grows.
    EXPECT_EQ(form.ui()->RadioGroup1->pos(), QPoint(16, 16));
    EXPECT_EQ(form.ui()->Label1->y(), 22);
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoLanguage, ::testing::Values(English, German),
                         [](const auto &Info) { return std::string(Info.param.name); });

TEST(DemoLanguageChange, ShownFormFollowsTheInstalledTranslation)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const int englishWidth = form.width();
    {
        // The translation holds for this block only; its end takes it away while the form stays on
        // screen.
        const TDemoTranslation translation(German.locale);
        // Qt posts the language change to top-level windows, so the form learns of it only when
        // events run.
        QCoreApplication::processEvents();
        expectTexts(form, German);
        EXPECT_EQ(captionfit::cutOffReport(&form), "");
    }
    // Removing the translation posts the same event again.
    QCoreApplication::processEvents();
    expectTexts(form, English);
    EXPECT_EQ(captionfit::cutOffReport(&form), "");
    // Back to the design's room where the English captions fit in it.
    EXPECT_EQ(form.width(), englishWidth);
}
