// The design editor's state and arithmetic without widgets: the controller's operations and
// history (snapshots capped at 100, a commit without change recording nothing, an uncommitted
// rename lost by an undo, zoom and page bounds, layer bounds, duplicates, a JSON load that
// fails changing nothing), snapping, resizing by a handle, ruler ticks, the layers panel's row
// order and the millimetre fields' text.

#include "module/brinvale/view/tasarim/editor_controller.h"
#include "module/brinvale/view/tasarim/editor_geometry.h"
#include "widget/print/tasarim_layers.h"

#include <QSignalSpy>
#include <QTest>

using namespace brinvale::tasarim;
using widget::LayerBase;
using widget::TasarimModel;

// Drives EditorController and the free geometry functions directly, without a window, and compares
// the results with worked numbers. Controller tests start from a fresh controller, usually filled
// by designOf, so no history or selection passes from one test to the next. Table tests take their
// rows from the slot of the same name ending in _data and read them back with QFETCH, whose names
// and types must match the columns. Handle and BoxMm are declared as metatypes because the resize
// table carries them in its columns.
Q_DECLARE_METATYPE(Handle)
Q_DECLARE_METATYPE(BoxMm)

namespace {

//! A design with text layers named A, B, C… (ids the same) 10 × 10 mm each.
TasarimModel designOf(const QStringList &names)
{
    // The registry is filled before create is called, since the loop uses the returned layer
    // without a check.
    widget::LayerRegistry::ensureInitialized();
    TasarimModel design;
    for (const QString &name : names) {
        widget::LayerPtr layer = widget::LayerRegistry::create(QStringLiteral("text"), name);
        layer->name = name;
        layer->xMm = 0;
        layer->yMm = 0;
        layer->widthMm = 10;
        layer->heightMm = 10;
        // The pointer is moved into the design, which then holds the layer; the order of names
        // becomes the order of the list, so the first name is at index 0.
        design.layers.push_back(std::move(layer));
    }
    return design;
}

// Reads the ids in list order, index 0 first, which is the reverse of the order the layers panel
// shows.
QStringList order(const EditorController &controller)
{
    QStringList ids;
    for (const widget::LayerPtr &layer : controller.model().layers)
        ids << layer->id;
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test of its own and calls the matching _data slot first, so
// a renamed test needs its table renamed with it.
class TestTasarimEditorLogic : public QObject
{
    Q_OBJECT

private slots:
    // Every call here has nothing to act on, and none may emit changed: listeners must not be
    // woken by an empty undo, redo or selection command.
    void newControllerHasNothingToUndo()
    {
        EditorController controller({});
        QVERIFY(!controller.canUndo());
        QVERIFY(!controller.canRedo());
        QSignalSpy changed(&controller, &EditorController::changed);
        controller.undo();
        controller.redo();
        controller.clearSelection();
        controller.removeSelected();
        controller.duplicateSelected();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(controller.model().name, QStringLiteral("Yeni Tasarım"));
    }

    // One starting state and 150 committed moves make 151 states. The cap drops the oldest 51,
    // that is the start and moves 1 to 50, and leaves moves 51 to 150.
    void historyKeepsTheLastHundred()
    {
        EditorController controller({}, designOf({"A"}));
        for (int i = 1; i <= 150; ++i)
            controller.updateLayerBounds("A", {.xMm = double(i)}, true);
        QCOMPARE(controller.snapshotCount(), 100);
        int undos = 0;
        while (controller.canUndo()) {
            controller.undo();
            ++undos;
        }
        // The current state is one of the 100, so only 99 steps back remain.
        QCOMPARE(undos, 99);
        // The oldest kept state: the 51st move.
        QCOMPARE(controller.model().layers.front()->xMm, 51.0);
        // A further undo at the oldest state must leave the serialized design as it is.
        const QByteArray before = controller.snapshot();
        controller.undo();
        QCOMPARE(controller.snapshot(), before);
    }

    void commitWithoutChangeAndRedo()
    {
        EditorController controller({}, designOf({"A"}));
        controller.updateLayerBounds("A", {.xMm = 5}, true);
        controller.undo();
        QVERIFY(controller.canRedo());
        // The spy is created after the move and the undo, so it counts the notification of the
        // bare commit alone.
        QSignalSpy changed(&controller, &EditorController::changed);
        controller.commit();
        QCOMPARE(changed.count(), 1); // notifies all the same
        // The commit finds the model equal to the current snapshot, so it neither adds a state nor
        // throws away the redo.
        QVERIFY(controller.canRedo());
        // The count is 1 although a redo is waiting: it covers the states up to the current one
        // and leaves out the undone move.
        QCOMPARE(controller.snapshotCount(), 1);
        controller.redo();
        QCOMPARE(controller.model().layers.front()->xMm, 5.0);
        QVERIFY(controller.selectedIds().isEmpty());
        controller.undo();
        // A commit that does change something after an undo starts a new branch, so the undone x
        // of 5 can no longer be redone.
        controller.updateLayerBounds("A", {.yMm = 3}, true);
        QVERIFY(!controller.canRedo());
    }

    // The rename changes the live model but enters no snapshot. Undo goes from the committed move
    // to the state before it, so name and x both go back in one step; redo brings back the
    // snapshot with x 7, which was taken before the rename and so still holds the name A.
    void renameThenUndoLosesBoth()
    {
        EditorController controller({}, designOf({"A"}));
        controller.updateLayerBounds("A", {.xMm = 7}, true);
        controller.renameLayer("A", "Yeni ad");
        controller.undo();
        QCOMPARE(controller.model().layers.front()->name, QStringLiteral("A"));
        QCOMPARE(controller.model().layers.front()->xMm, 0.0);
        controller.redo();
        QCOMPARE(controller.model().layers.front()->name, QStringLiteral("A"));
        QCOMPARE(controller.model().layers.front()->xMm, 7.0);
    }

    // One step multiplies or divides by 1.2, so four steps in from 1 give 1.2 to the fourth,
    // 2.0736. A step in from 8 would give 9.6 and one out from 0.1 about 0.083; both are held at
    // the limit.
    void zoomClamps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("steps"); // + in, - out
        QTest::addColumn<double>("zoom");
        QTest::newRow("in from 1") << 1.0 << 1 << 1.2;
        QTest::newRow("out from 1") << 1.0 << -1 << 1 / 1.2;
        QTest::newRow("in at 8") << 8.0 << 1 << 8.0;
        QTest::newRow("out at 0.1") << 0.1 << -1 << 0.1;
        QTest::newRow("four times in") << 1.0 << 4 << 2.0736;
    }
    void zoomClamps()
    {
        QFETCH(double, start);
        QFETCH(int, steps);
        QFETCH(double, zoom);
        EditorController controller({});
        controller.setZoom(start);
        // The sign of steps picks the direction and its size the number of calls, so each step
        // passes through the clamp separately.
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? controller.zoomIn() : controller.zoomOut();
        // Repeated multiplication by 1.2 is not exact in binary, hence a tolerance in place of
        // equality.
        QVERIFY2(std::abs(controller.zoom() - zoom) < 1e-9,
                 qPrintable(QString::number(controller.zoom())));
        // A zoom set directly is clamped as well, not only one reached by steps.
        controller.setZoom(100);
        QCOMPARE(controller.zoom(), 8.0);
    }

    void pageAndLayerBounds_data()
    {
        QTest::addColumn<double>("pageW");
        QTest::addColumn<double>("pageH");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QList<double>>("expected"); // page w, page h, x, w, h
        // Each side of the page is limited separately: 5 is raised to 10 while 3000 is lowered to
        // 2000.
        QTest::newRow("page held to 10 … 2000")
            << 5.0 << 3000.0 << 2.0 << 5.0 << 5.0 << QList<double>{10, 2000, 2, 5, 5};
        // Sizes have a floor of 1 mm, which also catches a height of 0. The position has no such
        // limit, so a layer may start left of the page.
        QTest::newRow("width 0.2 becomes 1, x -15 kept")
            << 80.0 << 50.0 << -15.0 << 0.2 << 0.0 << QList<double>{80, 50, -15, 1, 1};
        // The upper limit follows the page: 4 × 80 = 320 wide and 4 × 50 = 200 high. The x of 500
        // stays although it lies beyond the page.
        QTest::newRow("four times the page at most")
            << 80.0 << 50.0 << 500.0 << 1000.0 << 1000.0 << QList<double>{80, 50, 500, 320, 200};
    }
    void pageAndLayerBounds()
    {
        QFETCH(double, pageW);
        QFETCH(double, pageH);
        QFETCH(double, x);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QList<double>, expected);
        EditorController controller({}, designOf({"A"}));
        // The page must be set before the layer, because the layer's largest size is worked out
        // from the page's size.
        controller.setPageSizeMm(pageW, pageH);
        controller.updateLayerBounds("A", {.xMm = x, .widthMm = w, .heightMm = h}, true);
        const LayerBase &layer = *controller.model().layers.front();
        QCOMPARE((QList<double>{controller.model().pageWidthMm, controller.model().pageHeightMm,
                                layer.xMm, layer.widthMm, layer.heightMm}),
                 expected);
        QVERIFY(controller.canUndo());
    }

    // An unknown id throws before anything is changed, while an unknown layer type is reported by
    // a false result. Neither leaves a state in the history.
    void unknownLayerIsRefused()
    {
        EditorController controller({}, designOf({"A"}));
        const QByteArray before = controller.snapshot();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 controller.updateLayerBounds("yok", {.xMm = 1}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, controller.renameLayer("yok", "x"));
        QCOMPARE(controller.snapshot(), before);
        QVERIFY(!controller.addLayerByType("yok_boyle"));
        QCOMPARE(controller.snapshotCount(), 1);
    }

    // Copies are appended in the order of selection, not of the list: C was selected first, so its
    // copy lands at index 3 and A's at index 4.
    void duplicatesFollowTheirSources()
    {
        EditorController controller({}, designOf({"A", "B", "C"}));
        // Without the third argument the move is not committed. It gives C a position other than
        // zero, so that the copy's offset is seen to be added to the source's place.
        controller.updateLayerBounds("C", {.xMm = 10, .yMm = 20});
        controller.toggleSelect("C");
        controller.toggleSelect("A");
        controller.duplicateSelected();
        QCOMPARE(controller.model().layers.size(), size_t(5));
        // The selection has passed from the sources to the copies, and the ending of each id
        // equals the number of layers present before that copy was added.
        const QStringList copies = controller.selectedIds();
        QCOMPARE(copies.size(), 2);
        QVERIFY2(copies.at(0).endsWith("_3"), qPrintable(copies.at(0)));
        QVERIFY2(copies.at(1).endsWith("_4"), qPrintable(copies.at(1)));
        const LayerBase &first = *controller.model().layers.at(3);
        QCOMPARE(first.name, QStringLiteral("C kopya"));
        // A copy is shifted by 4 mm on both axes, 10 to 14 and 20 to 24, so it doesn't hide its
        // source.
        QCOMPARE(first.xMm, 14.0);
        QCOMPARE(first.yMm, 24.0);
        QCOMPARE(controller.model().layers.at(4)->name, QStringLiteral("A kopya"));
        // The start and one more state: the pending move of C and both copies share a single undo
        // step.
        QCOMPARE(controller.snapshotCount(), 2);
    }

    void selection()
    {
        EditorController controller({}, designOf({"A", "B"}));
        controller.toggleSelect("A");
        controller.toggleSelect("B");
        // With two layers selected there is no single one, so the result is empty rather than the
        // first or last selected.
        QVERIFY(!controller.singleSelected());
        controller.toggleSelect("A");
        QCOMPARE(controller.singleSelected()->id, QStringLiteral("B"));
        controller.removeSelected();
        QCOMPARE(order(controller), QStringList{"A"});
        // Removing the layers must also drop their ids from the selection, or it would name layers
        // that no longer exist.
        QVERIFY(controller.selectedIds().isEmpty());
        QSignalSpy changed(&controller, &EditorController::changed);
        controller.clearSelection();
        QCOMPARE(changed.count(), 0);
    }

    // The target is a gap between layers, counted before the source is taken out: with three
    // layers, 0 is before the first and 3 after the last. Moving index 1 to gap 2 therefore leaves
    // it in place. A target past the end is held to the end, and a source outside the list does
    // nothing.
    void reorder_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first to the end") << 0 << 3 << QStringList{"B", "C", "A"};
        QTest::newRow("last to the start") << 2 << 0 << QStringList{"C", "A", "B"};
        QTest::newRow("where it was") << 1 << 2 << QStringList{"A", "B", "C"};
        QTest::newRow("target beyond the end") << 0 << 9 << QStringList{"B", "C", "A"};
        QTest::newRow("source outside") << 3 << 0 << QStringList{"A", "B", "C"};
    }
    void reorder()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QStringList, after);
        EditorController controller({}, designOf({"A", "B", "C"}));
        controller.reorderLayer(source, target);
        QCOMPARE(order(controller), after);
        // A move that leaves the order unchanged must not add an undo step.
        QCOMPARE(controller.canUndo(), after != QStringList({"A", "B", "C"}));
    }

    // The panel's drag (rows shown topmost first) through the mapping and the controller.
    void panelReorder_data()
    {
        QTest::addColumn<int>("oldRow");
        QTest::addColumn<int>("newRow");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("C below A") << 0 << 3 << 2 << 0 << QStringList{"C", "A", "B"};
        QTest::newRow("A to the top") << 2 << 0 << 0 << 3 << QStringList{"B", "C", "A"};
        QTest::newRow("C down one") << 0 << 2 << 2 << 1 << QStringList{"A", "C", "B"};
        QTest::newRow("B to the top") << 1 << 0 << 1 << 3 << QStringList{"A", "C", "B"};
    }
    void panelReorder()
    {
        QFETCH(int, oldRow);
        QFETCH(int, newRow);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QStringList, after);
        const ReorderIndices indices = reorderIndices(3, oldRow, newRow);
        QCOMPARE(indices, (ReorderIndices{source, target}));
        EditorController controller({}, designOf({"A", "B", "C"}));
        controller.reorderLayer(indices.source, indices.target);
        QCOMPARE(order(controller), after);
    }

    // The failing rows stop at different stages: text that doesn't parse, valid JSON whose root is
    // no object, and an object holding a field of the wrong type.
    void loadJson_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loads");
        QTest::newRow("an array") << "[]" << false;
        QTest::newRow("no JSON") << "{name:" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a page width as text") << R"({"pageWidthMm":"seksen"})" << false;
        QTest::newRow("a design")
            << R"({"schemaVersion":1,"id":"x","name":"Yüklenen","pageWidthMm":72,"pageHeightMm":100,"layers":[]})"
            << true;
    }
    void loadJson()
    {
        QFETCH(QString, text);
        QFETCH(bool, loads);
        EditorController controller({}, designOf({"A"}));
        // A committed move and a selection are set up first, so that a failed load has history and
        // selection to lose.
        controller.updateLayerBounds("A", {.xMm = 3}, true);
        controller.selectOnly("A");
        const QByteArray before = controller.snapshot();
        QSignalSpy changed(&controller, &EditorController::changed);
        if (!loads) {
            QVERIFY_THROWS_EXCEPTION(widget::TasarimFormatError, controller.loadJson(text));
            QCOMPARE(controller.snapshot(), before);
            QCOMPARE(controller.selectedIds(), QStringList{"A"});
            QVERIFY(controller.canUndo());
            QCOMPARE(changed.count(), 0);
            return;
        }
        controller.loadJson(text);
        QCOMPARE(controller.model().name, QStringLiteral("Yüklenen"));
        // A successful load starts a new history, so undo can't lead back into the previous
        // design, and clears the selection, whose ids belonged to that design.
        QVERIFY(!controller.canUndo());
        QVERIFY(controller.selectedIds().isEmpty());
        // Replacing the model, the history and the selection is announced once, not once for each
        // part.
        QCOMPARE(changed.count(), 1);
    }

    void exportJsonReadsBack()
    {
        EditorController controller({}, designOf({"A", "B"}));
        const QString text = controller.exportJson();
        QVERIFY(text.contains(QLatin1Char('\n')));
        // The key order is deliberate output: QJsonObject sorts its keys, which would put layers
        // before schemaVersion.
        QVERIFY(text.indexOf("\"schemaVersion\"") < text.indexOf("\"layers\""));
        EditorController other({});
        other.loadJson(text);
        // Comparing snapshots covers the whole serialized design, ids and layers included, not
        // just a few fields.
        QCOMPARE(other.snapshot(), controller.snapshot());
    }

    // In the first row the centre lies at 29.5 + 10 = 39.5, so x moves by 0.5 to 30 and the guide
    // is drawn at the page centre, 40. The guide gives the line that was met, not the layer's new
    // x.
    void snapping_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("withOther");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("snappedX");
        QTest::addColumn<QList<double>>("guidesX");
        // A 20 × 10 layer on an 80 × 50 page.
        QTest::newRow("centre 0.5 from the page centre")
            << 29.5 << 12.0 << false << 1.0 << 30.0 << QList<double>{40};
        QTest::newRow("beyond the distance")
            << 25.0 << 12.0 << false << 1.0 << 25.0 << QList<double>{};
        // The left edge 1 mm right of the other layer's right edge (58), the right edge 1 mm
        // left of the page's right edge (80): the left edge wins.
        QTest::newRow("equal distances: the left edge wins")
            << 59.0 << 12.0 << true << 1.0 << 58.0 << QList<double>{58};
        // The centre is at 38.9, 1.1 mm from the page centre. The snapping distance is meant in
        // screen pixels, so at twice the scale it covers half as many millimetres and 1.1 is too
        // far.
        QTest::newRow("zoom 2 halves the distance")
            << 28.9 << 12.0 << false << 2.0 << 28.9 << QList<double>{};
        QTest::newRow("on a line without moving: a guide all the same")
            << 0.0 << 12.0 << false << 1.0 << 0.0 << QList<double>{0};
    }
    void snapping()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, withOther);
        QFETCH(double, zoom);
        QFETCH(double, snappedX);
        QFETCH(QList<double>, guidesX);
        TasarimModel design = designOf({"O"});
        widget::LayerBase &other = *design.layers.front();
        // The other layer spans 48 to 58 on x, which offers the line at 58, and sits at 45 to 50
        // on y, far from the moving layer's 12 to 22.
        other.xMm = 48;
        other.widthMm = 10;
        other.yMm = 45;
        other.heightMm = 5;
        // These are plain pointers into design, which has to stay alive and unchanged in its
        // layers until snapPosition returns.
        std::vector<const LayerBase *> others;
        if (withOther)
            others.push_back(&other);
        const SnapEngine engine{80, 50, zoom * widget::kPxPerMmAt96Dpi};
        const SnapResult result = engine.snapPosition(20, 10, others, x, y);
        QCOMPARE(result.xMm, snappedX);
        QCOMPARE(result.guidesX, guidesX);
        // The moving layer's top, centre and bottom are at 12, 17 and 22, while the page offers 0,
        // 25 and 50; the smallest gap, 3 mm, is out of reach.
        QCOMPARE(result.yMm, 12.0); // nothing near on y
        QVERIFY(result.guidesY.isEmpty());
    }

    void resize_data()
    {
        QTest::addColumn<Handle>("handle");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<BoxMm>("box");
        const BoxMm start{10, 10, 20, 10};
        QTest::newRow("br larger") << Handle::BottomRight << 5.0 << 2.0 << BoxMm{10, 10, 25, 12};
        // The width would be 20 - 40 = -20 and the height 10 - 30 = -20. Both stop at 1, and the
        // top-left corner stays put because this handle doesn't move it.
        QTest::newRow("br past the top-left: 1 × 1 at the corner")
            << Handle::BottomRight << -40.0 << -30.0 << BoxMm{10, 10, 1, 1};
        // A left or top handle moves the origin and takes the same amount off the size, so the
        // right edge stays at 30 and the bottom at 20.
        QTest::newRow("tl moves the corner")
            << Handle::TopLeft << 2.0 << 3.0 << BoxMm{12, 13, 18, 7};
        // The width stops at 1, yet x still follows the pointer to 10 + 30 = 40, so the right edge
        // no longer stays at 30.
        QTest::newRow("tl past the other edge moves on")
            << Handle::TopLeft << 30.0 << 0.0 << BoxMm{40, 10, 1, 10};
        // A handle in the middle of a side ignores the movement along that side: the 9 on x has no
        // effect here, nor the 9 on y in the next row.
        QTest::newRow("tc height only") << Handle::TopCentre << 9.0 << -2.0 << BoxMm{10, 8, 20, 12};
        QTest::newRow("cr width only")
            << Handle::CentreRight << 4.0 << 9.0 << BoxMm{10, 10, 24, 10};
        QTest::newRow("bl") << Handle::BottomLeft << -2.0 << 2.0 << BoxMm{8, 10, 22, 12};
        Q_UNUSED(start);
    }
    void resize()
    {
        QFETCH(Handle, handle);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(BoxMm, box);
        const BoxMm got = resizedBox({10, 10, 20, 10}, handle, dx, dy);
        QCOMPARE(got, box);
    }

    // The step is the shortest one whose ticks are far enough apart on screen. At zoom 1 a
    // millimetre is about 3.8 px, which is too tight, so 2 mm with 7.6 px is taken; at 1.44 a
    // millimetre reaches 5.4 px and is enough. At 0.01 even 100 mm gives only 3.8 px, and the
    // longest step is used regardless.
    void rulerSteps_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("step");
        QTest::newRow("0.1") << 0.1 << 20.0;
        QTest::newRow("0.5") << 0.5 << 5.0;
        QTest::newRow("1") << 1.0 << 2.0;
        QTest::newRow("1.44") << 1.44 << 1.0;
        QTest::newRow("8") << 8.0 << 1.0;
        QTest::newRow("0.01: none long enough") << 0.01 << 100.0;
    }
    void rulerSteps()
    {
        QFETCH(double, zoom);
        QFETCH(double, step);
        QCOMPARE(rulerStepMm(zoom * widget::kPxPerMmAt96Dpi), step);
    }

    void rulerLabelsAtOrigin200()
    {
        const double scale = widget::kPxPerMmAt96Dpi;
        // With zero at 200 px, the 500 px ruler runs from about -52.9 mm to 79.4 mm. The first
        // label is therefore -50 and the last 70, as 80 would fall at about 502 px.
        const QList<RulerTick> ticks = rulerTicks(scale, 200, 500);
        QStringList labels;
        for (const RulerTick &tick : ticks) {
            if (tick.major)
                labels << tick.label;
        }
        QCOMPARE(labels.mid(0, 6), (QStringList{"-50", "-40", "-30", "-20", "-10", "0"}));
        QVERIFY(labels.contains("70"));
        const auto zero = std::find_if(ticks.begin(), ticks.end(),
                                       [](const RulerTick &t) { return t.valueMm == 0; });
        QCOMPARE(zero->positionPx, 200.0);
        // Ticks follow the 2 mm step for zoom 1, while labels appear only on the major ticks,
        // every 10 mm.
        QCOMPARE(ticks.at(1).valueMm - ticks.at(0).valueMm, 2.0);
        // A tick exactly at the end is drawn, one beyond it is not.
        const QList<RulerTick> edge = rulerTicks(10, 0, 100);
        QCOMPARE(edge.first().positionPx, 0.0);
        QCOMPARE(edge.last().positionPx, 100.0);
        // Scrolled right by 150: zero at 50.
        const QList<RulerTick> scrolled = rulerTicks(scale, 200 - 150, 500);
        QVERIFY(std::any_of(scrolled.begin(), scrolled.end(), [](const RulerTick &t) {
            return t.valueMm == 0 && t.positionPx == 50;
        }));
    }

    // Text has at most one decimal, and a whole number drops it, so 80 doesn't read 80.0.
    void millimetreText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 80.0 << "80";
        QTest::newRow("negative whole") << -3.0 << "-3";
        QTest::newRow("half") << 72.5 << "72.5";
        QTest::newRow("rounded to one") << 12.34 << "12.3";
    }
    void millimetreText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatMm(value), text);
    }

    // A comma is accepted as the decimal sign and blanks around the number are ignored. Parsing
    // keeps the second decimal that formatMm would round away. Empty or unreadable text gives no
    // value rather than 0, so a caller can tell it from a typed zero.
    void millimetreParse()
    {
        QCOMPARE(parseMm("80,5"), std::optional<double>(80.5));
        QCOMPARE(parseMm(" 12.25 "), std::optional<double>(12.25));
        QCOMPARE(parseMm("abc"), std::nullopt);
        QCOMPARE(parseMm(""), std::nullopt);
    }
};

// Supplies main with the application object and runs the slots. The moc output is included below
// it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestTasarimEditorLogic)
#include "tst_tasarim_editor_logic.moc"
