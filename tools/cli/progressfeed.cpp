/*
 * Turns what arrives on a file descriptor into progress commands, driven by the event loop: the
 * notifier calls the reader, the splitter keeps an unfinished line between reads, and each whole
 * line is parsed and emitted.
 */
#include "tools/cli/progressfeed.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace QorCli {

TProgressFeed::TProgressFeed(int Fd, QObject *Parent) : QObject(Parent), FFd(Fd) {}

TProgressFeed::~TProgressFeed() = default;

void TProgressFeed::start()
{
    // A second call must not put another notifier on the same descriptor.
    if (FNotifier || FEnded)
        return;
    FNotifier = new QSocketNotifier(FFd, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TProgressFeed::readAvailable);
}

void TProgressFeed::readAvailable()
{
    char buffer[4096];
    const ssize_t n = ::read(FFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n > 0) {
        emitLines(FSplitter.feed(QByteArray(buffer, n)));
        return;
    }
    // End of input (or an error reading it, which ends it as well).
    FNotifier->setEnabled(false);
    // A last line without a line feed still goes out as a command, before ended().
    emitLines(FSplitter.finish());
    if (!FEnded) {
        FEnded = true;
        Q_EMIT ended();
    }
}

void TProgressFeed::emitLines(const QStringList &Lines)
{
    for (const QString &line : Lines)
        Q_EMIT command(TProgressLineParser::parse(line));
}

} // namespace QorCli
