// The SMS blacklist page: how a listed entry becomes a record, the empty notice, and over the
// stand-in as a new user would: a number added through the form (and refused the second time,
// the form keeping it), removed from its card after the question (declined: nothing goes),
// and removed as typed through the bar's "kara_listeden_cikart" (the box closed: nothing goes).
// The kit's shared behaviours run in tst_sms_list_pages.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sms/public/kara_liste.h"
#include "module/sms/view/sms_pages.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/core_page.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/button/page_nav_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace sms;
using core::RestResult;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

//! A number as typed, and as the server keeps it.
const QString kTyped = QStringLiteral("05321234567");
const QString kNumber = QStringLiteral("5321234567");

QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

widget::ConfirmDialog *openQuestion(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<widget::ConfirmDialog *>(top);
        if (!dialog)
            dialog = top->findChild<widget::ConfirmDialog *>(name);
        if (dialog && dialog->objectName() == name && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QDialog *valueBox()
{
    return testsupport::waitVisible<QDialog>("changeValueBox", kLimit);
}

} // namespace

class TestSmsKaraListe : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;

    void signIn(const QJsonObject &staff)
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    RecordListPage *show(QWidget *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        return qobject_cast<RecordListPage *>(page);
    }

    //! The numbers the server lists now.
    QStringList serverList()
    {
        testsupport::StandinClient client;
        m_standin->signInAdmin(client);
        const testsupport::HttpResult reply =
            client.sendNow("GET", QStringLiteral("sms/kara-liste-sorgulama"));
        QStringList numbers;
        for (const QJsonValue item : reply.json["result"]["items"].toArray())
            numbers << (item.isString() ? item.toString() : QString::number(item.toInteger()));
        return numbers;
    }
    static QStringList shownNumbers(RecordListPage *page)
    {
        QStringList numbers;
        for (const QJsonObject &record : page->notifier().records())
            numbers << record.value("gsmNo").toString();
        return numbers;
    }
    int requests(const char *path, const QByteArray &method)
    {
        return m_standin->requestCount(QLatin1String(path), method);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        testsupport::signOutLocally();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Each listed entry is a record named and identified by its text form; a number the server
    // sends as a figure reads in its decimal digits; none offers a rename.
    void records_data()
    {
        QTest::addColumn<QJsonValue>("element");
        QTest::addColumn<QString>("gsmNo");
        QTest::newRow("text") << QJsonValue("+905321234567") << "+905321234567";
        QTest::newRow("figure") << QJsonValue(5321234567.0) << "5321234567";
        QTest::newRow("whole figure") << QJsonValue(qint64(905321234567)) << "905321234567";
        QTest::newRow("record") << QJsonValue(QJsonObject{{"gsmNo", "05321234567"}})
                                << "05321234567";
    }
    void records()
    {
        QFETCH(QJsonValue, element);
        QFETCH(QString, gsmNo);
        const QJsonObject record = karaListeRecord(element);
        QCOMPARE(record.value("gsmNo").toString(), gsmNo);
        QCOMPARE(recordlist::idOf(record), gsmNo);
        QCOMPARE(karaListeDescriptor().nameOf(record), gsmNo);
    }

    // A reply without "items" is an empty blacklist: the framed notice under the bar, no rows.
    void emptyList_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::newRow("no items") << QJsonValue(QJsonObject{{"status", true}});
        QTest::newRow("empty items") << QJsonValue(QJsonObject{{"items", QJsonArray()}});
    }
    void emptyList()
    {
        QFETCH(QJsonValue, result);
        signIn(Staff::admin());
        recordlist::Descriptor descriptor = karaListeDescriptor();
        const recordlist::Calls server = descriptor.calls;
        // The page reads the reply as the server's list call hands it on.
        descriptor.calls.list = [server, result]() -> QCoro::Task<RestResult> {
            RestResult reply = RestResult::ok();
            reply.result = result;
            reply.results = result.toObject().value("items").toArray();
            co_return reply;
        };
        RecordListPage *page = show(recordlist::startedPage(descriptor, composeKaraListePage));
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->emptyText()->text(), core::Lang::txt("kara_liste_bos"));
    }

    // A failed load is told once and shown with its retry (never as an empty list); the bar
    // still adds: the accepted number's notice, and the reload brings the list back.
    void addAfterAFailedLoad()
    {
        signIn(Staff::admin());
        struct Server
        {
            bool down = true;
            QStringList numbers{QStringLiteral("5443334455")};
        };
        const auto server = std::make_shared<Server>();
        recordlist::Descriptor descriptor = karaListeDescriptor();
        descriptor.calls.list = [server]() -> QCoro::Task<RestResult> {
            if (server->down)
                co_return RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
            RestResult reply = RestResult::ok();
            reply.results = QJsonArray::fromStringList(server->numbers);
            co_return reply;
        };
        descriptor.calls.create = [server](QJsonObject values) -> QCoro::Task<RestResult> {
            server->numbers.append(values.value("gsmNo").toString());
            server->down = false;
            co_return RestResult::ok();
        };
        RecordListPage *page = show(recordlist::startedPage(descriptor, composeKaraListePage));
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->errorView()->isVisible(), kLimit);
        QVERIFY(page->shownPanel() != page->emptyPanel());
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("kara_liste_yuklenemedi") +
                                                   QStringLiteral(": Sunucuya ulaşılamadı")),
                                 kLimit);
        QVERIFY(page->addButton() && page->addButton()->isVisible());
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("gsmNo")->setText(kNumber);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("kara_listeye_eklendi")),
                                 kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(shownNumbers(page),
                                  (QStringList{QStringLiteral("5443334455"), kNumber}), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->errorView(), kLimit);
        QCOMPARE(page->shownPanel(), page->listView());
    }

    // Over the stand-in: the seeded list; a number added through the form shows on the list and
    // on the server; the same number again is refused and the form keeps it; removed from its
    // card after the question (declined first: nothing goes); added again and removed as typed
    // through the bar (the box closed first: nothing goes).
    void addAndRemove()
    {
        signIn(Staff::admin());
        const QStringList seeded = serverList();
        QVERIFY(!seeded.contains(kNumber));
        RecordListPage *page = show(newSvKaraListeSorgula());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        QCOMPARE(shownNumbers(page), seeded);
        auto *bar = page->findChild<QToolButton *>("karaListedenCikart");
        QVERIFY(bar);
        QCOMPARE(bar->text(), core::Lang::txt("kara_listeden_cikart"));

        // Added through the form.
        QVERIFY(page->addButton());
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        QCOMPARE(form->titleLabel()->text(), core::Lang::txt("gsm_numarasi"));
        form->controller("gsmNo")->setText(QStringLiteral("  ") + kTyped + QStringLiteral(" "));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("kara_listeye_eklendi")),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(shownNumbers(page).contains(kNumber), kLimit);
        QVERIFY(serverList().contains(kNumber));

        // Twice: refused with the server's words, the form keeping the number.
        const int adds = requests("sms/kara-liste-ekle", "POST");
        emit page->addRequested();
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("gsmNo")->setText(kTyped);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(requests("sms/kara-liste-ekle", "POST"), adds + 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QVERIFY(page->openForm());
        QCOMPARE(form->controller("gsmNo")->text(), kTyped);
        QCOMPARE(serverList().count(kNumber), 1);
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);

        // An empty entry is refused by the form itself.
        emit page->addRequested();
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(testsupport::expectNothingFor(100ms, [&] {
            return !page->openForm() || requests("sms/kara-liste-ekle", "POST") != adds + 1;
        }));
        QVERIFY(page->openForm());
        QCOMPARE(requests("sms/kara-liste-ekle", "POST"), adds + 1);
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);

        // From its card: declined, nothing goes; confirmed, it goes.
        const int removals = requests("sms/kara-liste-cikart", "DELETE");
        // The cards keep the server's order.
        const int shown = int(shownNumbers(page).indexOf(kNumber));
        QVERIFY(shown >= 0);
        // A listed number is only taken off the list: its card offers no edit.
        QVERIFY(page->editArea(shown).isNull());
        QVERIFY(!page->deleteArea(shown).isNull());
        QWidget *viewport = page->listView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->deleteArea(shown).center());
        widget::ConfirmDialog *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = openQuestion("karaListeRemove")), kLimit);
        QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!openQuestion("karaListeRemove"), kLimit);
        QVERIFY(testsupport::expectNothingFor(
            100ms, [&] { return requests("sms/kara-liste-cikart", "DELETE") != removals; }));
        QCOMPARE(requests("sms/kara-liste-cikart", "DELETE"), removals);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->deleteArea(shown).center());
        QTRY_VERIFY_WITH_TIMEOUT((question = openQuestion("karaListeRemove")), kLimit);
        QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("kara_listeden_cikartildi")),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!shownNumbers(page).contains(kNumber), kLimit);
        QVERIFY(!serverList().contains(kNumber));

        // Added again; the typed removal's box closed sends nothing, confirmed removes it.
        emit page->addRequested();
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("gsmNo")->setText(kNumber);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownNumbers(page).contains(kNumber), kLimit);
        const int before = requests("sms/kara-liste-cikart", "DELETE");
        QTest::mouseClick(bar, Qt::LeftButton);
        QDialog *box = valueBox();
        QVERIFY(box);
        QTest::mouseClick(box->findChild<QWidget *>("changeValueClose"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), kLimit);
        QVERIFY(testsupport::expectNothingFor(
            100ms, [&] { return requests("sms/kara-liste-cikart", "DELETE") != before; }));
        QCOMPARE(requests("sms/kara-liste-cikart", "DELETE"), before);
        QTest::mouseClick(bar, Qt::LeftButton);
        QVERIFY((box = valueBox()));
        auto *input = box->findChild<widget::STextInput *>("changeValueInput");
        QVERIFY(input);
        QTest::keyClicks(input->lineEdit(), kTyped);
        QTest::mouseClick(box->findChild<QWidget *>("changeValueConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(requests("sms/kara-liste-cikart", "DELETE"), before + 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!shownNumbers(page).contains(kNumber), kLimit);
        QVERIFY(!serverList().contains(kNumber));
        QCOMPARE(serverList(), seeded);

        // A number not on the list, typed: refused with the server's words, nothing changes.
        QTest::mouseClick(bar, Qt::LeftButton);
        QVERIFY((box = valueBox()));
        input = box->findChild<widget::STextInput *>("changeValueInput");
        QTest::keyClicks(input->lineEdit(), QStringLiteral("05000000000"));
        QTest::mouseClick(box->findChild<QWidget *>("changeValueConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(requests("sms/kara-liste-cikart", "DELETE"), before + 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().lastFailure().isEmpty(), kLimit);
        QCOMPARE(serverList(), seeded);
    }

    // The home's entries open the blacklist and the log full screen under their own bars only:
    // the frame adds no second bar with a second way back.
    void opensFromTheHomeUnderItsOwnBar_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("blacklist") << "kara_liste_sorgula"
                                   << "svKaraListeSorgula";
        QTest::newRow("log") << "sms_loglari"
                             << "svSmsLog";
    }
    void opensFromTheHomeUnderItsOwnBar()
    {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        signIn(Staff::admin());
        QWidget *home = newSvSmsHome();
        show(home);
        auto *frame = home->findChild<shell::CorePage *>();
        QVERIFY(frame);
        QWidget *item = nullptr;
        for (QWidget *candidate : frame->navigationItems()) {
            if (candidate->objectName() == entry)
                item = candidate;
        }
        QVERIFY(item);
        auto *button = item->findChild<widget::SPageNavButton *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        core::PageShell *shown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (core::PageShell *shell : testsupport::everyWidget<core::PageShell>()) {
                    if (shell->content() && shell->content()->objectName() == page)
                        shown = shell;
                }
                return shown != nullptr;
            }(),
            kLimit);
        QVERIFY(!shown->appBar());
        if (auto *list = qobject_cast<RecordListPage *>(shown->content())) {
            QVERIFY(list->appBar());
            QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
        }
    }

    // The page at a laptop's and a narrow window's size, also in Arabic; with STRAVON_RENDER_DIR
    // set it is written as PNG files.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        const testsupport::LanguageScope scope(language);
        RecordListPage *page = show(newSvKaraListeSorgula(), size);
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        testsupport::renderAt(*m_window, QStringLiteral("sms-kara-liste-") + language, size);
    }
};

QTEST_MAIN(TestSmsKaraListe)
#include "tst_sms_kara_liste.moc"
