// The colour field, its dialog and the font family drop-down of the design property editors.
#include "core/i18n/lang.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "widget/color/color_picker_field.h"
#include "widget/color/font_family_picker.h"
#include "widget/color/hsv.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

using namespace widget;

// The widget tests build a ThemeFixture before their first widget and drive the widgets with real
// key and mouse events where they can, checking what the callbacks report.
class TestDesignPickers : public QObject
{
    Q_OBJECT

private slots:
    void hexRules_data();
    void hexRules();
    void fieldHexInput();
    void dialogKeepsAlphaAndHue();
    void dialogCancelAndOk();
    void fontFamilies();
    void screenshots_data();
    void screenshots();
};

// An empty second column means the text is refused. Just three or six digits pass: "abc" doubles
// each digit to AABBCC, while eight digits are refused, so alpha can't be entered as hex.
void TestDesignPickers::hexRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("three digits") << "abc"
                                  << "AABBCC";
    QTest::newRow("hash, blanks") << "  #1e88e5 "
                                  << "1E88E5";
    QTest::newRow("four") << "abcd"
                          << "";
    QTest::newRow("five") << "abcde"
                          << "";
    QTest::newRow("eight") << "80FF0000"
                           << "";
    QTest::newRow("not hex") << "GGGGGG"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDesignPickers::hexRules()
{
    QFETCH(QString, text);
    QFETCH(QString, parsed);
    const std::optional<QColor> color = parseColorHex(text);
    QCOMPARE(color ? colorHexFor(*color) : QString(), parsed);
    // Parsed colours are opaque; a field or dialog that keeps an alpha has to add it itself.
    if (color)
        QCOMPARE(color->alpha(), 255);
    // Each channel takes two upper-case digits, so 10 becomes 0A and not A.
    QCOMPARE(colorHexFor(QColor(10, 255, 0)), QStringLiteral("0AFF00"));
}

// Typed hex reports an opaque colour; three digits turn into six once the typing ends (not
// before: a six-digit code typed key by key passes through three digits), lower-case six
// digits stay as typed.
void TestDesignPickers::fieldHexInput()
{
    ThemeFixture theme;
    QList<QColor> reported;
    QWidget window;
    // Declared before it is assigned, because the callback captures it by reference and uses it
    // once typing starts.
    ColorPickerField *field = nullptr;
    field = new ColorPickerField(
        QStringLiteral("Renk"), QColor(0x80, 0, 0, 128),
        [&](QColor color) {
            reported.append(color);
            // Hands the colour straight back, as an owner that stores it would. This is where the
            // field could overwrite half-typed text, which the test rules out.
            field->setColor(color);
        },
        &window);
    window.show();
    // Key input needs the focus, and the focus needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->hexInput()->setFocus();
    // The half-transparent start colour shows its six colour digits only; the alpha isn't in the
    // text.
    QCOMPARE(field->hexInput()->text(), QStringLiteral("800000"));
    field->hexInput()->selectAll();
    QTest::keyClicks(field->hexInput(), QStringLiteral("abc"));
    QCOMPARE(reported.last(), QColor(0xAA, 0xBB, 0xCC));
    QTest::keyClick(field->hexInput(), Qt::Key_Return);
    QCOMPARE(field->hexInput()->text(), QStringLiteral("AABBCC"));
    const qsizetype before = reported.size();
    for (const QString &digits : {QStringLiteral("abcd"), QStringLiteral("abcde")}) {
        // setText() doesn't emit textEdited, so the signal is sent by hand to play four and five
        // typed digits.
        field->hexInput()->setText(digits);
        emit field->hexInput()->textEdited(digits);
    }
    // Unfinished codes report nothing, so the last good colour stays.
    QCOMPARE(reported.size(), before);
    field->hexInput()->selectAll();
    QTest::keyClicks(field->hexInput(), QStringLiteral("1e88e5"));
    // Only the last report is checked, as "1e8" on the way is a valid three-digit code too.
    QCOMPARE(reported.last(), QColor(0x1E, 0x88, 0xE5));
    QCOMPARE(field->hexInput()->text(), QStringLiteral("1e88e5"));
    // Only hexadecimal digits, at most six.
    field->hexInput()->selectAll();
    // The letters x, y and z are dropped, and so is the 7 after the sixth digit.
    QTest::keyClicks(field->hexInput(), QStringLiteral("xyz1234567"));
    QCOMPARE(field->hexInput()->text(), QStringLiteral("123456"));
}

// Every colour the dialog returns keeps the alpha it opened with; the pad and strip edit the
// hue directly, a quick colour replaces it.
void TestDesignPickers::dialogKeepsAlphaAndHue()
{
    ThemeFixture theme;
    // The same red, green and blue as quick colour 6, but with alpha 128, so no quick colour is
    // framed.
    ColorPickerDialog dialog(QColor(30, 136, 229, 128));
    dialog.resize(420, 700);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.framedQuickColor(), -1);
    // Kept for later: at value 0 the colour is black, from which a hue can't be worked out again.
    const qreal hue = dialog.hsv().hue;

    // Dragging beyond the pad's bottom-right edge stops at saturation 1, value 0; the hue stays.
    QWidget *pad = dialog.pad();
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(10, 10));
    // Built by hand to place the pointer 50 pixels outside the pad with the left button still
    // held.
    QMouseEvent move(QEvent::MouseMove, QPointF(pad->width() + 50, pad->height() + 50),
                     pad->mapToGlobal(QPointF(pad->width() + 50, pad->height() + 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pad, &move);
    QCOMPARE(dialog.hsv().saturation, 1.0);
    QCOMPARE(dialog.hsv().value, 0.0);
    // The dialog must hold the hue apart from the colour; deriving it from black would lose it.
    QCOMPARE(dialog.hsv().hue, hue);
    QCOMPARE(dialog.color().alpha(), 128);

    // The black quick colour sets the hue to 0, keeps the alpha and frames nothing (alpha 128
    // is not the quick colour's).
    dialog.quickColor(0)->click();
    QCOMPARE(dialog.hsv().hue, 0.0);
    QCOMPARE(dialog.color(), QColor(0, 0, 0, 128));
    QCOMPARE(dialog.hexInput()->text(), QStringLiteral("000000"));
    QCOMPARE(dialog.framedQuickColor(), -1);

    // A channel slider changes its channel only.
    dialog.channelSlider(0)->setValue(200);
    QCOMPARE(dialog.color(), QColor(200, 0, 0, 128));

    // The strip past its right end is hue 360, the same colour as hue 0.
    QTest::mouseClick(dialog.hueStrip(), Qt::LeftButton, {},
                      QPoint(dialog.hueStrip()->width() - 1, 5));
    // The click lands one pixel inside the strip's end, so the hue is near 360 and the check
    // leaves some room.
    QVERIFY(dialog.hsv().hue > 350);

    // Hex typed in the dialog stays as typed.
    dialog.hexInput()->selectAll();
    QTest::keyClicks(dialog.hexInput(), QStringLiteral("abc"));
    // Without Return or a loss of focus the three digits aren't expanded, though the colour
    // already is AABBCC.
    QCOMPARE(dialog.hexInput()->text(), QStringLiteral("abc"));
    QCOMPARE(dialog.color(), QColor(0xAA, 0xBB, 0xCC, 128));

    ColorPickerDialog opaque(QColor(0xE5, 0x39, 0x35));
    // An opaque colour equal to a quick colour does get its frame.
    QCOMPARE(opaque.framedQuickColor(), 2);
}

void TestDesignPickers::dialogCancelAndOk()
{
    ThemeFixture theme;
    QList<QColor> reported;
    ColorPickerField field(QStringLiteral("Renk"), QColor(Qt::red),
                           [&](QColor color) { reported.append(color); });
    field.show();
    ColorPickerDialog *dialog = field.openDialog();
    QVERIFY(dialog->isModal());
    // Picked and then cancelled: the choice may change the dialog but must not reach the callback.
    dialog->quickColor(6)->click();
    dialog->cancelButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(reported.isEmpty());
    dialog = field.openDialog();
    dialog->quickColor(6)->click();
    dialog->okButton()->click();
    // Exactly one report for both rounds, made by OK and not by the click on the quick colour.
    QCOMPARE(reported, QList<QColor>{QColor(0x1E, 0x88, 0xE5)});
}

void TestDesignPickers::fontFamilies()
{
    ThemeFixture theme;
    QList<std::optional<QString>> reported;
    FontFamilyPicker picker(QStringLiteral("Comic Neue"),
                            [&](std::optional<QString> family) { reported.append(family); });
    // Entry 0 stands for no family, followed by 18 families from Roboto at 1 to PT Sans at 18.
    QCOMPARE(picker.count(), 19);
    QCOMPARE(picker.itemText(1), QStringLiteral("Roboto"));
    QCOMPARE(picker.itemText(18), QStringLiteral("PT Sans"));
    // A family not offered: no entry, the hint, nothing reported.
    QCOMPARE(picker.currentIndex(), -1);
    QVERIFY(reported.isEmpty());
    picker.setFamily(QStringLiteral("Lato"));
    QCOMPARE(picker.currentText(), QStringLiteral("Lato"));
    // activated is the signal for a choice by the user, so it is emitted directly. Entry 0 reports
    // an empty optional; the setFamily() call before reports nothing.
    emit picker.activated(0);
    emit picker.activated(3);
    QCOMPARE(reported, (QList<std::optional<QString>>{std::nullopt, QStringLiteral("Open Sans")}));
}

void TestDesignPickers::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tr 1366x768") << QStringLiteral("tr") << QSize(1366, 768);
    QTest::newRow("tr 700x900") << QStringLiteral("tr") << QSize(700, 900);
    QTest::newRow("ar 1366x768") << QStringLiteral("ar") << QSize(1366, 768);
}

void TestDesignPickers::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    ThemeFixture theme;
    // Set before the widgets are made, as the field's label is looked up when it is constructed.
    const testsupport::LanguageScope scope(language);
    QWidget window;
    window.resize(size);
    auto *field = new ColorPickerField(
        core::Lang::txt(QStringLiteral("renk_sec")), QColor(0x1E, 0x88, 0xE5, 128), [](QColor) {},
        &window);
    field->setGeometry(24, 24, 320, 60);
    auto *fonts = new FontFamilyPicker(
        std::nullopt, [](std::optional<QString>) {}, &window);
    fonts->setGeometry(24, 100, 320, 36);
    window.show();
    ColorPickerDialog *dialog = field->openDialog();
    // Keeps the dialog at least 40 pixels shorter than the window: 768 − 40 = 728, so the wanted
    // 720 still fits.
    dialog->resize(std::min(420, size.width()), std::min(720, size.height() - 40));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    testsupport::renderAt(window, QStringLiteral("design_pickers_field_") + language, size);
    testsupport::renderAt(*dialog, QStringLiteral("design_pickers_dialog_") + language,
                          dialog->size());
    dialog->reject();
}

QTEST_MAIN(TestDesignPickers)
#include "tst_design_pickers.moc"
