/*
 * Passes the command line to shell::ProgramEntry, whose result becomes the exit status.
 */
#include "shell/programentry.h"

int main(int argc, char *argv[])
{
    return shell::ProgramEntry(argc, argv);
}
