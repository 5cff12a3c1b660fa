#pragma once

#include <QLocale>
#include <QTranslator>

// The demo's texts and the component's in the language of a locale, installed into the
// application for as long as the object lives. Locales without a translation leave the English
// texts.
class TDemoTranslation {
public:
    explicit TDemoTranslation(const QLocale &Locale);
    ~TDemoTranslation();
    TDemoTranslation(const TDemoTranslation &) = delete;
    TDemoTranslation &operator=(const TDemoTranslation &) = delete;

    // True when the demo has a translation for the locale (the component's comes with it).
    bool IsTranslated() const { return FDemoInstalled; }

private:
    QTranslator FComponent;
    QTranslator FDemo;
    bool FComponentInstalled = false;
    bool FDemoInstalled = false;
};
