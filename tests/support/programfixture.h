#pragma once
// Runs the whole program inside a test: its own program directory and current
// directory (kept apart, as they are for a user who starts the program from
// elsewhere), the main window loaded with its real layout and handlers, no network.
#include "platform/program.h"
#include "platform/window.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

// A whole file's bytes; empty when it cannot be read.
QByteArray ReadWholeFile(const QString &path);
// Creates or replaces the file with exactly these bytes.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);

class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    bool isValid() const { return m_programDir.isValid() && m_currentDir.isValid(); }
    QString programDir() const { return m_programDir.path(); }
    QString currentDir() const { return m_currentDir.path(); }
    QString documentPath(const QString &name) const;
    QString programFile(const QString &name) const;

    void writeDocument(const QString &name, const QByteArray &bytes) const;
    QByteArray readDocument(const QString &name) const;

    // Loads the window; its start-up order has run when this returns, and no event has
    // been handled since, so that a test can listen before anything that start-up set
    // going is heard from.
    platform::SkinnedWindow *load();
    // Loads the window and waits until it is on the screen.
    platform::SkinnedWindow *start();
    platform::SkinnedWindow *window() const { return m_window.data(); }
    // A close request, as the desktop sends it; true when the window went away.
    bool requestClose();
    // Runs the event loop until deferred deletions have happened.
    static void settle();

    template <class T> T *control(const QString &name) const { return platform::Control<T>(name); }

private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_currentDir;
    QString m_previousCurrentDir;
    QPointer<platform::SkinnedWindow> m_window;
};
