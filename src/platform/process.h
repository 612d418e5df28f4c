#pragma once
#include <QString>
#include <QStringList>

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

} // namespace platform
