// The workflow list and editor against the stand-in, as a new user would use them: a
// "create_customer" workflow with a condition, a wait and "send_notification" to a user with
// {{nameSurname}} drawn, saved, started, stopped, edited and deleted; a "borc_hatirlatma"
// schedule with its payload; a refused save keeping the graph; who sees which columns and
// buttons. With STRAVON_RENDER_DIR set it writes the list, the editor and its panels.
#include "core/module/workflow_manager.h"
#include "core/page/navigator.h"
#include "module/intelligence/view/workflow/workflow_canvas.h"
#include "module/intelligence/view/workflow/workflow_editor_page.h"
#include "module/intelligence/view/workflow/workflow_node_panel.h"
#include "module/intelligence/view/workflow/workflow_page.h"
#include "module/intelligence/view/workflow/workflow_template_field.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace intelligence::workflow;
using namespace testsupport;
using core::TriggerValueType;
using core::WorkflowManager;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

void registerCatalogue()
{
    WorkflowManager::addEvent("musteri", "create_customer",
                              {core::tv("userId", TriggerValueType::string),
                               core::tv("nameSurname", TriggerValueType::string),
                               core::tv("gsmNo", TriggerValueType::string)});
    core::TriggerValue recipient = core::tv("userId", TriggerValueType::string, true);
    recipient.userValue = true;
    recipient.eventOnly = true;
    WorkflowManager::addAction("notification", "send_notification",
                               {recipient, core::tv("title", TriggerValueType::string, true),
                                core::tv("message", TriggerValueType::string, true)});
    WorkflowManager::addAction("sms", "send_sms",
                               {core::tv("gsmNo", TriggerValueType::string, true),
                                core::tv("message", TriggerValueType::string, true)});
    WorkflowManager::addCrone("finans", "borc_hatirlatma",
                              {core::WorkflowPayload{"balance_limit", true}},
                              {core::tv("userId", TriggerValueType::string, true),
                               core::tv("nameSurname", TriggerValueType::string),
                               core::tv("amount", TriggerValueType::number, true)});
}

// The panel's current body is its last: a body it replaced goes once control is back.
template <typename T> T *inPanel(WorkflowEditorPage *editor, const QString &name)
{
    const QList<T *> found = editor->panel()->findChildren<T *>(name);
    return found.isEmpty() ? nullptr : found.last();
}

void choose(QComboBox *box, const QVariant &data)
{
    QVERIFY(box);
    const int index = box->findData(data);
    QVERIFY2(index >= 0, qPrintable(data.toString()));
    box->setCurrentIndex(index);
}

void type(WorkflowEditorPage *editor, const QString &field, const QString &text)
{
    auto *template_ = inPanel<TemplateTextField>(editor, field);
    QVERIFY2(template_, qPrintable(field));
    QPlainTextEdit *edit = template_->input();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, text);
}

} // namespace

class TstWorkflowPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_shell;

    void showHome(QWidget *home, QSize size = QSize(1366, 768))
    {
        core::Navigator::setRoot(nullptr);
        m_shell = std::make_unique<QWidget>();
        m_shell->resize(size);
        auto *layout = new QVBoxLayout(m_shell.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new core::Navigator(home);
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(m_shell.get());
        m_shell->show();
    }
    bool signIn(const QJsonObject &staff)
    {
        // Under a theme the app keeps the context the theme made.
        m_app = m_theme ? std::make_unique<SignedInApp>(SignedInApp::Options{
                              .staff = staff, .startServer = true, .freshContext = false})
                        : SignedInApp::withServer(staff);
        if (!m_app->isReady())
            return false;
        registerCatalogue();
        shell::installPageFactories();
        return true;
    }
    WorkflowPage *listed(QSize size = QSize(1366, 768))
    {
        auto *page = new WorkflowPage;
        showHome(page, size);
        if (!QTest::qWaitFor([page] { return reportSettled(page); }, 10000))
            return nullptr;
        return page;
    }
    QJsonObject rowOf(QWidget *page, const QString &name)
    {
        for (const QJsonObject &row : engineOf(page).items)
            if (row.value(QStringLiteral("name")).toString() == name ||
                row.value(QStringLiteral("objectId")).toString() == name)
                return row;
        return {};
    }
    QJsonObject stored(const QString &id)
    {
        const auto record = m_app->standin().store().get(kDemo, QStringLiteral("Workflow"), id);
        return record ? record->fields : QJsonObject();
    }
    //! Confirms the question a list operation asks, then waits for the list again.
    bool confirmAndWait(QCoro::Task<> &task, WorkflowPage *page)
    {
        if (!QTest::qWaitFor([] { return visibleWidgets<widget::ConfirmDialog>().size() == 1; },
                             5000))
            return false;
        QTest::mouseClick(visibleWidgets<widget::ConfirmDialog>().first()->confirmButton(),
                          Qt::LeftButton);
        return QTest::qWaitFor([&] { return task.isReady(); }, 10000) &&
               QTest::qWaitFor([page] { return reportSettled(page); }, 10000);
    }
    WorkflowEditorPage *openedEditor()
    {
        WorkflowEditorPage *editor = nullptr;
        [[maybe_unused]] const bool shown = QTest::qWaitFor(
            [&] {
                const QList<WorkflowEditorPage *> shown = visibleWidgets<WorkflowEditorPage>();
                editor = shown.isEmpty() ? nullptr : shown.first();
                return editor != nullptr;
            },
            5000);
        return editor;
    }

private slots:
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_shell.reset();
        m_app.reset();
        m_theme.reset();
    }

    void listShowsTheSeedToEachCaller_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("createButton");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << 7 << true;
        QTest::newRow("manager with no workflow key")
            << QJsonObject(Staff::manager()) << true << 7 << true;
        QTest::newRow("staff holding both keys: the button, no rows")
            << QJsonObject(
                   Staff().grant("intelligence-workflowView").grant("intelligence-workflowEdit"))
            << false << 7 << true;
        QTest::newRow("staff who may only look")
            << QJsonObject(Staff().grant("intelligence-workflowView")) << false << 5 << false;
    }
    void listShowsTheSeedToEachCaller()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, rows);
        QFETCH(int, columns);
        QFETCH(bool, createButton);
        QVERIFY(signIn(staff));
        WorkflowPage *page = listed();
        QVERIFY(page);
        QCOMPARE(engineOf(page).refusal.has_value(), !rows);
        QCOMPARE(engineOf(page).items.size(), rows ? 3 : 0);
        QCOMPARE(page->shownColumns().size(), columns);
        QCOMPARE(page->findChild<QWidget *>("createFlowButton") != nullptr, createButton);
        if (rows)
            QCOMPARE(reportOf(page)->table()->model()->columnCount(), columns);
        if (rows) {
            QCOMPARE(rowOf(page, "workflowStaffReminding").value("editable").toBool(true), false);
            QVERIFY(rowOf(page, "workflowHosgeldin").value("active").toBool(true) == false);
        }
    }

    void newUserDrawsSavesStartsStopsEditsAndDeletes()
    {
        QVERIFY(signIn(Staff::admin()));
        WorkflowPage *page = listed();
        QVERIFY(page);
        QCoro::Task<> creating = page->openEditor(std::nullopt);
        WorkflowEditorPage *editor = openedEditor();
        QVERIFY(editor);
        editor->setName("Yeni üye karşılama");
        editor->select(kEventNodeId);
        choose(inPanel<QComboBox>(editor, "eventChoice"), "create_customer");
        editor->addNode(CanvasNodeType::condition);
        editor->addNode(CanvasNodeType::wait);
        editor->addNode(CanvasNodeType::action);
        const QString condition = editor->graph().nodes().at(1).id;
        const QString wait = editor->graph().nodes().at(2).id;
        const QString action = editor->graph().nodes().at(3).id;
        QCOMPARE(editor->connectNodes(kEventNodeId, OutputPort::out, condition),
                 ConnectResult::added);
        QCOMPARE(editor->connectNodes(condition, OutputPort::condTrue, wait), ConnectResult::added);
        QCOMPARE(editor->connectNodes(wait, OutputPort::out, action), ConnectResult::added);

        editor->select(condition);
        inPanel<QPushButton>(editor, "addRule")->click();
        QTRY_VERIFY(inPanel<QComboBox>(editor, "ruleField0"));
        choose(inPanel<QComboBox>(editor, "ruleField0"), "gsmNo");
        QTRY_VERIFY(inPanel<QComboBox>(editor, "ruleOperator0") &&
                    inPanel<QComboBox>(editor, "ruleOperator0")->count() > 1);
        choose(inPanel<QComboBox>(editor, "ruleOperator0"), "neq");
        // The rebuilt rule shows the chosen field.
        QCOMPARE(inPanel<QComboBox>(editor, "ruleField0")->currentData().toString(),
                 QStringLiteral("gsmNo"));
        QTest::keyClicks(inPanel<QLineEdit>(editor, "ruleValue0"), "0");
        if (rendering())
            QVERIFY(saveLaidOut(m_shell.get(), "workflow-editor-condition-1366x768"));

        editor->select(action);
        choose(inPanel<QComboBox>(editor, "actionChoice"), "send_notification");
        QTRY_VERIFY(inPanel<TemplateTextField>(editor, "param_message"));
        type(editor, "param_userId", "userAdmin");
        type(editor, "param_title", "Hos geldiniz");
        type(editor, "param_message", "Merhaba ");
        inPanel<TemplateTextField>(editor, "param_message")->insert("nameSurname");
        QVERIFY(editor->graph().invalidIds().isEmpty());
        if (rendering())
            QVERIFY(saveLaidOut(m_shell.get(), "workflow-editor-action-1366x768"));

        QVERIFY(QCoro::waitFor(editor->save()));
        QTRY_VERIFY(creating.isReady());
        QTRY_VERIFY(reportSettled(page));
        const QJsonObject row = rowOf(page, "Yeni üye karşılama");
        QVERIFY(!row.isEmpty());
        const QString id = row.value("objectId").toString();
        const QJsonObject event = stored(id).value("workflowData")["event"].toObject();
        const QJsonObject storedCondition = event.value("children")[0].toObject();
        QCOMPARE(storedCondition["config"]["conditions"][0]["operator"].toString(),
                 QStringLiteral("neq"));
        const QJsonObject storedAction =
            storedCondition["trueChildren"][0]["children"][0].toObject();
        QCOMPARE(storedAction["config"]["params"]["message"].toString(),
                 QStringLiteral("Merhaba {{nameSurname}}"));
        QCOMPARE(storedAction["config"]["actionModule"].toString(), QStringLiteral("notification"));

        for (const bool active : {true, false}) {
            QCoro::Task<> running =
                page->run(active ? WorkflowPage::Operation::start : WorkflowPage::Operation::stop,
                          rowOf(page, id));
            QVERIFY(confirmAndWait(running, page));
            QCOMPARE(stored(id).value("active").toBool(), active);
        }

        QCoro::Task<> editing = page->openEditor(rowOf(page, id));
        WorkflowEditorPage *again = openedEditor();
        QVERIFY(again);
        QCOMPARE(again->graph().nodes().size(), 4);
        again->setName("Karşılama (düzenlendi)");
        QVERIFY(QCoro::waitFor(again->save()));
        QTRY_VERIFY(editing.isReady());
        QCOMPARE(stored(id).value("name").toString(), QStringLiteral("Karşılama (düzenlendi)"));

        QTRY_VERIFY(reportSettled(page));
        QCoro::Task<> removing = page->run(WorkflowPage::Operation::remove, rowOf(page, id));
        QVERIFY(confirmAndWait(removing, page));
        QVERIFY(stored(id).isEmpty());
    }

    void scheduleWithItsPayloadAndARefusedSave()
    {
        QVERIFY(signIn(Staff::admin()));
        WorkflowPage *page = listed();
        QVERIFY(page);
        QCoro::Task<> creating = page->openEditor(std::nullopt);
        WorkflowEditorPage *editor = openedEditor();
        QVERIFY(editor);
        editor->select(kEventNodeId);
        choose(inPanel<QComboBox>(editor, "eventKind"), "cron");
        QTRY_VERIFY(inPanel<QComboBox>(editor, "eventChoice"));
        choose(inPanel<QComboBox>(editor, "eventChoice"), "borc_hatirlatma");
        QTRY_VERIFY(inPanel<QLineEdit>(editor, "payload_balance_limit"));
        // Without a pattern and a payload the schedule is invalid.
        QVERIFY(!editor->graph().isValid(kEventNodeId));
        QCoreApplication::processEvents();
        const QList<QAbstractButton *> ready = editor->panel()->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : ready) {
            if (button->property("pattern").toString() == u"0 0 9 * * *")
                button->click();
        }
        QTest::keyClicks(inPanel<QLineEdit>(editor, "payload_balance_limit"), "250");
        QVERIFY(editor->graph().isValid(kEventNodeId));
        if (rendering())
            QVERIFY(saveLaidOut(m_shell.get(), "workflow-editor-schedule-1366x768"));
        editor->addNode(CanvasNodeType::action);
        const QString sms = editor->graph().nodes().at(1).id;
        QCOMPARE(editor->connectNodes(kEventNodeId, OutputPort::out, sms), ConnectResult::added);
        editor->select(sms);
        // An action the stand-in does not know: its refusal keeps the graph and the editor.
        CanvasNode unknown = *editor->graph().node(sms);
        unknown.config.insert("actionName", "send_fax");
        emit editor->panel()->nodeChanged(unknown);
        const QByteArray before = workflowDocument(editor->graph(), editor->name()).toJson();
        QVERIFY(!QCoro::waitFor(editor->save()));
        QVERIFY(editor->isVisible());
        QCOMPARE(workflowDocument(editor->graph(), editor->name()).toJson(), before);

        choose(inPanel<QComboBox>(editor, "actionChoice"), "send_sms");
        QTRY_VERIFY(inPanel<TemplateTextField>(editor, "param_gsmNo"));
        type(editor, "param_gsmNo", "{{");
        QTRY_VERIFY(inPanel<TemplateTextField>(editor, "param_gsmNo")->fieldList()->isVisible());
        inPanel<TemplateTextField>(editor, "param_gsmNo")->insert("nameSurname");
        type(editor, "param_message", "Borcunuz var");
        QVERIFY(QCoro::waitFor(editor->save()));
        QTRY_VERIFY(creating.isReady());
        QTRY_VERIFY(reportSettled(page));
        const QJsonObject row = rowOf(page, "Yeni Workflow");
        QCOMPARE(row.value("type").toString(), QStringLiteral("cron"));
        QCOMPARE(row.value("cronPattern").toString(), QStringLiteral("0 0 9 * * *"));
        const QJsonObject event = row.value("workflowData")["event"].toObject();
        QCOMPARE(event["payloads"]["balance_limit"].toDouble(), 250.0);
        QCOMPARE(event["children"][0]["config"]["params"]["gsmNo"].toString(),
                 QStringLiteral("{{nameSurname}}"));
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide") << QSize(1366, 768) << "tr" << false;
        QTest::newRow("narrow") << QSize(700, 900) << "tr" << false;
        QTest::newRow("arabic") << QSize(1366, 768) << "ar" << false;
        QTest::newRow("arabic narrow") << QSize(700, 900) << "ar" << false;
        QTest::newRow("dark") << QSize(1366, 768) << "tr" << true;
        QTest::newRow("dark narrow") << QSize(700, 900) << "tr" << true;
    }
    void renders()
    {
        if (!rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        if (dark)
            m_theme = std::make_unique<ThemeFixture>(QStringLiteral("standart"), true);
        QVERIFY(signIn(Staff::admin()));
        // After the sign-in, whose fresh context starts in Turkish.
        const LanguageScope scope(language);
        const QString suffix = QStringLiteral("-%1x%2-%3%4")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(language, dark ? QStringLiteral("-dark") : QString());
        WorkflowPage *page = listed(size);
        QVERIFY(page);
        QVERIFY(saveLaidOut(m_shell.get(), "workflow-list" + suffix));
        QCoro::Task<> editing = page->openEditor(rowOf(page, "workflowHosgeldin"));
        WorkflowEditorPage *editor = openedEditor();
        QVERIFY(editor);
        QVERIFY(saveLaidOut(m_shell.get(), "workflow-editor" + suffix));
        editor->select(editor->graph().nodes().last().id);
        QVERIFY(saveLaidOut(m_shell.get(), "workflow-editor-action" + suffix));
        editor->select(kEventNodeId);
        QVERIFY(saveLaidOut(m_shell.get(), "workflow-editor-event" + suffix));
    }
};

QTEST_MAIN(TstWorkflowPages)
#include "tst_workflow_pages.moc"
