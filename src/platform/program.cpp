#include "program.h"

#include "commondialog.h"
#include "editbox.h"
#include "hyperlinkbox.h"
#include "picturebutton.h"
#include "rollupmenu.h"
#include "shapebox.h"
#include "webview.h"
#include "window.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <map>

namespace platform {
namespace {

struct ProgramState {
    std::function<void()> exitRoutine;
    bool exitRoutineRan = false;
    int exitCode = 0;
    bool loopRunning = false;
    bool starting = false;     // the Created handler runs
    bool endRequested = false; // by RequestOrderlyEnd, and not carried out yet
    QPointer<SkinnedWindow> window;
    const QObject *controlsOwner = nullptr; // the window whose controls the table holds
    QHash<QString, QPointer<QObject>> controls;
    QSet<QString> missesReported;
    std::map<std::pair<QString, Event>, Handler> handlers;
};

ProgramState &state()
{
    static ProgramState s;
    return s;
}

QObject *createControl(const ControlLayout &c, SkinnedWindow *window)
{
    QWidget *parent = window;
    if (!c.parent.isEmpty()) {
        if (auto *box = qobject_cast<QWidget *>(state().controls.value(c.parent).data()))
            parent = box;
    }
    QWidget *widget = nullptr;
    switch (c.kind) {
    case ControlKind::EditBox:
        widget = c.edit.multiLine ? static_cast<EditBox *>(new MultiLineEditBox(c.name, c.edit, parent))
                                  : new SingleLineEditBox(c.name, c.edit, parent);
        break;
    case ControlKind::PictureButton:
        widget = new PictureButton(c.name, c.pictures, parent);
        break;
    case ControlKind::ShapeBox:
        widget = new ShapeBox(c.name, parent);
        break;
    case ControlKind::WebView:
        widget = new WebView(c.name, QUrl(c.startUrl), parent);
        break;
    case ControlKind::RollUpMenu:
        widget = new RollUpMenu(c.name, c.menuStore ? c.menuStore() : nullptr, parent);
        break;
    case ControlKind::HyperlinkBox:
        return new HyperlinkBox(c.name, c.caption, c.target, window);
    case ControlKind::CommonDialog:
        return new CommonDialog(c.name, window);
    }
    widget->setGeometry(c.left, c.top, c.width, c.height);
    if (c.handPointer)
        widget->setCursor(Qt::PointingHandCursor);
    widget->setVisible(c.visible);
    return widget;
}

// Only the program's own loop may be ended: QCoreApplication::exit also makes every
// later local loop (a message box's, a fetch's) return at once, which tests that load
// several windows in one process must not suffer.
void endLoop()
{
    if (state().loopRunning && QCoreApplication::instance())
        QCoreApplication::exit(state().exitCode);
}

// Closes the questions, dialogs and menus whose loops run above the program's own, as
// their close buttons would (a message box takes its escape answer, Cancel where it
// has one). True while such loops still run: they return only once control is back
// in them.
bool dismissNestedLoops()
{
    if (QThread::currentThread()->loopLevel() <= (state().loopRunning ? 1 : 0))
        return false;
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    return true;
}

void endInOrderWhenIdle()
{
    ProgramState &s = state();
    if (!s.endRequested || !s.window || s.starting)
        return; // LoadMainWindow comes back here once start-up has run
    if (s.window->isBeingDestroyed()) {
        s.endRequested = false; // the end is under way already
        return;
    }
    if (dismissNestedLoops()) {
        // A moment later rather than at once: the loops return only when control is
        // back in them, and a box that refused to close must not make this spin.
        QTimer::singleShot(10, QCoreApplication::instance(), endInOrderWhenIdle);
        return;
    }
    s.endRequested = false;
    EndProgram(0);
}

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

void RegisterExitRoutine(std::function<void()> routine)
{
    state().exitRoutine = std::move(routine);
    state().exitRoutineRan = false;
}

SkinnedWindow *LoadMainWindow(const WindowLayout &layout, std::vector<EventBinding> bindings)
{
    ProgramState &s = state();
    s.controls.clear();
    s.handlers.clear();
    for (auto &b : bindings)
        s.handlers[{b.control, b.event}] = std::move(b.handler);

    auto *window = new SkinnedWindow(layout);
    s.window = window;
    s.controlsOwner = window;
    // A window that goes away late (deleted later, after a newer one was loaded, as tests
    // do) must not take the newer window's controls or loop with it.
    QObject::connect(window, &QObject::destroyed, [window] {
        ProgramState &now = state();
        if (now.controlsOwner != window)
            return;
        now.controlsOwner = nullptr;
        now.controls.clear();
        endLoop();
    });
    for (const ControlLayout &c : layout.controls) {
        QObject *control = createControl(c, window);
        control->setObjectName(c.name);
        s.controls.insert(c.name, control);
    }
    s.starting = true;
    RaiseEvent(QString(), Event::Created);
    s.starting = false;
    window->show();
    if (s.endRequested)
        QTimer::singleShot(0, window, endInOrderWhenIdle);
    return window;
}

int RunMessageLoop()
{
    if (!state().window)
        return state().exitCode;
    state().loopRunning = true;
    QApplication::exec();
    state().loopRunning = false;
    return state().exitCode;
}

void EndProgram(int exitCode)
{
    ProgramState &s = state();
    s.exitCode = exitCode;
    if (s.window && !s.window->isBeingDestroyed())
        s.window->destroyWindow();
    if (!s.exitRoutineRan) {
        s.exitRoutineRan = true;
        if (s.exitRoutine)
            s.exitRoutine();
    }
    endLoop();
}

void RequestOrderlyEnd()
{
    ProgramState &s = state();
    if (s.endRequested || !QCoreApplication::instance())
        return;
    s.endRequested = true;
    QTimer::singleShot(0, QCoreApplication::instance(), endInOrderWhenIdle);
}

int ExitCode() { return state().exitCode; }

int SetVisualStyle(int style) { return style; }

SkinnedWindow *MainWindow() { return state().window.data(); }

QObject *FindControl(const QString &name)
{
    if (!state().window)
        return nullptr;
    return state().controls.value(name).data();
}

void ReportMissingControl(const QString &name, const char *kind)
{
    // Every handler runs while the window and all of its controls exist: a name or a
    // kind that does not match the layout is a fault of the program, never of the user.
    Q_ASSERT_X(false, "platform::Control", qPrintable(QStringLiteral("no %1 named %2").arg(QLatin1String(kind), name)));
    if (!state().missesReported.contains(name)) {
        state().missesReported.insert(name);
        qWarning("platform::Control: no %s named %s", kind, qUtf8Printable(name));
    }
}

bool RaiseEvent(const QString &control, Event event, int first, int second)
{
    ProgramState &s = state();
    auto it = s.handlers.find({control, event});
    if (it == s.handlers.end())
        return true;
    // Copy first: a handler may end the program, which clears the table.
    Handler handler = it->second;
    return std::visit(Overloaded{
                          [](const std::function<void()> &f) { f(); return true; },
                          [](const std::function<bool()> &f) { return f(); },
                          [&](const std::function<void(int)> &f) { f(first); return true; },
                          [&](const std::function<void(int, int)> &f) { f(first, second); return true; },
                      },
                      handler);
}

} // namespace platform
