// The web engine as an installed client started by hand in a container meets it: run as root,
// without QTWEBENGINE_DISABLE_SANDBOX (this program clears it, whatever the scripts set). The
// contract editor starts, the client having switched the sandbox off itself and said so once;
// and an engine whose renderer goes shows an error in place of the editor while the program
// goes on (another editor still starts).

#include "core/i18n/lang.h"
#include "support/log_capture.h"
#include "web/editor/html_editor_widget.h"
#include "web/web_engine.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

using web::HtmlEditorWidget;

namespace {

constexpr int kEngineWaitMs = 60000;

std::unique_ptr<HtmlEditorWidget> shownEditor()
{
    auto editor = std::make_unique<HtmlEditorWidget>(QStringLiteral("<p>Üyelik sözleşmesi</p>"),
                                                     HtmlEditorWidget::ChangeCallback(),
                                                     HtmlEditorWidget::ReadyCallback(), 300);
    editor->resize(700, 300);
    editor->show();
    return editor;
}

} // namespace

class TestWebRootStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("The case is a client run as root; this machine runs the tests as another user.");
    }

    void editorStartsAsRootWithoutTheVariable()
    {
        testsupport::LogCapture log(testsupport::LogCapture::Forward::Yes);
        QVERIFY(qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"));
        const auto editor = shownEditor();
        QTRY_VERIFY_WITH_TIMEOUT(editor->state().editorReady || editor->state().failed,
                                 kEngineWaitMs);
        QVERIFY(editor->state().editorReady);
        QVERIFY(!editor->state().failed);
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
        // A second editor starts as the first did, and the switch is told once.
        const auto second = shownEditor();
        QTRY_VERIFY_WITH_TIMEOUT(second->state().editorReady, kEngineWaitMs);
        QCOMPARE(log.linesOf(QStringLiteral("stravon.web"))
                     .filter(QStringLiteral("without its sandbox"))
                     .size(),
                 1);
    }

    void rendererGoneShowsErrorInPlace()
    {
        const auto editor = shownEditor();
        QTRY_VERIFY_WITH_TIMEOUT(editor->state().editorReady, kEngineWaitMs);
        const qint64 renderer = editor->page()->renderProcessPid();
        QVERIFY(renderer > 0);
        QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(editor->state().failed, kEngineWaitMs);
        auto *failure = qobject_cast<QLabel *>(editor->failureView());
        QVERIFY(failure);
        QVERIFY(failure->isVisible());
        QCOMPARE(failure->text(), core::Lang::txt(QStringLiteral("editor_baslatilamadi")));
        QCOMPARE(failure->geometry(), editor->rect());
        QVERIFY(!editor->view()->isVisible());
        // The program goes on: the next editor starts.
        const auto next = shownEditor();
        QTRY_VERIFY_WITH_TIMEOUT(next->state().editorReady, kEngineWaitMs);
    }
};

int main(int argc, char *argv[])
{
    web::prepareApplication();
    // As a client started by hand would be: scripts/lib.sh exports the switch for the tests.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags.replace("--no-sandbox", "");
    if (!flags.contains("--disable-gpu"))
        flags += " --disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    QApplication application(argc, argv);
    TestWebRootStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_root_start.moc"
