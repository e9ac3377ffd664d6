// The design editor and the design list as a user works them: keys on the canvas (Shift for
// 5 mm, nothing with two layers, a held arrow moving once), a drag that snaps and records one
// step, a resize past the corner, the toolbar's states, JSON shown, applied and refused, the
// layers panel's rows, the properties' fields, the question before closing with unsaved
// changes; and against the stand-in: a new design built, saved once as a new record and again
// into the same one, closed and reopened, a blank name refused with the design kept, a stored
// design printed, the unreadable row shown with its message and a non-manager refused.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/brinvale/view/page/sistem_home_page.h"
#include "module/brinvale/view/tasarim/editor_canvas.h"
#include "module/brinvale/view/tasarim/editor_toolbar.h"
#include "module/brinvale/view/tasarim/layers_panel.h"
#include "module/brinvale/view/tasarim/properties_panel.h"
#include "module/brinvale/view/tasarim/tasarim_list.h"
#include "module/brinvale/view/tasarim/tasarim_page.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "shell/core_page.h"
#include "standin/record_store.h"
#include "support/fake_thermal_printer.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "widget/button/page_nav_button.h"
#include "widget/print/editor/parameter_text_field.h"
#include "widget/print/print_seams.h"
#include "widget/print/tasarim_layers.h"
#include "widget/print/yazici_ayarlari.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace brinvale::tasarim;
using testsupport::Staff;
using testsupport::TestApp;
using widget::TasarimModel;

namespace {

constexpr int kLimit = 10000;
const QString kAccount = testsupport::StandinFixture::kDemoAccountNo;

TasarimModel twoTexts()
{
    widget::LayerRegistry::ensureInitialized();
    TasarimModel design;
    for (const char *id : {"A", "B"}) {
        widget::LayerPtr layer = widget::LayerRegistry::create(QStringLiteral("text"), id);
        layer->name = QLatin1String(id);
        layer->xMm = 10;
        layer->yMm = 10;
        layer->widthMm = 20;
        layer->heightMm = 10;
        design.layers.push_back(std::move(layer));
    }
    design.layers.back()->xMm = 40;
    design.layers.back()->yMm = 30;
    return design;
}

QPoint viewPointOf(CanvasView *view, double xMm, double yMm)
{
    return view->mapFromScene(view->scenePointOf(xMm, yMm));
}

int designRecords(standin::RecordStore &store)
{
    return int(store.list(kAccount, QStringLiteral("CiktiTasarim"), {.limit = 1000}).size());
}

//! A member card with a band, a title, a name placeholder, a QR code and a barcode.
TasarimModel memberCard()
{
    widget::LayerRegistry::ensureInitialized();
    TasarimModel design;
    design.name = QStringLiteral("Üye Kartı");
    design.pageWidthMm = 85.6;
    design.pageHeightMm = 54;
    const auto add = [&design](const char *type, const char *id, QRectF box) {
        widget::LayerPtr layer =
            widget::LayerRegistry::create(QLatin1String(type), QLatin1String(id));
        layer->xMm = box.x();
        layer->yMm = box.y();
        layer->widthMm = box.width();
        layer->heightMm = box.height();
        widget::LayerBase *raw = layer.get();
        design.layers.push_back(std::move(layer));
        return raw;
    };
    add("shape_rect", "band", {0, 0, 85.6, 12});
    static_cast<widget::TextLayer *>(add("text", "title", {4, 2, 60, 8}))->text =
        QStringLiteral("STRAVON SPOR KULÜBÜ");
    static_cast<widget::DynamicTextLayer *>(add("dynamic_text", "name", {30, 16, 52, 8}))
        ->templateText = QStringLiteral("{{nameSurname}}");
    add("qr", "qr", {4, 16, 22, 22});
    add("barcode", "code", {30, 30, 52, 16});
    return design;
}

//! The screens a page is looked at on: Turkish at two sizes, Arabic once.
void screens()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tr 1366x768") << "tr" << QSize(1366, 768);
    QTest::newRow("tr 700x900") << "tr" << QSize(700, 900);
    QTest::newRow("ar 1366x768") << "ar" << QSize(1366, 768);
}

} // namespace

class TestTasarimEditor : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;
    QList<core::OrderedJsonObject> m_saved;

    //! `page` at the bottom of a navigator in a window of `size`.
    template <typename Page> Page *show(Page *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(new QWidget, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        core::fireAndForget(
            [](core::Navigator *navigator, QWidget *page) -> QCoro::Task<> {
                co_await navigator->push(page);
            }(m_navigator, page),
            "push test page");
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(m_window.get());
        return page;
    }

    //! An editor whose saves are kept in m_saved (refused when `refuse` is set).
    CiktiTasarimPage *editor(std::optional<TasarimModel> design,
                             std::shared_ptr<QString> refuse = std::make_shared<QString>())
    {
        return show(new CiktiTasarimPage(
            std::move(design), fixedTasarimParameters(),
            [this, refuse](core::OrderedJsonObject json) -> QCoro::Task<core::RestResult> {
                if (!refuse->isEmpty())
                    co_return core::RestResult::failure(*refuse);
                m_saved.append(json);
                co_return core::RestResult::ok();
            }));
    }

private slots:
    void init()
    {
        m_saved.clear();
        QVERIFY(m_app.signIn(Staff::admin()));
    }
    void cleanup()
    {
        widget::PrintSeams::reset();
        m_window.reset();
        m_app.reset();
    }

    void keys_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QPointF>("moved"); // of A
        QTest::newRow("right 1 mm")
            << QStringList{"A"} << false << int(Qt::Key_Right) << false << QPointF(11, 10);
        QTest::newRow("Shift: 5 mm")
            << QStringList{"A"} << true << int(Qt::Key_Down) << false << QPointF(10, 15);
        QTest::newRow("two selected: nothing")
            << QStringList{"A", "B"} << false << int(Qt::Key_Left) << false << QPointF(10, 10);
        QTest::newRow("a held arrow moves once")
            << QStringList{"A"} << false << int(Qt::Key_Up) << true << QPointF(10, 9);
    }
    void keys()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, shift);
        QFETCH(int, key);
        QFETCH(bool, repeat);
        QFETCH(QPointF, moved);
        CiktiTasarimPage *page = editor(twoTexts());
        EditorController *controller = page->controller();
        for (const QString &id : selected)
            controller->toggleSelect(id);
        CanvasView *view = page->canvas()->view();
        view->setFocus();
        if (shift)
            QTest::keyPress(view, Qt::Key_Shift);
        QTest::keyPress(view, Qt::Key(key));
        if (repeat) {
            for (int i = 0; i < 5; ++i) {
                QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
                QCoreApplication::sendEvent(view, &again);
            }
        }
        QTest::keyRelease(view, Qt::Key(key));
        if (shift)
            QTest::keyRelease(view, Qt::Key_Shift);
        QVERIFY(!CanvasView::shiftHeld());
        const widget::LayerBase *a = controller->layer("A");
        QCOMPARE(QPointF(a->xMm, a->yMm), moved);
        // A nudge is no step of its own.
        QVERIFY(!controller->canUndo());
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(int(controller->model().layers.size()), 2 - int(selected.size()));
    }

    // A drag notifies at every step and records one step at its end, snapping on the way; a
    // press beside every layer clears the selection.
    void dragSnapsAndRecordsOnce()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        EditorController *controller = page->controller();
        CanvasView *view = page->canvas()->view();
        QSignalSpy changed(controller, &EditorController::changed);
        // The right of B and the page beside it (away from the guides), as drawn before the drag.
        const QRect besideB(viewPointOf(view, 51.5, 28), viewPointOf(view, 62, 42));
        const QImage before = view->viewport()->grab(besideB).toImage();
        const QPoint start = viewPointOf(view, 15, 15);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        // Left edge to 29.5 mm: its centre 39.5 snaps onto the page centre (40).
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(view->viewport(), viewPointOf(view, 15 + 1.95 * step, 15));
        QVERIFY(view->guides().has_value());
        // While A moves, the still part is shown as it was (drawn once for the drag), and the
        // view beyond the scene keeps its own fill.
        QCOMPARE(view->viewport()->grab(besideB).toImage(), before);
        const QImage whole = view->viewport()->grab().toImage();
        QCOMPARE(whole.pixel(whole.width() - 2, whole.height() - 2),
                 view->backgroundBrush().color().rgb());
        // The centre on the page's centre, the right edge on B's centre.
        QCOMPARE(view->guides()->guidesX, (QList<double>{40, 50}));
        QCOMPARE(controller->layer("A")->xMm, 30.0);
        QVERIFY(!controller->canUndo());
        // The properties follow the drag within a frame, and at once when it ends.
        PropertiesPanel *properties = page->propertiesPanel();
        QTRY_COMPARE(properties->xField()->text(), formatMm(controller->layer("A")->xMm));
        // Left edge to 33.4 mm: nothing near, no guide.
        const QPoint end = viewPointOf(view, 15 + 1.95 * 12, 15);
        QTest::mouseMove(view->viewport(), end);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, end);
        const double dropped = controller->layer("A")->xMm;
        QVERIFY(std::abs(dropped - 33.4) < 0.2);
        QCOMPARE(properties->xField()->text(), formatMm(dropped));
        QCOMPARE(properties->yField()->text(), formatMm(controller->layer("A")->yMm));
        QVERIFY(!view->guides());
        QVERIFY(view->itemOf("B"));
        QCOMPARE(view->viewport()->grab(besideB).toImage(), before);
        QCOMPARE(controller->snapshotCount(), 2);
        QVERIFY(changed.count() >= 10);
        QCOMPARE(controller->selectedIds(), QStringList{"A"});
        // Undo and redo from the toolbar.
        QVERIFY(page->toolbar()->undoButton()->isEnabled());
        page->toolbar()->undoButton()->click();
        QCOMPARE(controller->layer("A")->xMm, 10.0);
        QVERIFY(page->toolbar()->redoButton()->isEnabled());
        page->toolbar()->redoButton()->click();
        QCOMPARE(controller->layer("A")->xMm, dropped);
        // The margin: nothing selected.
        controller->selectOnly("A");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, viewPointOf(view, -20, -20));
        QVERIFY(controller->selectedIds().isEmpty());
        // Shift-click adds, a plain click keeps only the one.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, viewPointOf(view, 45, 35));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          viewPointOf(view, 35, 15));
        QCOMPARE(controller->selectedIds(), (QStringList{"B", "A"}));
    }

    void resizePastTheCorner()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        EditorController *controller = page->controller();
        controller->selectOnly("A");
        CanvasView *view = page->canvas()->view();
        const QPoint corner = viewPointOf(view, 30, 20); // A's bottom right
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, corner);
        QTest::mouseMove(view->viewport(), viewPointOf(view, 20, 15));
        QTest::mouseMove(view->viewport(), viewPointOf(view, 0, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, viewPointOf(view, 0, 0));
        const widget::LayerBase *a = controller->layer("A");
        QCOMPARE(QRectF(a->xMm, a->yMm, a->widthMm, a->heightMm), QRectF(10, 10, 1, 1));
        QCOMPARE(controller->snapshotCount(), 2);
    }

    void toolbarStates()
    {
        CiktiTasarimPage *page = editor(std::nullopt);
        EditorToolbar *bar = page->toolbar();
        QVERIFY(!bar->undoButton()->isEnabled());
        QVERIFY(!bar->redoButton()->isEnabled());
        QVERIFY(!bar->duplicateButton()->isEnabled());
        QCOMPARE(bar->zoomLabel()->text(), QStringLiteral("100%"));
        for (int i = 0; i < 4; ++i)
            bar->zoomInButton()->click();
        QCOMPARE(bar->zoomLabel()->text(), QStringLiteral("207%"));
        // The rulers follow the zoom: 1 mm ticks.
        QCOMPARE(page->canvas()->topRuler()->originPx(),
                 double(page->canvas()->view()->mapFromScene(200, 200).x()));
        bar->snapSwitch()->click();
        QVERIFY(!page->controller()->snapEnabled());
        QVERIFY(!page->propertiesPanel()->snapSwitch()->isChecked());
    }

    // JSON shown and applied unchanged does nothing; edited, it becomes the design with a new
    // history; bad JSON is refused with its message and changes nothing.
    void jsonDialog()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        EditorController *controller = page->controller();
        controller->updateLayerBounds("A", {.xMm = 3}, true);
        const auto answer = [](const std::function<void(JsonDialog *)> &act) {
            QTimer::singleShot(0, [act] {
                QTRY_VERIFY_WITH_TIMEOUT(
                    []() -> bool {
                        for (QWidget *top : QApplication::topLevelWidgets())
                            if (qobject_cast<JsonDialog *>(top) && top->isVisible())
                                return true;
                        return false;
                    }(),
                    kLimit);
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (auto *dialog = qobject_cast<JsonDialog *>(top);
                        dialog && dialog->isVisible())
                        act(dialog);
            });
        };
        answer([](JsonDialog *dialog) { dialog->applyButton()->click(); });
        QCoro::waitFor(page->showJson());
        QVERIFY(controller->canUndo());

        QString edited = controller->exportJson();
        edited.replace(QStringLiteral("Yeni Tasarım"), QStringLiteral("Yapıştırılan"));
        answer([edited](JsonDialog *dialog) {
            dialog->editor()->setPlainText(edited);
            dialog->applyButton()->click();
        });
        QCoro::waitFor(page->showJson());
        QCOMPARE(controller->model().name, QStringLiteral("Yapıştırılan"));
        QVERIFY(!controller->canUndo());

        const QByteArray before = controller->snapshot();
        answer([](JsonDialog *dialog) {
            dialog->editor()->setPlainText(QStringLiteral("[]"));
            dialog->applyButton()->click();
        });
        QCoro::waitFor(page->loadJson());
        QCOMPARE(controller->snapshot(), before);
        const QStringList toasts = testsupport::toastTexts(page);
        QVERIFY2(!toasts.isEmpty() &&
                     toasts.last().startsWith(core::Lang::txt(QStringLiteral("json_yuklenemedi"))),
                 qPrintable(toasts.join(u'|')));
        // A blank text loads nothing and says nothing.
        answer([](JsonDialog *dialog) { dialog->applyButton()->click(); });
        QCoro::waitFor(page->loadJson());
        QCOMPARE(testsupport::toastTexts(page).size(), toasts.size());
    }

    void layersPanelRows()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        EditorController *controller = page->controller();
        LayersModel *rows = page->layersPanel()->model();
        QAbstractItemModelTester tester(rows,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rows->data(rows->index(0), LayersModel::IdRole).toString(), QStringLiteral("B"));
        // The add menu adds on top, as the only selected layer.
        QMenu *menu = page->layersPanel()->addButton()->menu();
        QCOMPARE(menu->actions().size(), 8);
        menu->actions().at(3)->trigger(); // QR
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(controller->model().layers.back()->type(), QStringLiteral("qr"));
        QVERIFY(rows->data(rows->index(0), LayersModel::SelectedRole).toBool());
        // The last row to the top.
        page->layersPanel()->list()->dropRow(2, 0);
        QCOMPARE(controller->model().layers.back()->id, QStringLiteral("A"));
        // Eye and padlock by their places on the row.
        LayersView *list = page->layersPanel()->list();
        const QRect row = list->visualRect(rows->index(0));
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {},
            LayerRowDelegate::partRect(row, LayerRowDelegate::Part::Eye, list->layoutDirection())
                .center());
        QVERIFY(!controller->layer("A")->visible);
        QVERIFY(!page->canvas()->view()->itemOf("A"));
        // Renamed in its place.
        list->edit(rows->index(0));
        auto *field = list->findChild<QLineEdit *>(QStringLiteral("katmanAdiDuzenle"));
        QVERIFY(field);
        field->setText(QStringLiteral("Üst"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(controller->layer("A")->name, QStringLiteral("Üst"), kLimit);
        // No layers: the hint.
        controller->loadJson(QStringLiteral(R"({"name":"Boş","layers":[]})"));
        QVERIFY(page->layersPanel()->emptyHint()->isVisible());
    }

    void propertiesFields()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        EditorController *controller = page->controller();
        PropertiesPanel *panel = page->propertiesPanel();
        QVERIFY(panel->showsPage());
        panel->pageWidthField()->setText(QStringLiteral("80,5"));
        QTest::keyClick(panel->pageWidthField(), Qt::Key_Return);
        QCOMPARE(controller->model().pageWidthMm, 80.5);
        panel->pageHeightField()->setText(QStringLiteral("5"));
        QTest::keyClick(panel->pageHeightField(), Qt::Key_Return);
        QCOMPARE(panel->pageHeightField()->text(), QStringLiteral("10"));
        panel->pageHeightField()->setText(QStringLiteral("abc"));
        QTest::keyClick(panel->pageHeightField(), Qt::Key_Return);
        QCOMPARE(controller->model().pageHeightMm, 10.0);
        panel->presetButtons().at(7)->click(); // Termal 72×100
        QCOMPARE(QSizeF(controller->model().pageWidthMm, controller->model().pageHeightMm),
                 QSizeF(72, 100));
        controller->undo();
        QCOMPARE(controller->model().pageHeightMm, 10.0);

        controller->selectOnly("A");
        QVERIFY(!panel->showsPage());
        panel->widthField()->setText(QStringLiteral("1000"));
        QTest::keyClick(panel->widthField(), Qt::Key_Return);
        QCOMPARE(panel->widthField()->text(), QStringLiteral("322")); // 4 × 80.5
        // A slider drag records one step when let go.
        const int before = controller->snapshotCount();
        QSlider *rotation = panel->rotationSlider();
        rotation->setSliderDown(true);
        for (int value = 10; value <= 90; value += 10)
            rotation->setValue(value);
        QCOMPARE(controller->snapshotCount(), before);
        rotation->setSliderDown(false);
        emit rotation->sliderReleased();
        QCOMPARE(controller->snapshotCount(), before + 1);
        QCOMPARE(controller->layer("A")->rotation, 90.0);
        QCOMPARE(panel->rotationLabel()->text(), QStringLiteral("90"));
        // Renaming in the panel shows in the layers panel at once.
        QTest::keyClicks(panel->layerNameField(), QStringLiteral("X"));
        QCOMPARE(page->layersPanel()
                     ->model()
                     ->data(page->layersPanel()->model()->index(1), Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("AX"));
        panel->deleteButton()->click();
        QVERIFY(panel->showsPage());
    }

    // Closing with changes asks first: staying keeps the editor, discarding closes it;
    // without changes it closes at once.
    void closingAsksAboutUnsavedChanges()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        QPointer<CiktiTasarimPage> guard(page);
        page->controller()->updateLayerBounds("A", {.xMm = 1}, true);
        const auto answerWith = [&page](const char *button) {
            QTimer::singleShot(0, [page = QPointer<CiktiTasarimPage>(page), button] {
                QTRY_VERIFY_WITH_TIMEOUT(
                    page && page->closeQuestion() && page->closeQuestion()->isVisible(), kLimit);
                page->closeQuestion()->findChild<QPushButton *>(QLatin1String(button))->click();
            });
        };
        answerWith("duzenlemeyeDon");
        QVERIFY(!QCoro::waitFor(page->close()));
        QVERIFY(guard);
        answerWith("kaydet");
        QVERIFY(QCoro::waitFor(page->close()));
        QCOMPARE(m_saved.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kLimit);

        page = editor(twoTexts());
        guard = page;
        page->controller()->renameLayer("A", "Değişti");
        answerWith("degisiklikleriAt");
        QVERIFY(QCoro::waitFor(page->close()));
        QCOMPARE(m_saved.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kLimit);

        page = editor(twoTexts());
        guard = page;
        QVERIFY(QCoro::waitFor(page->close()));
        QVERIFY(!page->closeQuestion());
    }

    // A refused save keeps the design and the button usable; saving twice sends the same.
    void refusedSaveKeepsEverything()
    {
        auto refuse = std::make_shared<QString>(QStringLiteral("Tasarım adı boş olamaz."));
        CiktiTasarimPage *page = editor(twoTexts(), refuse);
        page->controller()->setName(QString());
        const QByteArray before = page->controller()->snapshot();
        QVERIFY(!QCoro::waitFor(page->save()));
        QCOMPARE(page->controller()->snapshot(), before);
        QVERIFY(page->toolbar()->saveButton()->isEnabled());
        QVERIFY(page->hasUnsavedChanges());
        QVERIFY(testsupport::toastTexts(page).last().contains(*refuse));
        refuse->clear();
        QVERIFY(QCoro::waitFor(page->save()));
        QVERIFY(QCoro::waitFor(page->save()));
        QCOMPARE(m_saved.size(), 2);
        QCOMPARE(m_saved.at(0).toJson(), m_saved.at(1).toJson());
        QVERIFY(!page->hasUnsavedChanges());
    }

    // The list against the stand-in, as a new user works it.
    void listEndToEnd()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const int stored = designRecords(store);
        // Reached as staff reach it: the system home's entry, in the shell's frame.
        app::installShell();
        auto *home = show(new brinvale::SistemHomePage);
        shell::CorePage *frame = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((frame = home->findChild<shell::CorePage *>()), kLimit);
        QWidget *entry = nullptr;
        for (QWidget *candidate : frame->navigationItems()) {
            if (candidate->objectName() == u"cikti_tasarimlari")
                entry = candidate;
        }
        QVERIFY(entry);
        auto *button = qobject_cast<widget::PageNavButtonBase *>(entry);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        CiktiTasarimlari *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (list = m_window->findChild<CiktiTasarimlari *>()) && list->isVisible(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(list), kLimit);
        // The custom fields follow the fixed ones.
        QTRY_VERIFY_WITH_TIMEOUT(list->parameters().size() > 26, kLimit);
        QCOMPARE(list->parameters().first().label, QStringLiteral("Ad Soyad"));
        QCOMPARE(list->parameters().at(25).label, QStringLiteral("Görüşme Notu"));
        QCOMPARE(list->parameters().at(26).key, QStringLiteral("veli_adi"));

        // The unreadable row shows the reader's message under its name, and no actions.
        QAbstractItemModel *table = testsupport::reportOf(list)->table()->model();
        int unreadable = -1;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->index(row, 0)
                    .data(report::ReportRowModel::RowRole)
                    .toJsonObject()
                    .value("objectId") == QStringLiteral("tasarimBozuk"))
                unreadable = row;
        }
        QVERIFY(unreadable >= 0);
        const auto viewOf = [table, unreadable](int column) {
            return table->index(unreadable, column)
                .data(report::ReportRowModel::CellViewRole)
                .value<report::CellView>();
        };
        QVERIFY2(viewOf(0).detail.contains(QStringLiteral("pageWidthMm")),
                 qPrintable(viewOf(0).detail));
        QCOMPARE(viewOf(1).kind, report::CellKind::Empty);
        QCOMPARE(viewOf(2).kind, report::CellKind::Empty);
        list->pressCell(
            table->index(unreadable, 0).data(report::ReportRowModel::RowRole).toJsonObject(),
            QStringLiteral("duzenle"));
        QVERIFY(!list->openEditor());
        // A readable row offers both.
        QCOMPARE(testsupport::reportOf(list)
                     ->table()
                     ->model()
                     ->index(0, 1)
                     .data(report::ReportRowModel::CellViewRole)
                     .value<report::CellView>()
                     .icon,
                 QStringLiteral("edit"));

        // A new design: text, QR and a dynamic text with {{nameSurname}} from the menu.
        const auto shownAddButton = [list]() -> QWidget * {
            for (QWidget *button : list->findChildren<QWidget *>(QStringLiteral("tasarimEkle")))
                if (button->isVisible())
                    return button;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownAddButton(), kLimit);
        QWidget *addDesign = shownAddButton();
        QTest::mouseClick(addDesign, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(list->openEditor() && list->openEditor()->isVisible(), kLimit);
        CiktiTasarimPage *page = list->openEditor();
        EditorController *controller = page->controller();
        QMenu *menu = page->layersPanel()->addButton()->menu();
        const auto add = [menu](const QString &type) {
            for (QAction *action : menu->actions())
                if (action->data().toString() == type)
                    action->trigger();
        };
        add(QStringLiteral("text"));
        add(QStringLiteral("qr"));
        add(QStringLiteral("dynamic_text"));
        auto *field =
            page->propertiesPanel()->kindEditor()->findChild<widget::ParameterAwareTextField *>();
        QVERIFY(field && field->menuButton());
        QMenu *insert = field->buildMenu(page);
        QCOMPARE(insert->actions().first()->text().contains(QStringLiteral("Ad Soyad")), true);
        field->clear();
        insert->actions().first()->trigger();
        QVERIFY2(field->toPlainText().contains(QStringLiteral("{{nameSurname}}")),
                 qPrintable(field->toPlainText()));
        // Moved by the arrows, saved: one new record.
        CanvasView *view = page->canvas()->view();
        view->setFocus();
        const double x = controller->singleSelected()->xMm;
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(controller->singleSelected()->xMm, x + 1);
        QVERIFY(QCoro::waitFor(page->save()));
        QCOMPARE(designRecords(store), stored + 1);
        // Saved again: the same record, changed.
        controller->setName(QStringLiteral("Kapı Bileti"));
        QVERIFY(QCoro::waitFor(page->save()));
        QCOMPARE(designRecords(store), stored + 1);
        // A blank name is refused and the design kept.
        controller->setName(QStringLiteral("   "));
        const QByteArray kept = controller->snapshot();
        QVERIFY(!QCoro::waitFor(page->save()));
        QCOMPARE(controller->snapshot(), kept);
        QCOMPARE(designRecords(store), stored + 1);
        controller->setName(QStringLiteral("Kapı Bileti"));
        QVERIFY(QCoro::waitFor(page->close()));
        QTRY_VERIFY_WITH_TIMEOUT(!list->openEditor(), kLimit);
        const auto savedRowShown = [list] {
            if (!testsupport::reportSettled(list))
                return false;
            for (const QJsonObject &row : testsupport::engineOf(list).items)
                if (row.value(QStringLiteral("name")).toString() == QStringLiteral("Kapı Bileti"))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(savedRowShown(), kLimit);
        // Reopened from its row: the design as saved.
        bool found = false;
        for (const QJsonObject &row : testsupport::engineOf(list).items) {
            if (row.value(QStringLiteral("name")).toString() != QStringLiteral("Kapı Bileti"))
                continue;
            found = true;
            const TasarimModel design =
                TasarimModel::fromJson(row.value(QStringLiteral("templateData")).toObject());
            QCOMPARE(design.layers.size(), size_t(3));
            list->pressCell(row, QStringLiteral("duzenle"));
        }
        QVERIFY(found);
        QTRY_VERIFY_WITH_TIMEOUT(list->openEditor(), kLimit);
        QCOMPARE(list->openEditor()->controller()->model().layers.size(), size_t(3));
        QVERIFY(QCoro::waitFor(list->openEditor()->close()));
        QTRY_VERIFY_WITH_TIMEOUT(!list->openEditor(), kLimit);

        // A stored design printed once, to the network thermal printer of the settings.
        testsupport::FakeThermalPrinter thermal;
        QVERIFY(thermal.listen());
        widget::YaziciAyarlari settings;
        settings.tipi = widget::YaziciTipi::ipTermal;
        settings.ipHost = QStringLiteral("127.0.0.1");
        settings.ipPort = thermal.port();
        QVERIFY(widget::YaziciAyarlariService::save(settings));
        bool printed = false;
        for (const QJsonObject &row : testsupport::engineOf(list).items) {
            if (row.value(QStringLiteral("objectId")) == QStringLiteral("tasarimGirisBileti")) {
                list->pressCell(row, QStringLiteral("yazdir"));
                printed = true;
            }
        }
        QVERIFY(printed);
        QTRY_COMPARE_WITH_TIMEOUT(thermal.jobs().size(), 1, kLimit);
        QVERIFY(!thermal.jobs().first().image.isNull());
        widget::YaziciAyarlariService::forget();
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(list), kLimit);
    }

    // Preview shows the design without the selection's frames.
    void previewClearsTheSelection()
    {
        CiktiTasarimPage *page = editor(twoTexts());
        page->controller()->selectOnly(QStringLiteral("A"));
        QTimer::singleShot(0, [page] {
            QTRY_VERIFY_WITH_TIMEOUT(
                page->window()->findChild<QDialog *>(QStringLiteral("previewDialog")) != nullptr,
                kLimit);
            QVERIFY(page->controller()->selectedIds().isEmpty());
            page->window()->findChild<QDialog *>(QStringLiteral("previewDialog"))->reject();
        });
        QCoro::waitFor(page->preview());
        QVERIFY(page->controller()->selectedIds().isEmpty());
    }

    // The editor in Turkish and Arabic at two sizes: in Arabic the panels trade places and the
    // toolbar reads from the right, while the page and its rulers stay left to right.
    void layoutAndScreens_data() { screens(); }
    void layoutAndScreens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const testsupport::LanguageScope scope(language);
        CiktiTasarimPage *page =
            show(new CiktiTasarimPage(memberCard(), fixedTasarimParameters(),
                                      [](core::OrderedJsonObject) -> QCoro::Task<core::RestResult> {
                                          co_return core::RestResult::ok();
                                      }),
                 size);
        page->controller()->selectOnly(QStringLiteral("name"));
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kLimit);
        const auto left = [page](QWidget *widget) { return widget->mapTo(page, QPoint()).x(); };
        const bool mirrored = scope.rightToLeft();
        QCOMPARE(left(page->layersPanel()) > left(page->canvas()), mirrored);
        QCOMPARE(left(page->propertiesPanel()) < left(page->canvas()), mirrored);
        QCOMPARE(page->canvas()->layoutDirection(), Qt::LeftToRight);
        // The window keeps its width: the switch's name goes first, and on a still narrower
        // window the JSON actions move into a menu.
        QCOMPARE(m_window->width(), size.width());
        EditorToolbar *bar = page->toolbar();
        QVERIFY(bar->width() <= size.width());
        QCOMPARE(bar->moreButton()->menu()->actions().size(), 2);
        const auto jsonInline = [bar] {
            return bar->showJsonButton()->isVisible() && bar->loadJsonButton()->isVisible() &&
                   !bar->moreButton()->isVisible();
        };
        QVERIFY(jsonInline());
        if (size.width() < 800) {
            m_window->resize(560, size.height());
            QTRY_VERIFY_WITH_TIMEOUT(bar->moreButton()->isVisible(), kLimit);
            QVERIFY(!bar->showJsonButton()->isVisible());
            m_window->resize(size);
            QTRY_VERIFY_WITH_TIMEOUT(jsonInline(), kLimit);
        }
        // The page's corner keeps its place: 200 pixels from the content's left and top.
        CanvasView *view = page->canvas()->view();
        QCOMPARE(view->mapToScene(QPoint(0, 0)).x() >= 0, true);
        QVERIFY(page->canvas()->leftRuler()->mapTo(page->canvas(), QPoint()).x() <
                view->mapTo(page->canvas(), QPoint()).x());
        QVERIFY(testsupport::saveLaidOut(m_window.get(), QStringLiteral("tasarim-editor-%1-%2x%3")
                                                             .arg(language)
                                                             .arg(size.width())
                                                             .arg(size.height())));
    }

    // The list in Turkish and Arabic at two sizes: it fits the window and mirrors in Arabic.
    void listScreens_data() { screens(); }
    void listScreens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // Signing in loads the user's catalogue: the language of the case comes after it.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        const testsupport::LanguageScope scope(language);
        auto *list = show(new CiktiTasarimlari, size);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(list), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kLimit);
        QCOMPARE(m_window->width(), size.width());
        QCOMPARE(list->isRightToLeft(), scope.rightToLeft());
        // The two named action columns stand alike beside the wider name; nothing is cut.
        report::ReportTableView *table = testsupport::reportOf(list)->table();
        QCOMPARE(table->columnWidth(1), table->columnWidth(2));
        QVERIFY(table->columnWidth(0) > table->columnWidth(1));
        QCOMPARE(testsupport::reportHeaders(list).mid(1),
                 (QStringList{core::Lang::txt(QStringLiteral("duzenle")),
                              core::Lang::txt(QStringLiteral("yazdir"))}));
        const QStringList cuts = testsupport::tableCuts(list);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
        QVERIFY(testsupport::saveLaidOut(m_window.get(), QStringLiteral("tasarim-list-%1-%2x%3")
                                                             .arg(language)
                                                             .arg(size.width())
                                                             .arg(size.height())));
    }

    void nonManagerIsRefused()
    {
        QVERIFY(
            m_app.signIn({.staff = Staff().grant(QStringLiteral("brinvale-ciktiTasarimDuzenle")),
                          .startServer = true}));
        auto *list = show(new CiktiTasarimlari);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::reportSettled(list), kLimit);
        QVERIFY(testsupport::engineOf(list).refusal.has_value());
        QVERIFY(testsupport::engineOf(list).items.isEmpty());
    }
};

QTEST_MAIN(TestTasarimEditor)
#include "tst_tasarim_editor.moc"
