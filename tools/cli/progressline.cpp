/*
 * Cuts a stream of bytes into text lines and turns a line into a command. The splitter keeps the
 * unfinished rest between calls, while the parser has no state and decides by the line's first
 * character; a line without a mark has to be a number.
 */
#include "tools/cli/progressline.h"

#include <QStringList>

#include <cmath>

namespace QorCli {

namespace {

// zenity's text lines: escapes as a C string writes them ("\n", "\t", "\\") become the characters.
QString unescape(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        // A backslash at the very end has no partner and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= Text.size()) {
            out += c;
            continue;
        }
        const QChar next = Text.at(++i);
        switch (next.unicode()) {
        case 'n': out += QStringLiteral("\\n"); break; // the dialog's own line break
        case 't': out += QLatin1Char('\t'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += c; out += next;
        }
    }
    return out;
}

} // namespace

TProgressCommand TProgressLineParser::parse(const QString &Line)
{
    const QString line = Line.trimmed();
    TProgressCommand command;
    if (line.isEmpty())
        return command;
    if (line.startsWith(QLatin1Char('#'))) {
        command.kind = TProgressCommand::pcContent;
        command.text = unescape(line.mid(1).trimmed());
        return command;
    }
    if (line.startsWith(QLatin1Char('@'))) {
        command.kind = TProgressCommand::pcInstruction;
        command.text = unescape(line.mid(1).trimmed());
        return command;
    }
    if (line.startsWith(QLatin1Char('!'))) {
        const QString word = line.mid(1).trimmed().toLower();
        if (word == QLatin1String("error"))
            command.kind = TProgressCommand::pcError;
        else if (word == QLatin1String("paused"))
            command.kind = TProgressCommand::pcPaused;
        else if (word == QLatin1String("normal"))
            command.kind = TProgressCommand::pcNormal;
        else if (word == QLatin1String("marquee"))
            command.kind = TProgressCommand::pcMarquee;
        else {
            command.kind = TProgressCommand::pcInvalid;
            // The line goes back as it was given, not trimmed, so that a message can quote it.
            command.text = Line;
        }
        return command;
    }
    bool ok = false;
    const double value = line.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        command.kind = TProgressCommand::pcInvalid;
        command.text = Line;
        return command;
    }
    command.kind = TProgressCommand::pcPercent;
    // Clamped before rounding, so a huge number cannot overflow the int: 42.5 gives 43, 150 gives
    // 100, -3 gives 0.
    command.percent = int(std::lround(qBound(0.0, value, 100.0)));
    return command;
}

QStringList TLineSplitter::feed(const QByteArray &Bytes)
{
    // Bytes are decoded only once their line is whole, so a UTF-8 character split between two
    // reads stays intact. "5\n10\n2" returns "5" and "10" and leaves "2" pending.
    FPending += Bytes;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype nl = FPending.indexOf('\n'); nl >= 0; nl = FPending.indexOf('\n', start)) {
        QByteArray line = FPending.mid(start, nl - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromUtf8(line);
        start = nl + 1;
    }
    FPending.remove(0, start);
    return lines;
}

QStringList TLineSplitter::finish()
{
    QStringList lines;
    if (!FPending.isEmpty())
        lines << QString::fromUtf8(FPending.endsWith('\r') ? FPending.chopped(1) : FPending);
    // Emptied so that a second finish() does not return the last line again.
    FPending.clear();
    return lines;
}

} // namespace QorCli
