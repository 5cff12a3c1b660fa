#pragma once

// What one run of qor-taskdialog shows and what it reports: the dialog's settings as the command
// line (or a JSON file) gives them, before any of them reaches the component.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QorCli {

// The dialog kinds of the zenity-compatible options; each brings zenity's buttons, outputs and
// exit statuses. zkNone: the program's own options decide everything.
enum TZenityKind { zkNone, zkEntry, zkQuestion, zkInfo, zkWarning, zkError, zkList, zkCalendar, zkProgress };

enum TInputKind { ikNone, ikEdit, ikPassword, ikMemo, ikCombo, ikComboEdit, ikDate };

enum TOutputFormat { ofText, ofJson };

enum TLinkAction { laOpen, laPrint };

// A common button by its option name ("ok", "yes", "no", "cancel", "retry", "close").
enum TCliButton { bOk, bYes, bNo, bCancel, bRetry, bClose };

struct TCliSettings {
    // --- texts
    QString title;
    QString instruction;
    QString content;
    QString expandedText;
    QString footer;
    QString expandLabel;   // caption beside the expand control while expanded
    QString collapseLabel; // ... while collapsed
    QString verificationText;

    // --- icons: a stock name ("warning", ...) or an image file read into the pixmap
    QString icon;
    QString iconFile;
    QString footerIcon;
    QString footerIconFile;

    // --- buttons
    QList<TCliButton> commonButtons;
    QStringList customButtons; // push buttons, or command links when commandLinks
    bool commandLinks = false;
    bool commandLinksNoIcon = false;
    QString defaultButton; // a common button's name, "none", or the 1-based number of a custom button

    // --- radio buttons
    QStringList radios;
    int defaultRadio = 0; // 1-based; 0: the first
    bool noDefaultRadio = false;

    // --- flags and placement
    bool markup = false;
    bool expanded = false;
    bool expandFooterArea = false;
    bool canMinimize = false;
    bool verificationChecked = false;
    bool allowCancel = false;
    int width = 0; // minimum client width, 0: the component's default
    bool centreOnOwner = false;
    std::optional<int> x;
    std::optional<int> y;

    // --- input
    TInputKind input = ikNone;
    QString inputText;
    QStringList items;
    QString dateFormat; // empty: ISO (yyyy-MM-dd), or zenity's in zenity mode
    QDate presetDate;   // --day/--month/--year of the calendar

    // --- progress
    bool progress = false;
    int percentage = 0;
    bool marquee = false;
    bool autoClose = false;
    bool noCancel = false;

    // --- time-out
    int timeoutSeconds = 0; // 0: none
    bool countdown = false;

    // --- results
    bool printButton = false;
    bool printRadio = false;
    bool printVerification = false;
    TOutputFormat output = ofText;
    TLinkAction onLink = laOpen;

    // --- zenity-compatible subset
    TZenityKind zenity = zkNone;
    QStringList columns;
    QStringList listValues; // the rows of --list, cell by cell
    bool radioList = false;
    QString okLabel;
    QString cancelLabel;
    bool zenityStyle = false;       // a zenity-only option was given
    bool customAreOkCancel = false; // the custom buttons stand for OK and Cancel (zenity's labels)
    QStringList radioValues;        // what each radio button prints (a list row's first column)

    // --- requests that end the run before any dialog
    bool help = false;
    bool version = false;
};

} // namespace QorCli
