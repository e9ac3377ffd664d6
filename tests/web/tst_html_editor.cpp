// The HTML editor on the real web engine, offscreen: content given before the editor is ready
// lands in it, text crosses the bridge unchanged both ways, markup in the content runs nothing,
// and the editor loads and works without a single request leaving the machine.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "support/event_waits.h"
#include "support/test_parts.h"
#include "web/editor/html_editor_widget.h"
#include "web/web_engine.h"
#include "web_engine_test_main.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using testsupport::expectNothingFor;
using web::HtmlEditorWidget;

namespace {

// The engine starts slowly on a loaded machine; every wait for the editor gets this long.
constexpr int kEngineWaitMs = 30000;

// A script of the content reaching the program: a channel of its own to the editor's bridge.
const QString kCallBridge = QStringLiteral(
    "new QWebChannel(qt.webChannelTransport, c => c.objects.editorBridge.onContentChange('ran'))");

// Every request the engine makes for a page of the shared profile, noted by address.
class RequestLog final : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        requests.append(info.requestUrl());
    }

    //! The requests that would leave the program: anything but its resources and inline data.
    QList<QUrl> outside() const
    {
        QList<QUrl> found;
        for (const QUrl &url : requests)
            if (url.scheme() != u"qrc" && url.scheme() != u"data")
                found.append(url);
        return found;
    }

    QList<QUrl> requests;
};

// One editor box with what its callbacks heard.
struct Editor
{
    explicit Editor(const QString &initialHtml, int height = 300)
    {
        box = std::make_unique<HtmlEditorWidget>(
            initialHtml, [this](const QString &html) { changes.append(html); },
            [this] { ++readyCalls; }, height);
        box->resize(700, height);
        box->show();
    }

    bool waitReady() const
    {
        return QTest::qWaitFor([this] { return readyCalls > 0; }, kEngineWaitMs);
    }

    //! Runs a script in the document and waits for its result.
    QVariant run(const QString &script) const
    {
        QVariant result;
        bool done = false;
        box->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, kEngineWaitMs))
            qWarning("The script did not answer: %s", qPrintable(script));
        return result;
    }

    QString plainText() const { return run(QStringLiteral("getPlainText()")).toString(); }
    QString editorHtml() const
    {
        return run(QStringLiteral("document.querySelector('.ql-editor').innerHTML")).toString();
    }

    //! Types as the user does: the caret at the end of the text, then the keys.
    void typeAtEnd(const QString &text) const
    {
        box->activateWindow();
        box->view()->setFocus();
        run(QStringLiteral("document.querySelector('.ql-editor').focus()"));
        QWidget *target = box->view()->focusProxy();
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
        // Letter by letter with its text, as a keyboard sends letters beyond ASCII.
        for (const QChar letter : text) {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        }
    }

    std::unique_ptr<HtmlEditorWidget> box;
    QStringList changes;
    int readyCalls = 0;
};

} // namespace

class TestHtmlEditor : public QObject
{
    Q_OBJECT

    RequestLog *m_requests = nullptr;
    // Each row waits seconds for the engine's processes, hardly working: ctest runs the rows
    // in parts side by side.
    testsupport::TestParts m_parts;

private slots:
    void initTestCase()
    {
        core::AppContext::reset();
        QVERIFY(core::Lang::load(QStringLiteral("tr")));
        m_requests = new RequestLog;
        web::sharedProfile()->setUrlRequestInterceptor(m_requests);
    }

    void cleanupTestCase()
    {
        // Nothing any row's editor did left the program, whichever part ran it.
        QCOMPARE(m_requests->outside(), QList<QUrl>());
        web::sharedProfile()->setUrlRequestInterceptor(nullptr);
        delete m_requests;
    }

    void init()
    {
        if (!m_parts.takesNextRow())
            QSKIP("another part of this program runs this row");
    }

    // Fault mended: HTML given before the editor was ready used to be dropped, so the form's
    // stored text never reached the editor and the first keystroke replaced it.
    void contentGivenBeforeReadyLands_data()
    {
        QTest::addColumn<QString>("initialHtml");
        QTest::addColumn<QStringList>("givenBeforeReady");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("initial HTML") << QStringLiteral("<p>Sözleşme metni</p>") << QStringList{}
                                      << QStringLiteral("Sözleşme metni\n");
        QTest::newRow("setContent before ready wins over the initial HTML")
            << QStringLiteral("<p>eski</p>")
            << QStringList{QStringLiteral("<p>ara</p>"), QStringLiteral("<p>Yeni metin</p>")}
            << QStringLiteral("Yeni metin\n");
        QTest::newRow("setContent before ready without initial HTML")
            << QString() << QStringList{QStringLiteral("<h1>Başlık</h1><p>gövde</p>")}
            << QStringLiteral("Başlık\ngövde\n");
        QTest::newRow("an empty setContent before ready clears the initial HTML")
            << QStringLiteral("<p>eski</p>") << QStringList{QString()} << QStringLiteral("\n");
        QTest::newRow("nothing at all: the placeholder")
            << QString() << QStringList{} << QStringLiteral("\n");
    }

    void contentGivenBeforeReadyLands()
    {
        QFETCH(QString, initialHtml);
        QFETCH(QStringList, givenBeforeReady);
        QFETCH(QString, expectedText);

        Editor editor(initialHtml);
        for (const QString &html : givenBeforeReady)
            editor.box->setContent(html);
        QVERIFY(!editor.box->state().editorReady);
        QVERIFY(editor.waitReady());
        QVERIFY(editor.box->state().editorReady);
        QVERIFY(!editor.box->state().loading);
        QTRY_COMPARE_WITH_TIMEOUT(editor.plainText(), expectedText, kEngineWaitMs);
        QCOMPARE(editor.readyCalls, 1);
        // Content set by the program is not a change of the user's.
        QVERIFY(expectNothingFor(100ms, [&] { return !editor.changes.isEmpty(); }));
        QCOMPARE(editor.box->state().lastHtml, QString());
        const bool empty = expectedText == u"\n";
        QCOMPARE(editor
                     .run(QStringLiteral("document.querySelector('.ql-editor')"
                                         ".classList.contains('ql-blank')"))
                     .toBool(),
                 empty);

        // The user's first keystroke adds to the text instead of replacing it.
        editor.typeAtEnd(QStringLiteral("X"));
        QTRY_VERIFY_WITH_TIMEOUT(!editor.changes.isEmpty(), kEngineWaitMs);
        QString expectedAfter = expectedText;
        expectedAfter.insert(expectedAfter.size() - 1, u'X');
        QCOMPARE(editor.plainText(), expectedAfter);
        QCOMPARE(editor.changes.last(), editor.editorHtml());
        QCOMPARE(editor.box->state().lastHtml, editor.changes.last());
    }

    // Text crosses the bridge as a string, never pasted into script text: quotes, line breaks,
    // backslashes, Turkish letters and anything that would end a script string arrive as given,
    // and come back in the change report as the editor holds them.
    void textArrivesUnchanged_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedHtml");

        QTest::newRow("quotes and Turkish letters")
            << QStringLiteral("<p>Ali \"Veli\" 'Deli' &amp; ğüşİ ĞÜŞıöçÖÇ</p>")
            << QStringLiteral("Ali \"Veli\" 'Deli' & ğüşİ ĞÜŞıöçÖÇ\n")
            << QStringLiteral("<p>Ali \"Veli\" 'Deli' &amp; ğüşİ ĞÜŞıöçÖÇ</p>");
        QTest::newRow("line breaks")
            << QStringLiteral("<p>birinci</p>\n<p>ikinci<br>üçüncü</p>\r\n<p><br></p><p>son</p>")
            << QStringLiteral("birinci\nikinci\nüçüncü\n\nson\n")
            << QStringLiteral("<p>birinci</p><p>ikinci</p><p>üçüncü</p><p><br></p><p>son</p>");
        QTest::newRow("what would end a script string")
            << QStringLiteral("<p>\"); document.title = 'x'; (\"</p><p>\\n \\u0041 ` ${1} "
                              "&lt;/script&gt; a\u2028b\u2029c</p>")
            << QStringLiteral("\"); document.title = 'x'; (\"\n\\n \\u0041 ` ${1} </script> "
                              "a\u2028b\u2029c\n")
            << QStringLiteral("<p>\"); document.title = 'x'; (\"</p><p>\\n \\u0041 ` ${1} "
                              "&lt;/script&gt; a\u2028b\u2029c</p>");
        QTest::newRow("headings and lists after paragraphs")
            << QStringLiteral("<p>a</p><h1>b</h1><p>c</p><ol><li>d</li></ol><p>e</p>"
                              "<h3>f</h3><ul><li>g</li></ul>")
            << QStringLiteral("a\nb\nc\nd\ne\nf\ng\n")
            << QStringLiteral("<p>a</p><h1>b</h1><p>c</p><ol><li>d</li></ol><p>e</p>"
                              "<h3>f</h3><ul><li>g</li></ul>");
        QTest::newRow("formats the toolbar offers")
            << QStringLiteral("<h2>Kural</h2><p><strong>kalın</strong> <em>eğik</em> "
                              "<u>altı</u> <s>üstü</s></p><ol><li>bir</li></ol>"
                              "<ul><li>madde</li></ul><p class=\"ql-align-center\">orta</p>")
            << QStringLiteral("Kural\nkalın eğik altı üstü\nbir\nmadde\norta\n")
            << QStringLiteral("<h2>Kural</h2><p><strong>kalın</strong> <em>eğik</em> "
                              "<u>altı</u> <s>üstü</s></p><ol><li>bir</li></ol>"
                              "<ul><li>madde</li></ul><p class=\"ql-align-center\">orta</p>");
    }

    void textArrivesUnchanged()
    {
        QFETCH(QString, html);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedHtml);

        Editor editor{QString()};
        QVERIFY(editor.waitReady());
        const QString titleBefore = editor.box->page()->title();
        editor.box->setContent(html);
        QTRY_VERIFY_WITH_TIMEOUT(editor.editorHtml() != u"<p><br></p>", kEngineWaitMs);
        QCOMPARE(editor.editorHtml(), expectedHtml);
        QCOMPARE(editor.plainText(), expectedText);
        QCOMPARE(editor.box->page()->title(), titleBefore);
        QVERIFY(editor.changes.isEmpty());
        // What the editor reports, loaded again, is the same text: a form that opens and saves
        // its HTML again and again does not grow it (no empty line added before lists).
        editor.box->setContent(QString());
        QTRY_COMPARE_WITH_TIMEOUT(editor.editorHtml(), QStringLiteral("<p><br></p>"),
                                  kEngineWaitMs);
        editor.box->setContent(expectedHtml);
        QTRY_COMPARE_WITH_TIMEOUT(editor.editorHtml(), expectedHtml, kEngineWaitMs);

        // The next edit of the user reports the whole HTML, the new letters included.
        editor.typeAtEnd(QStringLiteral("ğ\""));
        QTRY_VERIFY_WITH_TIMEOUT(!editor.changes.isEmpty(), kEngineWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(editor.changes.last(), editor.editorHtml(), kEngineWaitMs);
        QCOMPARE(editor.plainText(), expectedText.chopped(1) + QStringLiteral("ğ\"\n"));
        QVERIFY(editor.changes.last().contains(QStringLiteral("ğ\"<")));
    }

    // Markup in the content is data: handlers, scripts and frames in it never run, whether the
    // editor reads it or it reaches the live page some other way.
    void contentRunsNothing_data()
    {
        QTest::addColumn<QString>("html");

        QTest::newRow("img onerror sets the title")
            << QStringLiteral("<p>a</p><img src=x onerror=\"document.title='ran'\">");
        QTest::newRow("img onerror calls the bridge")
            << QStringLiteral("<img src=x onerror=\"document.title='ran'; %1\">").arg(kCallBridge);
        QTest::newRow("script element")
            << QStringLiteral("<p>a</p><script>document.title='ran'</script>");
        QTest::newRow("svg onload and svg script")
            << QStringLiteral("<svg onload=\"document.title='ran'\"><script>document.title='ran'"
                              "</script></svg>");
        QTest::newRow("frame with a script")
            << QStringLiteral("<iframe srcdoc=\"<script>parent.document.title='ran'</script>\">"
                              "</iframe>");
        QTest::newRow("toggle handler") << QStringLiteral(
            "<details open ontoggle=\"document.title='ran'\"><summary>s</summary></details>");
        QTest::newRow("broken attribute quoting")
            << QStringLiteral("<img src=\"x\"' onerror=document.title='ran' \"><p>b</p>");
    }

    void contentRunsNothing()
    {
        QFETCH(QString, html);

        Editor editor(html);
        QVERIFY(editor.waitReady());
        editor.box->setContent(html);
        // The same markup put into the live page by hand: the page's policy alone must stop it.
        editor.run(QStringLiteral("document.body.insertAdjacentHTML('beforeend', %1)")
                       .arg(QStringLiteral("decodeURIComponent('%1')")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(html)))));
        QVERIFY(expectNothingFor(200ms, [&] {
            return editor.box->page()->title() == u"ran" || editor.changes.contains(u"ran");
        }));
        QCOMPARE(editor.run(QStringLiteral("document.title")).toString(), QString());

        // The check can see a script that runs: one from the host does.
        editor.run(QStringLiteral("document.title = 'ran'"));
        QTRY_COMPARE_WITH_TIMEOUT(editor.box->page()->title(), QStringLiteral("ran"),
                                  kEngineWaitMs);
    }

    // The editor, its library and its styles come from the program: loading it, filling it and
    // typing in it make no request that leaves the machine.
    void worksOffline()
    {
        m_requests->requests.clear();
        Editor editor(QStringLiteral("<p>Çevrim dışı</p><p><img src=x></p>"));
        QVERIFY(editor.waitReady());
        QCOMPARE(editor.run(QStringLiteral("Quill.version")).toString(), QStringLiteral("1.3.7"));
        QTRY_VERIFY_WITH_TIMEOUT(editor.plainText().startsWith(u"Çevrim dışı\n"), kEngineWaitMs);
        editor.box->setContent(
            QStringLiteral("<p style=\"background: url(http://192.0.2.1/bg.png)\">b</p>"));
        QTRY_COMPARE_WITH_TIMEOUT(editor.plainText(), QStringLiteral("b\n"), kEngineWaitMs);
        editor.typeAtEnd(QStringLiteral("c"));
        QTRY_VERIFY_WITH_TIMEOUT(!editor.changes.isEmpty(), kEngineWaitMs);

        // The log sees the program's own loads, so an empty list of outside requests means
        // something.
        const auto own = [&](const char *file) {
            return std::any_of(
                m_requests->requests.begin(), m_requests->requests.end(),
                [&](const QUrl &url) { return url.toString().endsWith(QLatin1String(file)); });
        };
        QVERIFY(own("editor.html"));
        QVERIFY(own("quill.min.js"));
        QCOMPARE(m_requests->outside(), QList<QUrl>());
    }

    // The page shows its document only: a link in the content is not followed inside the box.
    void followsNoLink()
    {
        Editor editor(QStringLiteral("<p><a href=\"https://example.com/\" id=\"l\">bağ</a></p>"));
        QVERIFY(editor.waitReady());
        const QUrl document = editor.box->page()->url();
        QCOMPARE(document.scheme(), QStringLiteral("qrc"));
        editor.run(QStringLiteral("window.location.href = 'https://example.com/'"));
        QVERIFY(expectNothingFor(200ms, [&] { return editor.box->page()->url() != document; }));
        QCOMPARE(m_requests->outside(), QList<QUrl>());
    }

    // A report that arrives after the box is gone does nothing.
    void closedBoxHearsNothing()
    {
        int calls = 0;
        {
            HtmlEditorWidget box(
                QStringLiteral("<p>a</p>"), [&](const QString &) { ++calls; }, [&] { ++calls; },
                300);
            box.show();
            // The box goes while its page still loads: a moment of the event loop, on purpose.
            QTest::qWait(50);
        }
        QVERIFY(expectNothingFor(200ms, [&] { return calls > 0; }));
    }

    // Pictures for a look at the box, written when STRAVON_EDITOR_SHOTS names a folder.
    void renders_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr 1366x768") << QStringLiteral("tr") << QSize(1366, 768);
        QTest::newRow("tr 700x900") << QStringLiteral("tr") << QSize(700, 900);
        QTest::newRow("ar 1366x768") << QStringLiteral("ar") << QSize(1366, 768);
    }

    void renders()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const QString folder = qEnvironmentVariable("STRAVON_EDITOR_SHOTS");
        if (folder.isEmpty())
            QSKIP("STRAVON_EDITOR_SHOTS is not set");
        QVERIFY(core::Lang::load(language));
        const bool rtl = language == u"ar";
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);

        QWidget window;
        window.resize(size);
        window.setObjectName(QStringLiteral("shots"));
        window.setStyleSheet(QStringLiteral("QWidget#shots { background: #f5f5f5; }"));
        HtmlEditorWidget *box = nullptr;
        HtmlEditorWidget *loading = nullptr;
        {
            const QString html =
                rtl ? QStringLiteral("<h2>شروط العضوية</h2><p>يلتزم <strong>العضو</strong> بقواعد "
                                     "النادي.</p><ol><li>الدفع شهريا</li><li>الإلغاء قبل 30 يوما"
                                     "</li></ol><p>Türkçe satır: ğüşİ</p>")
                    : QStringLiteral("<h2>Üyelik Sözleşmesi</h2><p><strong>Üye</strong>, kulübün "
                                     "kurallarına <em>uymayı</em> kabul eder.</p><ol><li>Ödeme "
                                     "aylıktır</li><li>İptal 30 gün önceden bildirilir</li></ol>"
                                     "<p class=\"ql-align-center\"><u>İmza</u></p>");
            auto *layout = new QVBoxLayout(&window);
            layout->setContentsMargins(24, 24, 24, 24);
            layout->addWidget(box = new HtmlEditorWidget(html, {}, {}, 300, &window));
            layout->addWidget(loading = new HtmlEditorWidget(QString(), {}, {}, 300, &window));
            layout->addStretch();
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDir().mkpath(folder);
        const QString name = QStringLiteral("%1/web-editor-%2-%3x%4%5.png")
                                 .arg(folder, language)
                                 .arg(size.width())
                                 .arg(size.height());
        if (loading->state().loading)
            QVERIFY(window.grab().save(name.arg(QStringLiteral("-loading"))));
        QTRY_VERIFY_WITH_TIMEOUT(box->state().editorReady && loading->state().editorReady,
                                 kEngineWaitMs);
        // The web view paints in its own process and tells nobody: a pause, for the picture alone.
        QTest::qWait(800);
        QVERIFY(window.grab().save(name.arg(QString())));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(core::Lang::load(QStringLiteral("tr")));
    }
};

WEB_ENGINE_TEST_MAIN(TestHtmlEditor)

#include "tst_html_editor.moc"
