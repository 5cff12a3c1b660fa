#pragma once

// One line of a progress dialog's stdin: a percentage ("42", "42.5"), "#text" for the content
// (as zenity), "@text" for the instruction, or "!error", "!paused", "!normal", "!marquee" for the
// bar. Anything else is reported back as not understood.

#include <QString>
#include <QStringList>

namespace QorCli {

struct TProgressCommand {
    enum TKind { pcNone, pcPercent, pcContent, pcInstruction, pcError, pcPaused, pcNormal, pcMarquee, pcInvalid };
    TKind kind = pcNone; // pcNone: an empty line
    int percent = 0;     // 0..100 for pcPercent
    QString text;        // pcContent, pcInstruction; the line itself for pcInvalid
};

class TProgressLineParser {
public:
    static TProgressCommand parse(const QString &Line);
};

// Collects bytes as they arrive on a pipe and hands back whole lines (without their "\n" or
// "\r\n"), decoded as UTF-8; finish() returns a last line that had no line feed.
class TLineSplitter {
public:
    QStringList feed(const QByteArray &Bytes);
    QStringList finish();

private:
    QByteArray FPending;
};

} // namespace QorCli
