/*
 * Splits a command line into arguments and starts the first as a program. It either runs it
 * detached or waits for its end with its output forwarded to this process's channels. A test
 * observer, held in a function-local static, learns the process id of each detached start.
 */
#include "platform/process.h"

#include <QProcess>

#include <utility>

namespace platform {

namespace {
std::function<void(qint64)> &detachedStartObserver()
{
    static std::function<void(qint64)> observer;
    return observer;
}
} // namespace

QStringList SplitCommandLine(const QString &commandLine)
{
    QStringList arguments;
    QString current;
    bool inArgument = false; // an argument has begun, even an empty quoted one
    bool quoted = false;
    const qsizetype size = commandLine.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = commandLine.at(i);
        if (c == u'\\') {
            qsizetype run = 0;
            while (i + run < size && commandLine.at(i + run) == u'\\')
                ++run;
            // After this, i points at the run's last backslash. A run of 3 before a quote adds one
            // backslash and a literal quote, and ++i steps over that quote.
            i += run - 1;
            inArgument = true;
            if (i + 1 < size && commandLine.at(i + 1) == u'"') {
                // 2n backslashes and a quote: n backslashes, and the quote groups;
                // 2n+1: n backslashes and a literal quote.
                current += QString(run / 2, u'\\');
                if (run % 2 == 1) {
                    current += u'"';
                    ++i;
                }
            } else {
                current += QString(run, u'\\');
            }
        } else if (c == u'"') {
            // Quotes are dropped and only toggle grouping, so a"b c"d becomes the single argument
            // ab cd.
            quoted = !quoted;
            inArgument = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

bool RunProgram(const QString &commandLine, bool wait)
{
    QStringList arguments = SplitCommandLine(commandLine);
    // A line of blanks, or one whose program is "", starts nothing.
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    if (!wait) {
        qint64 processId = 0;
        if (!QProcess::startDetached(program, arguments, QString(), &processId))
            return false;
        if (detachedStartObserver())
            detachedStartObserver()(processId);
        return true;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // -1 means no time limit. True means only that the program started, whatever its exit.
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    return true;
}

void ObserveDetachedStarts(std::function<void(qint64 processId)> observer)
{
    detachedStartObserver() = std::move(observer);
}

} // namespace platform
