// One find request as the find button runs it, on the loaded main window with a 10 MB
// shortcut document: reading the editor's text, searching it, setting the selection.
// A repeated find reads a document that has not changed; the first find after an edit
// reads it anew. The parts are measured on their own too, to show where the time goes.

#include "platform/application.h"
#include "documents/search.h"
#include "names/controlnames.h"
#include "platform/codepage.h"
#include "platform/editbox.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/window.h"
#include "shell/onlinesettings.h"
#include "shell/programentry.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kNeedle = QStringLiteral("⑦f12 全部撤消");
const QString kAbsent = QStringLiteral("⑦f13 全部撤消");

// About 10 MB in code page 936: shortcut lines of Latin letters, markers and Chinese,
// with the needle once, near the end.
QString makeDocument()
{
    const QStringList lines = {
        QStringLiteral("②C 复制选中的内容"),       QStringLiteral("②V 粘贴剪贴板的内容"),
        QStringLiteral("③Z 重做上一步操作"),       QStringLiteral("④F4 关闭当前窗口"),
        QStringLiteral("Tab 在控件之间切换焦点"),  QStringLiteral("⑥Delete 打开任务管理器"),
    };
    QString text;
    qsizetype bytes = 0;
    const qsizetype target = 10 * 1024 * 1024;
    bool needlePlaced = false;
    for (int i = 0; bytes < target; ++i) {
        const QString &line = lines.at(i % lines.size());
        text += line;
        text += QLatin1Char('\n');
        bytes += platform::EncodeCodePage936(line).size() + 2;
        if (!needlePlaced && bytes > target - 4096) {
            text += kNeedle.toUpper() + QLatin1Char('\n');
            needlePlaced = true;
        }
    }
    return text;
}

platform::MultiLineEditBox *editor() { return platform::Control<platform::MultiLineEditBox>(names::kDocumentEditor); }
platform::EditBox *searchBox() { return platform::Control<platform::EditBox>(names::kSearchBox); }

void findRequest(benchmark::State &state, const QString &needle, bool found)
{
    searchBox()->setContent(needle);
    for (auto _ : state) {
        state.PauseTiming();
        editor()->setSelectionStart(0);
        editor()->setSelectionLength(0);
        state.ResumeTiming();
        documents::FindFromSearchBox();
    }
    if ((editor()->selectionLength() > 0) != found)
        state.SkipWithError("the find did not give the expected result");
}

void findNearTheEnd(benchmark::State &state) { findRequest(state, kNeedle, true); }
BENCHMARK(findNearTheEnd)->Unit(benchmark::kMillisecond);

void findNothing(benchmark::State &state) { findRequest(state, kAbsent, false); }
BENCHMARK(findNothing)->Unit(benchmark::kMillisecond);

// An edit that leaves the text as it was: the editor's text counts as changed all the same.
void editAtTheEnd()
{
    QTextCursor end = editor()->plainTextEdit()->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("x"));
    end.deletePreviousChar();
}

// The first find after an edit: the editor's text is read anew.
void findAfterAnEdit(benchmark::State &state)
{
    searchBox()->setContent(kNeedle);
    for (auto _ : state) {
        state.PauseTiming();
        editAtTheEnd();
        editor()->setSelectionStart(0);
        editor()->setSelectionLength(0);
        state.ResumeTiming();
        documents::FindFromSearchBox();
    }
}
BENCHMARK(findAfterAnEdit)->Unit(benchmark::kMillisecond);

// The parts of a find.
void readEditorTextAfterAnEdit(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        editAtTheEnd();
        state.ResumeTiming();
        QString text = editor()->content();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(readEditorTextAfterAnEdit)->Unit(benchmark::kMillisecond);

void searchTextOnly(benchmark::State &state)
{
    const QString text = editor()->content();
    for (auto _ : state)
        benchmark::DoNotOptimize(documents::FindTextForward(text, kAbsent, 1, true));
}
BENCHMARK(searchTextOnly)->Unit(benchmark::kMillisecond);

void selectNearTheEnd(benchmark::State &state)
{
    const int at = documents::FindTextForward(editor()->content(), kNeedle, 1, true) - 1;
    for (auto _ : state) {
        state.PauseTiming();
        editor()->setSelectionStart(0);
        editor()->setSelectionLength(0);
        state.ResumeTiming();
        editor()->setSelectionStart(at);
        editor()->setSelectionLength(int(kNeedle.size()));
    }
}
BENCHMARK(selectNearTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);

    // The program in a directory of its own, with no network.
    QTemporaryDir programDir;
    QTemporaryDir currentDir;
    platform::OverrideProgramDirectory(programDir.path());
    QDir::setCurrent(currentDir.path());
    QDir(currentDir.path()).mkpath(QStringLiteral("robot2"));
    shell::Online().ProbeUrl = QStringLiteral("http://127.0.0.1:1/");
    shell::Online().BannerBaseUrl = QStringLiteral("http://127.0.0.1:1/");
    shell::Online().HelpPageUrl = QStringLiteral("http://127.0.0.1:1/help.html");
    {
        QFile document(currentDir.filePath(QStringLiteral("robot2/1-1.vrn")));
        if (!document.open(QIODevice::WriteOnly))
            return 1;
        document.write(platform::EncodeCodePage936(makeDocument()).replace("\n", "\r\n"));
    }

    QPointer<platform::SkinnedWindow> window = shell::StartMainWindow();
    QCoreApplication::processEvents();
    if (!window || !editor() || editor()->content().size() < 1000000)
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete window.data();
    platform::OverrideProgramDirectory(QString());
    return 0;
}
