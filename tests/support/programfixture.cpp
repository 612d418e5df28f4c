/*
 * Sets up and tears down a whole program run for a test. The constructor points the platform's
 * program directory at one temporary directory and makes another the current directory, with a
 * robot2 subdirectory for documents. It also aims the online settings at a local port that refuses
 * connections. The destructor deletes any remaining window, drains pending events and restores
 * both directories.
 */
#include "programfixture.h"

#include "platform/paths.h"
#include "shell/onlinesettings.h"
#include "shell/programentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure, even though the file was already truncated by then.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ProgramFixture::ProgramFixture()
{
    m_previousCurrentDir = QDir::currentPath();
    platform::OverrideProgramDirectory(m_programDir.path());
    QDir::setCurrent(m_currentDir.path());
    QDir(m_currentDir.path()).mkpath(QStringLiteral("robot2"));
    // Port 1 on the loopback refuses at once: the start-up probe finds no network.
    shell::Online().ProbeUrl = QStringLiteral("http://127.0.0.1:1/");
    shell::Online().BannerBaseUrl = QStringLiteral("http://127.0.0.1:1/");
    shell::Online().HelpPageUrl = QStringLiteral("http://127.0.0.1:1/help.html");
}

ProgramFixture::~ProgramFixture()
{
    // The window is deleted only if it still exists and is not already being destroyed.
    if (m_window && !m_window->isBeingDestroyed())
        delete m_window.data();
    // Runs before the directories are restored, so pending events still run while the temporary
    // directories exist and are current.
    settle();
    platform::OverrideProgramDirectory(QString());
    QDir::setCurrent(m_previousCurrentDir);
}

QString ProgramFixture::documentPath(const QString &name) const
{
    return m_currentDir.filePath(QStringLiteral("robot2/") + name);
}

QString ProgramFixture::programFile(const QString &name) const { return m_programDir.filePath(name); }

void ProgramFixture::writeDocument(const QString &name, const QByteArray &bytes) const
{
    WriteWholeFile(documentPath(name), bytes);
}

QByteArray ProgramFixture::readDocument(const QString &name) const { return ReadWholeFile(documentPath(name)); }

platform::SkinnedWindow *ProgramFixture::load()
{
    m_window = shell::StartMainWindow();
    return m_window.data();
}

platform::SkinnedWindow *ProgramFixture::start()
{
    if (load())
        (void)QTest::qWaitForWindowExposed(m_window.data());
    return m_window.data();
}

bool ProgramFixture::requestClose()
{
    if (!m_window)
        return true;
    m_window->close();
    settle();
    // The QPointer becomes null only once the window is deleted; a window that refused the close
    // stays non-null and gives false.
    return m_window.isNull();
}

void ProgramFixture::settle()
{
    // Three rounds, because handling a deletion can post further deferred deletions or events that
    // a single round would leave waiting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
