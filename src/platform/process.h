#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Starts the program of a command line directly, without a shell: the program and
// its arguments are split as the Windows command-line rules split them (blanks
// separate, double quotes group, backslashes escape only quotes). An empty command
// line starts nothing. With wait false it returns at once. False when nothing started.
bool RunProgram(const QString &commandLine, bool wait);
// Blanks are spaces and tabs; "" gives an empty argument; a quote left open runs to the
// end. 2n backslashes before a quote give n and the quote groups, 2n+1 give n and a
// literal quote; other backslashes are plain. The program name follows the same rules.
QStringList SplitCommandLine(const QString &commandLine);

// Tests learn of the programs that RunProgram starts without waiting: while an observer
// is set, it gets the process id of each as soon as it has started, so that a test can
// wait for the program to end, or see that none was started. The program itself never
// sets one; an empty function removes it.
void ObserveDetachedStarts(std::function<void(qint64 processId)> observer);

} // namespace platform
