// The workflow editor as a user meets it: a new editor holds only its event, nodes come after an
// event is chosen and land near one point, invalid nodes stop the save with their count, a
// connection back to an ancestor is refused, one save at a time (a second press sends nothing),
// a refused save keeps the graph, leaving asks only when something changed; the template field's
// insertion and preview, the schedule picker reading a stored pattern back, and every text of
// the editor, its panel and the schedule picker in the interface language.
#include "core/module/workflow_manager.h"
#include "module/intelligence/view/workflow/cron_pattern_selector.h"
#include "module/intelligence/view/workflow/workflow_canvas.h"
#include "module/intelligence/view/workflow/workflow_editor_page.h"
#include "module/intelligence/view/workflow/workflow_node_panel.h"
#include "module/intelligence/view/workflow/workflow_template_field.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/render.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace intelligence::workflow;
using namespace testsupport;
using core::TriggerValueType;
using core::WorkflowManager;

// The tests run through page, panel and canvas objects rather than a running client.
// ClientWireTest supplies routes(), which records the calls a save makes and can be told to answer
// with a failure. The catalogue registered in init() is the other state they share. Each test
// builds its own editor, canvas or field, so no graph passes from one to the next.
class TstWorkflowEditor : public ClientWireTest
{
    Q_OBJECT

    void registerCatalogue()
    {
        // "create_customer" is the key most tests choose or put in a graph. Its module, "musteri",
        // must come back as eventModule in the event node's config once the key is chosen in the
        // panel.
        WorkflowManager::addEvent("musteri", "create_customer",
                                  {core::tv("userId", TriggerValueType::string),
                                   core::tv("nameSurname", TriggerValueType::string),
                                   core::tv("age", TriggerValueType::number)});
        WorkflowManager::addAction("notification", "send_notification",
                                   {core::tv("userId", TriggerValueType::string, true),
                                    core::tv("message", TriggerValueType::string, true)});
        // Listed under the panel's "cron" kind, so editorSpeaksArabic() has to switch the kind
        // before it can choose this key.
        WorkflowManager::addCrone("finans", "borc_hatirlatma",
                                  {core::WorkflowPayload{"balance_limit", true}}, {});
    }

    //! Every text `root` shows: labels, buttons, tooltips and list entries.
    static QStringList shownTexts(const QWidget *root)
    {
        QStringList texts;
        // findChildren() goes down through all levels and does not ask whether a widget is
        // visible, so texts of hidden widgets are gathered too. `root` itself is left out.
        for (const QWidget *child : root->findChildren<QWidget *>()) {
            texts.append(child->toolTip());
            if (const auto *label = qobject_cast<const QLabel *>(child))
                texts.append(label->text());
            if (const auto *button = qobject_cast<const QAbstractButton *>(child))
                texts.append(button->text());
            if (const auto *box = qobject_cast<const QComboBox *>(child)) {
                for (int i = 0; i < box->count(); ++i)
                    texts.append(box->itemText(i));
            }
        }
        return texts;
    }

    // Picks an event the way the panel does. The event node is selected first because the
    // "eventChoice" box is looked up in the panel shown for it. The key is matched against the
    // entry's data, not its text, so the helper works in any interface language. It returns void
    // because QVERIFY leaves through a bare return.
    static void chooseEvent(WorkflowEditorPage &editor, const QString &key)
    {
        editor.select(kEventNodeId);
        auto *choice = editor.panel()->findChild<QComboBox *>("eventChoice");
        QVERIFY(choice);
        choice->setCurrentIndex(choice->findData(key));
    }

    // Shows `canvas` at one fixed size without animation, so that two canvases over one graph can
    // be compared pixel by pixel. The graph goes in by address and later changes are reported by
    // node id alone, so it must outlive the canvas: declare it first.
    static bool showCanvas(WorkflowCanvas &canvas, const WorkflowGraph &graph)
    {
        canvas.setAnimated(false);
        canvas.resize(700, 500);
        canvas.setGraph(&graph);
        canvas.show();
        return QTest::qWaitForWindowExposed(&canvas);
    }
    //! Whether `canvas` shows what a canvas drawn afresh over the same view shows.
    static bool looksDrawnAfresh(WorkflowCanvas &canvas, const WorkflowGraph &graph)
    {
        const QImage drawn = canvas.grab().toImage();
        WorkflowCanvas fresh;
        // A new canvas starts with its own look. Without this copy the comparison after a theme
        // change would set two palettes against each other.
        fresh.setLook(canvas.look());
        if (!showCanvas(fresh, graph))
            return false;
        // The transform comes before the scroll bars, since their range depends on the scale;
        // values set first could be clamped or shifted by the zoom.
        fresh.setTransform(canvas.transform());
        fresh.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value());
        fresh.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value());
        // The corner is compared before the pixels, so a match also means that both views start at
        // the same graph point.
        return fresh.canvasPoint({0, 0}) == canvas.canvasPoint({0, 0}) &&
               fresh.grab().toImage() == drawn;
    }

private slots:
    // QtTest calls this before each test function and each data row. If the recording can't start,
    // the QVERIFY fails and that test function is not run.
    void init()
    {
        QVERIFY(recordCalls());
        registerCatalogue();
    }

    // Follows one editor from empty to four nodes. The order matters: the refusal has to be seen
    // before chooseEvent(), because choosing an event is what lifts it.
    void newEditorAddsNodesOnlyAfterAnEvent()
    {
        WorkflowEditorPage editor(std::nullopt);
        editor.resize(1200, 800);
        QCOMPARE(editor.name(), QStringLiteral("Yeni Workflow"));
        // The event node counts as a node and sits at index 0, so nodes added later start at index
        // 1.
        QCOMPARE(editor.graph().nodes().size(), 1);
        QVERIFY(!editor.findChild<QPushButton *>("addAction")->isEnabled());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto *hint = editor.findChild<QLabel *>("workflowEventHint");
        // isHidden() tells whether the label itself was hidden, whatever its parents do.
        QVERIFY(hint && !hint->isHidden());
        QVERIFY(saveLaidOut(&editor, "workflow-editor-new-1200x800"));
        // A narrow window keeps its width: the toolbar gives up its hint and some of the name.
        editor.resize(700, 900);
        QVERIFY(saveLaidOut(&editor, "workflow-editor-new-700x900"));
        // A window can't be made narrower than its layout's minimum, so a width of exactly 700
        // shows that the toolbar's minimum fits.
        QCOMPARE(editor.width(), 700);
        QVERIFY(hint->isHidden());
        // Back to the width at which the hint was shown, so that its absence after the event is
        // chosen isn't owed to the narrow window.
        editor.resize(1200, 800);
        QSignalSpy notices(&editor, &WorkflowEditorPage::notice);
        // Called directly, past the disabled button: the page refuses by itself, tells the user
        // why, and selects the event node so that the panel is open where the choice is made.
        editor.addNode(CanvasNodeType::action);
        QCOMPARE(notices.takeFirst().first().toString(),
                 QStringLiteral("Önce bir tetik (event) seçin"));
        QCOMPARE(editor.canvas()->selectedId(), kEventNodeId);
        QCOMPARE(editor.graph().nodes().size(), 1);

        chooseEvent(editor, "create_customer");
        QCOMPARE(editor.graph().eventNode()->config.value("eventModule").toString(),
                 QStringLiteral("musteri"));
        QVERIFY(editor.findChild<QPushButton *>("addAction")->isEnabled());
        QVERIFY(hint->isHidden());
        // A fixed seed keeps the spread of the new nodes the same from run to run.
        editor.seedOffsets(7);
        // The view point (300, 200) in graph coordinates, around which new nodes are expected.
        // With a base of (500, 350), for example, x may lie from 460 to 540 and y from 310 to 390.
        const QPointF base = editor.canvas()->canvasPoint(QPointF(300, 200));
        for (CanvasNodeType type :
             {CanvasNodeType::condition, CanvasNodeType::wait, CanvasNodeType::action})
            editor.addNode(type);
        QCOMPARE(editor.graph().nodes().size(), 4);
        // Starts at 1 to skip the event, which was not placed by addNode(). The added nodes follow
        // in the order of the calls, so index 1 is the condition.
        for (qsizetype i = 1; i < 4; ++i) {
            const QPointF at = editor.graph().nodes().at(i).position - base;
            QVERIFY(qAbs(at.x()) <= 40 && qAbs(at.y()) <= 40);
        }
        QCOMPARE(editor.graph().nodes().at(1).config, startingConfig(CanvasNodeType::condition));
    }

    // The canvas keeps its grid and curves as a picture and draws again only where something
    // moved: after moves, a pan and a zoom it must look exactly as a canvas drawn afresh.
    void canvasLooksDrawnAfreshAfterMovesPanAndZoom()
    {
        WorkflowGraph graph;
        graph.addEventNode({400, 100}, {{"kind", "trigger"}, {"eventType", "create_customer"}});
        const QString wait = graph.addNode(CanvasNodeType::wait, {250, 300}, {},
                                           startingConfig(CanvasNodeType::wait));
        const QString condition = graph.addNode(CanvasNodeType::condition, {550, 300}, {},
                                                startingConfig(CanvasNodeType::condition));
        const QString action = graph.addNode(CanvasNodeType::action, {400, 560}, {},
                                             {{"actionName", "send_notification"}});
        // The links form a diamond: the event leads to the wait and the condition, and both lead
        // to the action. Moving either end therefore changes two curves at once.
        graph.connect(kEventNodeId, OutputPort::out, wait);
        graph.connect(kEventNodeId, OutputPort::out, condition);
        graph.connect(wait, OutputPort::out, action);
        graph.connect(condition, OutputPort::condFalse, action);

        WorkflowCanvas canvas;
        QVERIFY(showCanvas(canvas, graph));
        canvas.centerOn(500, 350);
        // Paints once before anything moves, so the canvas has a kept picture for the following
        // moves to update.
        canvas.grab();
        // The action moves by each step and the event by its opposite. The steps add up to (-35,
        // 80), so the action ends at (365, 640) and the event at (435, 20).
        for (const QPointF by : {QPointF(40, 25), QPointF(-90, 60), QPointF(15, -5)}) {
            QVERIFY(graph.moveNode(action, graph.node(action)->position + by));
            // moveNode() changes the graph; this call tells the canvas which node to draw again.
            // Each move is reported before the next one is made.
            canvas.nodeChanged(action);
            QVERIFY(graph.moveNode(kEventNodeId, graph.node(kEventNodeId)->position - by));
            canvas.nodeChanged(kEventNodeId);
            // Painting inside the loop makes each step build on the picture left by the one
            // before, instead of merging all the moves into one redraw.
            canvas.grab();
        }
        // The pan and the next move happen with no grab between them, so a shifted view and a
        // changed node have to be handled together.
        canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() + 37);
        canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value() - 21);
        QVERIFY(graph.moveNode(condition, graph.node(condition)->position + QPointF(20, 10)));
        canvas.nodeChanged(condition);
        QVERIFY(looksDrawnAfresh(canvas, graph));
        canvas.zoomBy(1.2);
        // Painted at the new scale before the wait moves, so that move too is an update of an
        // existing picture.
        canvas.grab();
        QVERIFY(graph.moveNode(wait, graph.node(wait)->position + QPointF(-30, 45)));
        canvas.nodeChanged(wait);
        QVERIFY(looksDrawnAfresh(canvas, graph));
        // A change of theme while the editor is open recolours what the canvas kept.
        canvas.setLook(WorkflowLook::forTheme(true));
        QVERIFY(looksDrawnAfresh(canvas, graph));
        // looksDrawnAfresh() only compares two canvases, which could both be wrong in the same
        // way. This pixel near the corner, on bare background, ties the result to the dark look's
        // actual colour.
        QCOMPARE(canvas.grab().toImage().pixelColor(2, 2), WorkflowLook::forTheme(true).canvas);
    }

    // The input dots fill up while a connection is drawn from a port and empty when it ends.
    void inputDotsFillWhileAConnectionIsDrawn()
    {
        WorkflowGraph graph;
        graph.addEventNode({400, 100}, {{"kind", "trigger"}, {"eventType", "create_customer"}});
        graph.addNode(CanvasNodeType::action, {400, 400}, {},
                      {{"actionName", "send_notification"}});
        WorkflowCanvas canvas;
        QVERIFY(showCanvas(canvas, graph));
        // Around (500, 300) a 700 by 500 view at scale 1 spans about x 150 to 850 and y 50 to 550,
        // which takes in both node positions. The port has to be in view to be pressed.
        canvas.centerOn(500, 300);
        QCOMPARE(canvas.inputDotFill(), 0.1);
        // The port position is in scene coordinates, while mouse events go to the viewport, so it
        // is mapped first.
        const QPoint port = canvas.mapFromScene(graph.eventNode()->outputPortPos(OutputPort::out));
        QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, port);
        // QTRY_COMPARE keeps the event loop running until the value arrives or the time runs out.
        // The press alone is enough to raise the fill; no mouse move is needed.
        QTRY_COMPARE(canvas.inputDotFill(), 0.3);
        // Let go 300 pixels to the side of the port, away from the action's input, so the drag
        // ends without making a connection.
        QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, port + QPoint(300, 0));
        QTRY_COMPARE(canvas.inputDotFill(), 0.1);
        QVERIFY(graph.connections().isEmpty());
    }

    void invalidNodesStopTheSaveAndCyclesAreRefused()
    {
        WorkflowEditorPage editor(std::nullopt);
        chooseEvent(editor, "create_customer");
        // A wait node fresh from addNode() is incomplete. Two of them give the count of 2 in the
        // notice; the event, already chosen, isn't counted.
        editor.addNode(CanvasNodeType::wait);
        editor.addNode(CanvasNodeType::wait);
        const QString first = editor.graph().nodes().at(1).id;
        const QString second = editor.graph().nodes().at(2).id;
        QSignalSpy notices(&editor, &WorkflowEditorPage::notice);
        // waitFor() runs the event loop until the coroutine ends and hands back its result, here
        // false because the check fails.
        QVERIFY(!QCoro::waitFor(editor.save()));
        QCOMPARE(notices.takeFirst().first().toString(),
                 QStringLiteral("2 node eksik veya hatalı. Kırmızı ile işaretli olanları "
                                "düzeltin."));
        // The first invalid node in list order gets selected, and the save stops before any
        // request goes out.
        QCOMPARE(editor.canvas()->selectedId(), first);
        QCOMPARE(routes().count(), 0);

        QCOMPARE(editor.connectNodes(kEventNodeId, OutputPort::out, first), ConnectResult::added);
        QCOMPARE(editor.connectNodes(first, OutputPort::out, second), ConnectResult::added);
        // `first` already leads to `second`, so this link would close a loop. It is refused with a
        // notice and the connection count stays at 2.
        QCOMPARE(editor.connectNodes(second, OutputPort::out, first), ConnectResult::cycle);
        QCOMPARE(notices.takeFirst().first().toString(), connectRefusalText(ConnectResult::cycle));
        QCOMPARE(editor.graph().connections().size(), 2);
        // The panel lists the selected node's connections and deletes one.
        editor.select(second);
        // The button's object name carries the connection's id. The last connection is the one
        // from `first` to `second`, so it is listed while `second` is selected.
        auto *remove = editor.panel()->findChild<QPushButton *>(
            "deleteConnection_" + editor.graph().connections().last().id);
        QVERIFY(remove);
        remove->click();
        QCOMPARE(editor.graph().connections().size(), 1);
    }

    void oneSaveAtATimeAndARefusalKeepsTheGraph()
    {
        WorkflowEditorPage editor(std::nullopt);
        chooseEvent(editor, "create_customer");
        editor.setName("Karşılama");
        // The task is held, not awaited: the coroutine runs up to its first suspension within the
        // call, which is why isSaving() is already true on the next line.
        QCoro::Task<bool> first = editor.save();
        QVERIFY(editor.isSaving());
        // The button turns into a spinner with "Kaydediliyor..." while the request runs.
        auto *saveButton = editor.findChild<QPushButton *>("workflowSave");
        auto *spinner = editor.findChild<QWidget *>("workflowSaving");
        QVERIFY(spinner && !spinner->isHidden());
        QCOMPARE(saveButton->text(), QStringLiteral("Kaydediliyor..."));
        // A second press while the first request runs sends nothing.
        QVERIFY(!QCoro::waitFor(editor.save()));
        // A QCoro task can't be copied, so it is moved into waitFor(). The first save succeeds
        // although the second press was turned away meanwhile.
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(routes().count(), 1);
        const RecordedCall call = routes().at(0);
        QCOMPARE(call.path, QStringLiteral("intelligence/workflow/save"));
        // Only the event exists, so its children must be sent as an empty array rather than left
        // out.
        QCOMPARE(call.body.value("workflow")["event"]["children"], QJsonValue(QJsonArray()));
        QCOMPARE(call.body.value("workflow")["name"].toString(), QStringLiteral("Karşılama"));

        routes().answerFailure(QStringLiteral("Bilinmeyen tetik"));
        // The serialised document holds graph and name in one value, so comparing it before and
        // after the refused save covers both.
        const QByteArray before = workflowDocument(editor.graph(), editor.name()).toJson();
        QVERIFY(!QCoro::waitFor(editor.save()));
        QVERIFY(!editor.isSaving());
        QCOMPARE(workflowDocument(editor.graph(), editor.name()).toJson(), before);
        QVERIFY(saveButton->isEnabled());
        QVERIFY(spinner->isHidden());
        QCOMPARE(saveButton->text(), QStringLiteral("Kaydet"));
    }

    void storedWorkflowUpdatesAndKnowsItsChanges()
    {
        // Stored workflows are a tree: the event holds its children, each with type and config.
        // Loading flattens it into the node list, with the event at index 0 and the wait at index
        // 1.
        const QJsonObject record{
            {"objectId", "w/1"},
            {"workflowData",
             QJsonObject{
                 {"name", "Kayıtlı"},
                 {"event",
                  QJsonObject{{"kind", "trigger"},
                              {"eventType", "create_customer"},
                              {"children", QJsonArray{QJsonObject{
                                               {"type", "wait"},
                                               {"config", QJsonObject{{"duration", 2}}}}}}}}}}};
        WorkflowEditorPage editor(record);
        QCOMPARE(editor.name(), QStringLiteral("Kayıtlı"));
        QCOMPARE(editor.graph().nodes().size(), 2);
        QVERIFY(!editor.hasChanges());
        editor.setName("Değişti");
        QVERIFY(editor.hasChanges());
        // Going back to the stored name clears the change, so hasChanges() has to compare with the
        // stored state; a flag set on the first edit would fail here.
        editor.setName("Kayıtlı");
        QVERIFY(!editor.hasChanges());
        // Works on a copy that keeps the node's id, then emits the panel's own signal, so the edit
        // reaches the editor by the same way as one made in the panel.
        CanvasNode wait = editor.graph().nodes().at(1);
        wait.config.insert("duration", 3);
        emit editor.panel()->nodeChanged(wait);
        QVERIFY(editor.hasChanges());
        QVERIFY(QCoro::waitFor(editor.save()));
        QCOMPARE(routes().at(0).method, QByteArray("PATCH"));
        // A record with an objectId is updated by PATCH instead of being saved as new. The slash
        // in "w/1" is percent-encoded, or it would split the id into two path segments.
        QCOMPARE(routes().at(0).path, QStringLiteral("intelligence/workflow/update/w%2F1"));
    }

    void templateInsertion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursorAfter");
        // Braces already typed before the cursor are completed, not doubled: 2 braces, 5 letters
        // and 2 closing braces put the cursor at 9.
        QTest::newRow("after a typed {{") << "{{" << 2 << "{{gsmNo}}" << 9;
        QTest::newRow("after text") << "Dear " << 5 << "Dear {{gsmNo}}" << 14;
        // A cursor of -1 counts as the end of the text: 6 characters plus the 9 of "{{gsmNo}}"
        // give 15.
        QTest::newRow("no cursor: at the end") << "Sayın " << -1 << "Sayın {{gsmNo}}" << 15;
        QTest::newRow("in the middle") << "ab" << 1 << "a{{gsmNo}}b" << 10;
    }
    void templateInsertion()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        QFETCH(int, cursorAfter);
        const Inserted result = insertField(text, cursor, "gsmNo");
        QCOMPARE(result.text, expected);
        QCOMPARE(result.cursor, cursorAfter);
    }

    void templatePreviewAndField()
    {
        // An empty name and a name with a brace inside are no templates; spaces around the name
        // are accepted.
        QVERIFY(!hasTemplate("{{}}"));
        QVERIFY(!hasTemplate("{{a}b}}"));
        QVERIFY(hasTemplate("x {{ a }}"));
        // A field with a sample value is replaced by it. One without, such as "amount", shows its
        // name in guillemets, so the preview never leaves raw braces here.
        QCOMPARE(templatePreview("Hello {{ lead.name }}, {{amount}}"),
                 QStringLiteral("Hello Ayşe Yılmaz, «amount»"));
        TemplateTextField field("", {"nameSurname"});
        QSignalSpy changes(&field, &TemplateTextField::changed);
        field.insert("nameSurname");
        QCOMPARE(field.text(), QStringLiteral("{{nameSurname}}"));
        QCOMPARE(changes.size(), 1);
    }

    // A chip per field under the input, in list order; a tap inserts at the cursor. No fields,
    // no chips.
    void fieldChipsInsertAtTheCursor()
    {
        TemplateTextField field("Sayın , hoş geldin", {"nameSurname", "gsmNo"});
        auto *row = field.findChild<QWidget *>("wfFieldChips");
        QVERIFY(row);
        const QList<QToolButton *> chips = row->findChildren<QToolButton *>();
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips.at(0)->text(), QStringLiteral("{{nameSurname}}"));
        QCOMPARE(chips.at(1)->text(), QStringLiteral("{{gsmNo}}"));
        // textCursor() returns a copy, so the moved cursor must be set back on the input. Position
        // 6 is just before the comma; the 15 characters of "{{nameSurname}}" then leave it at 21.
        QTextCursor at = field.input()->textCursor();
        at.setPosition(6);
        field.input()->setTextCursor(at);
        chips.at(0)->click();
        QCOMPARE(field.text(), QStringLiteral("Sayın {{nameSurname}}, hoş geldin"));
        QCOMPARE(field.input()->textCursor().position(), 21);

        TemplateTextField bare("", {});
        QVERIFY(!bare.findChild<QWidget *>("wfFieldChips"));
    }

    // A message grows to six lines and takes Enter as a new line; a short field stops at two
    // and Enter adds nothing; a longer text scrolls inside.
    void templateFieldLines_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QString>("typedText");
        QTest::newRow("message") << "message" << true << "a\nb";
        QTest::newRow("mail body") << "mail_body" << true << "a\nb";
        // The parameter name is matched with regard to case, so "Message" gets the short field.
        QTest::newRow("capital: short") << "Message" << false << "ab";
        QTest::newRow("short") << "gsmNo" << false << "ab";
    }
    void templateFieldLines()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, multiline);
        QFETCH(QString, typedText);
        QCOMPARE(TemplateTextField::isMultiline(parameter), multiline);
        TemplateTextField field("", {"nameSurname"}, multiline);
        field.resize(300, 200);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QPlainTextEdit *input = field.input();
        // Measured while the input is empty and on screen, so the height includes frame and
        // margins and can serve as the base for the limit below.
        const int oneLine = input->height();
        input->setFocus();
        QTest::keyClicks(input, "a");
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClicks(input, "b");
        QCOMPARE(field.text(), typedText);
        // Adds 280 characters in a field 300 pixels wide, enough to wrap past either limit. The
        // cursor goes to the end each time because insertPlainText() writes at the cursor.
        for (int i = 0; i < 10; ++i) {
            input->moveCursor(QTextCursor::End);
            input->insertPlainText(QStringLiteral(" a rather long line of words"));
        }
        const int limit =
            multiline ? TemplateTextField::kMultiLines : TemplateTextField::kShortLines;
        const int line = input->fontMetrics().lineSpacing();
        // One line is already in `oneLine`, so only the further lines are added: five line
        // spacings for a limit of six, one for a limit of two.
        QCOMPARE(input->height(), oneLine + (limit - 1) * line);
    }

    void editorSpeaksArabic()
    {
        // Stands before the editor is built, so that texts set during construction are already in
        // Arabic.
        const LanguageScope scope(QStringLiteral("ar"));
        QStringList texts;
        WorkflowEditorPage editor(std::nullopt);
        editor.resize(1200, 800);
        chooseEvent(editor, "create_customer");
        for (CanvasNodeType type :
             {CanvasNodeType::condition, CanvasNodeType::wait, CanvasNodeType::action})
            editor.addNode(type);
        // Selecting each node in turn brings up the panel for its type, so every kind of panel is
        // read. nodeSubtitle() is asked separately because shownTexts() reads widgets only.
        for (const CanvasNode &node : editor.graph().nodes()) {
            editor.select(node.id);
            texts += shownTexts(&editor);
            texts.append(nodeSubtitle(node));
        }
        editor.select(kEventNodeId);
        auto *kind = editor.panel()->findChild<QComboBox *>("eventKind");
        QVERIFY(kind);
        // The kind decides which keys the event box offers, so it is switched before chooseEvent()
        // looks for the cron key.
        kind->setCurrentIndex(kind->findData("cron"));
        chooseEvent(editor, "borc_hatirlatma");
        texts += shownTexts(&editor);
        texts.append(nodeSubtitle(*editor.graph().eventNode()));
        QSignalSpy notices(&editor, &WorkflowEditorPage::notice);
        // The added nodes were never filled in, so the save is refused, and its notice joins the
        // texts to check.
        QVERIFY(!QCoro::waitFor(editor.save()));
        texts += notices.takeFirst().first().toString();

        CronPatternSelector picker(core::CroneLimit{core::CroneLimitType::any, {}}, {});
        texts += shownTexts(&picker);
        CustomSchedule weekly;
        weekly.frequency = CustomSchedule::Frequency::weekly;
        weekly.toggleWeekDay(1);
        // The picker is read before and after a custom weekly schedule is set, to catch the texts
        // that belong to the builder as well.
        picker.setSchedule(weekly);
        texts += shownTexts(&picker);
        // Patterns have six fields, seconds first. They take scheduleLabel() through different
        // wordings: steps, a weekday range, a single weekday, a day of the month and hourly.
        for (const char *pattern : {"* * * * * *", "0 */5 * * * *", "0 0 9 * * 1-5", "0 0 9 * * 3",
                                    "0 0 9 15 * *", "0 0 * * * *"})
            texts.append(scheduleLabel(QString::fromLatin1(pattern)));
        for (ConnectResult refusal :
             {ConnectResult::cycle, ConnectResult::duplicate, ConnectResult::eventTarget})
            texts.append(connectRefusalText(refusal));

        // Latin letters left after the words every language writes so are Turkish (or a key
        // the catalogue lacks).
        static const QRegularExpression allowed(
            QStringLiteral("\\b(AND|OR|Yeni Workflow|monospace|DC2626|font-family|span|style|"
                           "color|br|b)\\b"));
        // Covers A to Z and the accented Latin letters up to U+024F, which include the Turkish
        // ones such as ş, ğ and ı.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z\\x{00C0}-\\x{024F}]"));
        for (const QString &text : std::as_const(texts)) {
            // Removal works on a copy, so a failure prints the whole text. Only whole words go:
            // "AND" is dropped, but a longer word containing it stays and fails.
            const QString rest = QString(text).remove(allowed);
            QVERIFY2(!rest.contains(latin), qPrintable(text));
        }
    }

    void schedulePickerReadsAStoredPatternBack()
    {
        const core::CroneLimit limit = core::CroneLimit::dailyWithRefusedList();
        {
            // Daily at 09:00 is among the ready choices, so the picker doesn't open the custom
            // builder.
            CronPatternSelector ready(limit, "0 0 9 * * *");
            QVERIFY(!ready.isCustom());
        }
        {
            // A stored custom time opens as it is, not as 09:00.
            CronPatternSelector custom(limit, "0 45 7 * * *");
            QVERIFY(custom.isCustom());
            QCOMPARE(custom.summary(), QStringLiteral("Her gün saat 07:45"));
            QCOMPARE(custom.summaryPattern(), QStringLiteral("0 45 7 * * *"));
            QSignalSpy changes(&custom, &CronPatternSelector::changed);
            // Touching the minute keeps the stored hour.
            auto combos = custom.findChildren<QComboBox *>();
            // The minute box is found by its place among the picker's combo boxes; adding or
            // reordering boxes there changes this index.
            QComboBox *minute = combos.at(2);
            // Index 1 is minute 15, so 07:45 becomes 07:15. Had the hour fallen back to a default,
            // the emitted pattern would not hold 7.
            minute->setCurrentIndex(1);
            QCOMPARE(changes.takeFirst().first().toString(), QStringLiteral("0 15 7 * * *"));
        }
        {
            // A pattern the builder cannot write is shown as stored.
            CronPatternSelector other(limit, "0 0 9 * * 1-5");
            QVERIFY(other.isCustom());
            QCOMPARE(other.summaryPattern(), QStringLiteral("0 0 9 * * 1-5"));
            QSignalSpy changes(&other, &CronPatternSelector::changed);
            CustomSchedule weekly;
            weekly.frequency = CustomSchedule::Frequency::weekly;
            // Friday is toggled before Monday, yet the summary names Monday first: days are listed
            // in week order, not in the order of the taps. The 09:00 is the time a new
            // CustomSchedule starts with.
            weekly.toggleWeekDay(5);
            weekly.toggleWeekDay(1);
            other.setSchedule(weekly);
            QCOMPARE(other.summary(), QStringLiteral("Pazartesi, Cuma günleri saat 09:00"));
            QCOMPARE(changes.size(), 0); // refused by the daily limit
        }
    }
};

// Creates the application object the widgets need and runs the slots. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstWorkflowEditor)
#include "tst_workflow_editor.moc"
