// The property editors of the design layers and the placeholder text field, driven as a user
// drives them: typing, toggling, sliding.
#include "core/i18n/lang.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "widget/print/editor/layer_property_editors.h"
#include "widget/print/editor/parameter_text_field.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widget;

namespace {

// Hands layers to buildLayerPropertyEditor, sends key presses, clicks and slider moves to widgets
// looked up by object name, and reads the results back from the layer itself. The editor keeps
// working on the layer it was given by reference, so a layer is declared before the window that
// shows it and outlives it. The number field and the placeholder field are also tested alone, with
// a lambda recording what they report. The last test renders the six layer editors in one row. The
// list here is the set of placeholders on offer: the first has a hint, the second has none.
const QList<DynamicParameter> kOffered{{QStringLiteral("nameSurname"), QStringLiteral("Ad Soyad"),
                                        std::nullopt, QStringLiteral("{{nameSurname}}")},
                                       {QStringLiteral("x"), QStringLiteral("X")}};

// An editor shown in a window of its own, as the properties panel shows it.
struct ShownEditor
{
    // Owns the editor through Qt's parent chain. As a QWidget can be neither copied nor moved,
    // neither can this struct, so the this pointer captured by the change callback keeps its
    // address.
    QWidget window;
    QWidget *editor = nullptr;
    // Goes up with each call of the editor's change callback.
    int changes = 0;
    bool exposed = false;

    explicit ShownEditor(LayerBase &layer, const QList<DynamicParameter> &offered = kOffered)
    {
        auto *column = new QVBoxLayout(&window);
        editor = buildLayerPropertyEditor(
            layer, [this] { ++changes; }, offered, &window);
        column->addWidget(editor);
        window.resize(320, 900);
        window.show();
        // Blocks until the window is exposed or the wait times out, so that a test starts with the
        // form on screen.
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    // Searches all levels below the editor and gives null when nothing matches by type and name.
    // Tests use the null as a result too: it is how a removed placeholder row is recognised.
    template <typename T> T *find(const QString &name) const
    {
        return editor->findChild<T *>(name);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is no
// test: it fills the table for the slot of the same name, which then runs once per row.
class TestLayerEditors : public QObject
{
    Q_OBJECT

private slots:
    void numberFormat_data();
    void numberFormat();
    void numberField();
    void insertAtCursor();
    void placeholderRowsFollowTheText();
    void textEditorKeepsTyping();
    void shapeEditor();
    void imageCropLimit();
    void screenshots_data();
    void screenshots();
};

void TestLayerEditors::numberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // Whole values lose their decimals, so 14.0 gives 14. Other values get two places, so 1.2
    // gives 1.20.
    QTest::newRow("whole") << 14.0 << "14";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("two decimals") << 1.25 << "1.25";
    QTest::newRow("padded") << 1.2 << "1.20";
}

void TestLayerEditors::numberFormat()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(DesignNumberField::format(value), shown);
}

void TestLayerEditors::numberField()
{
    ThemeFixture theme;
    QWidget window;
    QList<double> reported;
    auto *field = new DesignNumberField(
        14, [&](double v) { reported.append(v); }, &window);
    window.show();
    // Keyboard focus takes effect in an active window, so the wait has to come before setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Without the selection the typed text would be added to the 14 already there.
    field->selectAll();
    // The keys arrive one at a time and reports can come for partial input as well, so the check
    // looks at the last report. The comma counts as a decimal separator.
    QTest::keyClicks(field, QStringLiteral("12,5"));
    QCOMPARE(reported.last(), 12.5);
    QCOMPARE(field->text(), QStringLiteral("12,5"));
    // While typing goes on, the text stays as entered. Return rewrites it in the form format()
    // gives, so 12,5 becomes 12.50.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("12.50"));
    // Counted after Return, so that a report caused by Return itself is not blamed on the letters
    // typed next.
    const qsizetype before = reported.size();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("ab"));
    QCOMPARE(reported.size(), before);
}

void TestLayerEditors::insertAtCursor()
{
    ThemeFixture theme;
    QStringList reported;
    ParameterAwareTextField field(
        QStringLiteral("Hello"), kOffered, [&](const QString &text) { reported.append(text); }, 1,
        3);
    field.show();
    // Never focused: at the end.
    field.insertAtCursor(QStringLiteral("{{x}}"));
    QCOMPARE(reported.last(), QStringLiteral("Hello{{x}}"));
    QTextCursor cursor = field.textCursor();
    // textCursor() returns a copy, so the new position counts only after setTextCursor. Position 2
    // lies between He and llo. The inserted placeholder is five characters long, which leaves the
    // cursor at 2 + 5 = 7.
    cursor.setPosition(2);
    field.setTextCursor(cursor);
    field.insertAtCursor(QStringLiteral("{{x}}"));
    QCOMPARE(reported.last(), QStringLiteral("He{{x}}llo{{x}}"));
    QCOMPARE(field.textCursor().position(), 7);
    field.selectAll();
    // Chosen from the menu: the placeholder in place of the selection.
    QMenu *menu = field.buildMenu(&field);
    // One action per offered parameter, in the order of the list, so action 0 is nameSurname.
    QCOMPARE(menu->actions().size(), 2);
    menu->actions().at(0)->trigger();
    QCOMPARE(reported.last(), QStringLiteral("{{nameSurname}}"));
    QCOMPARE(field.toPlainText(), QStringLiteral("{{nameSurname}}"));
    QVERIFY(field.menuButton());
    // A hint shows as a chip; a parameter without one has none.
    QVERIFY(menu->findChildren<QLabel *>(QStringLiteral("parameterHint")).size() == 1);
    delete menu;

    // With no parameters on offer there is nothing to choose, so the field has no menu button.
    ParameterAwareTextField plain(
        QString(), {}, [](const QString &) {}, 1, 1);
    QVERIFY(!plain.menuButton());
}

// A new placeholder gets a row and an empty value; a removed one loses its row but keeps its
// value for the saved design.
void TestLayerEditors::placeholderRowsFollowTheText()
{
    ThemeFixture theme;
    QrLayer layer;
    layer.data = QStringLiteral("{{a}}-{{a}}-{{b}}");
    ShownEditor shown(layer);
    // Building the editor is enough to fill the map. The placeholder a occurs twice in the text
    // but gets one entry.
    QCOMPARE(layer.parameters, (TasarimParameters{{"a", ""}, {"b", ""}}));
    QVERIFY(shown.find<QLineEdit>(QStringLiteral("parameter_a")));
    QVERIFY(shown.find<QLineEdit>(QStringLiteral("parameter_b")));

    auto *value = shown.find<QLineEdit>(QStringLiteral("parameter_a"));
    QTest::keyClicks(value, QStringLiteral("42"));
    QCOMPARE(layer.parameters.value(QStringLiteral("a")), QStringLiteral("42"));

    auto *content = shown.find<ParameterAwareTextField>(QStringLiteral("qr_icerik"));
    QVERIFY(content);
    content->setFocus();
    content->selectAll();
    // The first key replaces the selection with a single brace, so for a moment the text holds no
    // placeholder at all. The value 42 must survive that, and half-typed text such as {{a}}{{c}
    // must leave no stray entries in the map.
    QTest::keyClicks(content, QStringLiteral("{{a}}{{c}}"));
    QCOMPARE(layer.data, QStringLiteral("{{a}}{{c}}"));
    // Polled, because the old row may disappear only once the event loop has run.
    QTRY_VERIFY(!shown.find<QLineEdit>(QStringLiteral("parameter_b")));
    QVERIFY(shown.find<QLineEdit>(QStringLiteral("parameter_c")));
    // A row made again shows the value kept for its key.
    QCOMPARE(shown.find<QLineEdit>(QStringLiteral("parameter_a"))->text(), QStringLiteral("42"));
    QCOMPARE(layer.parameters, (TasarimParameters{{"a", "42"}, {"b", ""}, {"c", ""}}));
    QVERIFY(shown.changes > 0);
}

void TestLayerEditors::textEditorKeepsTyping()
{
    ThemeFixture theme;
    TextLayer layer;
    ShownEditor shown(layer);
    auto *text = shown.find<ParameterAwareTextField>(QStringLiteral("metin_alani"));
    QVERIFY(text);
    // The parameters were passed in here too, yet the editor of a plain text layer does not offer
    // them.
    QVERIFY(!text->menuButton());
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Üye"));
    QCOMPARE(layer.text, QStringLiteral("Üye"));
    shown.find<QToolButton>(QStringLiteral("kalin"))->click();
    QVERIFY(layer.style.bold);
    shown.find<QToolButton>(QStringLiteral("saga_hizala"))->click();
    QCOMPARE(layer.style.textAlign, TasarimTextAlign::Right);
    // The alignment buttons exclude each other: choosing right releases left.
    QVERIFY(!shown.find<QToolButton>(QStringLiteral("sola_hizala"))->isChecked());
    auto *size = shown.find<DesignNumberField>(QStringLiteral("fontSize"));
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("9,5"));
    QCOMPARE(layer.style.fontSize, 9.5);
    // The same object as at the start. Had the form been rebuilt after a change, the user would
    // lose cursor and focus in the middle of typing.
    QCOMPARE(shown.find<ParameterAwareTextField>(QStringLiteral("metin_alani")), text);
}

void TestLayerEditors::shapeEditor()
{
    ThemeFixture theme;
    ShapeLayer layer;
    layer.fillColorValue = 0xFF00FF00;
    // Too wide for the slider, which ends at its step 40. The label shows the stored width, not
    // the one the slider position stands for.
    layer.strokeWidth = 25;
    ShownEditor shown(layer);
    auto *stroke = shown.editor->findChild<QWidget *>(QStringLiteral("cerceve_kalinligi"));
    QVERIFY(stroke);
    // Read from the design beyond the slider's end: at its end, labelled with the stored width.
    QCOMPARE(stroke->findChild<QSlider *>()->value(), 40);
    QCOMPARE(stroke->findChild<QLabel *>()->text(), QStringLiteral("25.0"));
    QVERIFY(shown.find<QWidget>(QStringLiteral("dolgu_rengi"))->isVisible());
    // A line has no area and no corners, so the rows for fill and corner radius are hidden. The
    // fill settings stay in the layer, and going back to another shape finds them unchanged.
    shown.find<QToolButton>(QStringLiteral("cizgi"))->click();
    QCOMPARE(layer.shape, ShapeKind::Line);
    QVERIFY(!shown.find<QWidget>(QStringLiteral("dolgu_rengi"))->isVisible());
    QVERIFY(!shown.find<QCheckBox>(QStringLiteral("ici_dolu"))->isVisible());
    QVERIFY(!shown.find<QWidget>(QStringLiteral("kose_yaricapi"))->isVisible());
    QCOMPARE(layer.fillColorValue, 0xFF00FF00);
    QVERIFY(layer.filled);
}

// Two opposite edges together cut less than 95 %.
void TestLayerEditors::imageCropLimit()
{
    ThemeFixture theme;
    ImageLayer layer;
    layer.cropRight = 0.5;
    ShownEditor shown(layer);
    QSlider *left =
        shown.editor->findChild<QWidget *>(QStringLiteral("kirpma_sol"))->findChild<QSlider *>();
    // 0.5 + 0.45 reaches 0.95 and is refused. The slider jumps back to the value before, 0, and
    // does not stop at the largest allowed one. The next step, 0.5 + 0.44 = 0.94, is accepted.
    left->setValue(45);
    QCOMPARE(layer.cropLeft, 0.0);
    QCOMPARE(left->value(), 0);
    left->setValue(44);
    QCOMPARE(layer.cropLeft, 0.44);
}

void TestLayerEditors::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tr 1366x768") << QStringLiteral("tr") << QSize(1366, 768);
    QTest::newRow("tr 700x900") << QStringLiteral("tr") << QSize(700, 900);
    QTest::newRow("ar 1366x768") << QStringLiteral("ar") << QSize(1366, 768);
}

// Every editor side by side, each in a panel as wide as the properties panel.
void TestLayerEditors::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    ThemeFixture theme;
    // Set before the editors are built, so that their texts are made in the language of the row.
    const testsupport::LanguageScope scope(language);
    TextLayer text;
    DynamicTextLayer dynamic;
    ShapeLayer shape;
    QrLayer qr;
    qr.data = QStringLiteral("https://stravon.example/{{sicilId}}");
    BarcodeLayer barcode;
    ImageLayer image;
    // Declared after the layers, so it is destroyed first and no editor is left pointing at a dead
    // layer.
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    for (LayerBase *layer :
         std::initializer_list<LayerBase *>{&text, &dynamic, &shape, &qr, &barcode, &image}) {
        auto *scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        // The editor is built without a parent. The scroll area takes ownership of it here.
        scroll->setWidget(buildLayerPropertyEditor(
            *layer, [] {}, kOffered));
        // At a width of 1366 a third is 455, so 280 applies. At 700 the third, 233, is smaller and
        // wins.
        scroll->setMinimumWidth(std::min(280, size.width() / 3));
        row->addWidget(scroll);
    }
    testsupport::renderAt(window, QStringLiteral("design_layer_editors_") + language, size);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestLayerEditors)
#include "tst_layer_editors.moc"
