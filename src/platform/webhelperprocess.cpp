#include "webhelperprocess.h"

#include "webprotocol/webprotocol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include <csignal>
#include <utility>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kHelperName = QStringLiteral("vornaki-web");

QString &overriddenProgramPath()
{
    static QString path;
    return path;
}

bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The web engine's flags as it reads them from its environment: blanks part them,
// except between double quotes, and the quotes go.
QStringList engineFlags(const QString &line)
{
    QStringList flags;
    QString flag;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u' ' && !quoted) {
            if (!flag.isEmpty())
                flags.append(flag);
            flag.clear();
        } else {
            flag += c;
        }
    }
    if (!flag.isEmpty())
        flags.append(flag);
    return flags;
}

// Whether the web engine, started with this environment, will end at once: it refuses
// to run as root with its sandbox, and says so only on the helper's standard error,
// which nobody reads. It counts the sandbox as off when QTWEBENGINE_DISABLE_SANDBOX is
// there (whatever its value) or when its flags hold the switch no-sandbox, written with
// one dash or two and with or without a value, before a lone "--" ends the switches.
bool engineRefusesRoot(const QProcessEnvironment &environment)
{
    if (::geteuid() != 0 || environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        return false;
    for (QString flag : engineFlags(environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))) {
        if (flag == u"--")
            break;
        if (flag.startsWith(u"--"))
            flag.remove(0, 2);
        else if (flag.startsWith(u'-'))
            flag.remove(0, 1);
        else
            continue;
        if (flag.section(u'=', 0, 0) == u"no-sandbox")
            return false;
    }
    return true;
}

// Said once per process: a second window's helper would only repeat it.
void warnEngineRefusesRoot()
{
    static bool warned = false;
    if (std::exchange(warned, true))
        return;
    qWarning("The web pages stay hidden: the web engine refuses to run as root with its sandbox on; "
             "set QTWEBENGINE_DISABLE_SANDBOX=1 to let it run without the sandbox.");
}

} // namespace

WebHelperProcess::WebHelperProcess(QObject *parent)
    : QObject(parent)
    , m_reader(std::make_unique<webprotocol::LineReader>())
{
    setObjectName(QStringLiteral("webHelper"));
}

WebHelperProcess::~WebHelperProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // Its views go with the window; nothing of the helper is worth waiting for.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

WebHelperProcess *WebHelperProcess::of(QWidget *widget)
{
    QWidget *window = widget->window();
    if (auto *helper = window->findChild<WebHelperProcess *>(QString(), Qt::FindDirectChildrenOnly))
        return helper;
    return new WebHelperProcess(window);
}

void WebHelperProcess::overrideProgramPath(const QString &path) { overriddenProgramPath() = path; }

QString WebHelperProcess::programPath()
{
    if (!overriddenProgramPath().isEmpty())
        return overriddenProgramPath();
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + kHelperName;
    if (isProgram(beside))
        return beside;
#ifdef VORNAKI_WEB_HELPER_BUILD_PATH
    const QString built = QStringLiteral(VORNAKI_WEB_HELPER_BUILD_PATH);
    if (isProgram(built))
        return built;
#endif
    return {};
}

int WebHelperProcess::openView(const QSize &size, const QUrl &url)
{
    if (!m_process && !start())
        return -1;
    if (m_lost || m_views >= webprotocol::kMaxViews)
        return -1;
    const int view = m_views++;
    m_process->write(webprotocol::FormatRequest({webprotocol::Request::Kind::Open, view, size, url}));
    return view;
}

void WebHelperProcess::showView(int view)
{
    if (m_process && !m_lost)
        m_process->write(webprotocol::FormatRequest({webprotocol::Request::Kind::Show, view, {}, {}}));
}

bool WebHelperProcess::start()
{
    const QString program = programPath();
    if (program.isEmpty()) {
        m_lost = true;
        return false;
    }
    m_process = new QProcess(this);
    m_process->setProgram(program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The helper's windows must live on the same X display as ours.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_process->setProcessEnvironment(environment);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    const pid_t viewer = ::getpid();
    // The helper must not outlive us even when we are killed: the kernel ends it when
    // we die. Checked once more after the request, in case we died before it.
    m_process->setChildProcessModifier([viewer] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != viewer)
            ::_exit(1);
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &WebHelperProcess::readReports);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A write to a helper that has gone is no reason to give up on its own.
        if (error == QProcess::FailedToStart)
            loseHelper();
        else if (error == QProcess::Crashed)
            helperEnded();
    });
    connect(m_process, &QProcess::finished, this, &WebHelperProcess::helperEnded);
    m_process->start(QIODevice::ReadWrite);
    return true;
}

void WebHelperProcess::readReports()
{
    m_reader->append(m_process->readAllStandardOutput());
    while (const auto line = m_reader->next()) {
        const auto report = webprotocol::ParseReport(*line);
        if (!report || report->view >= m_views)
            continue;
        switch (report->kind) {
        case webprotocol::Report::Kind::Window:
            emit windowCreated(report->view, report->windowId);
            break;
        case webprotocol::Report::Kind::Loaded:
            emit pageLoaded(report->view);
            break;
        case webprotocol::Report::Kind::Failed:
            emit pageFailed(report->view);
            break;
        }
        if (m_lost)
            return;
    }
    if (m_reader->isBroken()) {
        m_process->kill();
        loseHelper();
    }
}

void WebHelperProcess::helperEnded()
{
    // Only a helper that ended by itself can have been ended by its web engine; one
    // that never started or that we ended had another cause.
    if (!m_lost && engineRefusesRoot(m_process->processEnvironment()))
        warnEngineRefusesRoot();
    loseHelper();
}

void WebHelperProcess::loseHelper()
{
    if (m_lost)
        return;
    m_lost = true;
    emit lost();
}

} // namespace platform
