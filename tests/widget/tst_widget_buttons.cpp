// Gradient buttons, the icon button and the page navigation buttons, driven with real clicks.
#include "core/i18n/lang.h"
#include "theme_fixture.h"
#include "widget/button/icon_view.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace widget;

namespace {

// A parent that counts the clicks it receives itself.
class ClickCatcher : public QWidget
{
public:
    int clicks = 0;

protected:
    // One mouseClick sends a press and a release, so counting releases alone gives exactly one per
    // click.
    void mouseReleaseEvent(QMouseEvent *) override { ++clicks; }
};

// Compares channel by channel and ignores alpha. With the default tolerance of 6, a red of 250
// matches anything from 244 to 255, which leaves room for a gradient that has already moved on a
// little at the sampled pixel.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Renders the widget anew on each call, so the result reflects its state at that moment. The point
// is in widget coordinates, which equal image coordinates only at a device pixel ratio of 1.
QColor pixel(QWidget &w, QPoint at)
{
    return w.grab().toImage().pixelColor(at);
}

} // namespace

// The tests share nothing but the theme: init builds a new fixture before each test function and
// each data row, and cleanup drops it. Widgets are mostly stack locals, so they are gone before
// their theme goes, even when a failed check returns early.
class TestWidgetButtons : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_theme.emplace(QStringLiteral("vexa")); }
    void cleanup() { m_theme.reset(); }

    void sButtonTapsCallOnTab()
    {
        int taps = 0;
        SButton button(QStringLiteral("Kaydet"), {.onTab = [&] { ++taps; }});
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        button.setFocus();
        // The space key must reach the same callback as the mouse, which brings the count from 1
        // to 2.
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(taps, 2);
        // A press that is released outside the button is no tap.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-20, 5));
        QCOMPARE(taps, 2);
        QCOMPARE(button.size(), QSize(150, 50));
        QCOMPARE(button.label()->text(), QStringLiteral("Kaydet"));
    }

    void sButtonWithoutOnTabDoesNothing()
    {
        // There is no disabled state: a button without a callback simply ignores taps.
        SButton button(QStringLiteral("Filtrele"));
        button.show();
        // Whether the button can be tapped follows from having a callback, not from Qt's enabled
        // flag, which stays true below.
        QVERIFY(!button.isTappable());
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(button.isEnabled());
    }

    void sButtonColours()
    {
        const SchemeColors s = style::scheme();
        // The order of precedence is active state, then own colour, then scheme primary. Here
        // green is passed as well, yet the active state wins and gives secondary.
        SButton active(QStringLiteral("A"), {.isActive = true, .bgColor = QColor(Qt::green)});
        QCOMPARE(active.baseColor(), s.secondary);
        SButton own(QStringLiteral("B"), {.bgColor = QColor(Qt::green)});
        QCOMPARE(own.baseColor(), QColor(Qt::green));
        SButton plain(QStringLiteral("C"));
        QCOMPARE(plain.baseColor(), s.primary);
        const auto [first, second] = plain.gradientColors();
        // The second gradient stop has 90 % of the first one's alpha. For an opaque 255 that is
        // 229.5, and as alpha is stored in whole steps, 229 and 230 both pass.
        QVERIFY(qAbs(second.alpha() - first.alpha() * 0.9) <= 1);
        // What the user sees: the top-start corner carries the full colour.
        plain.show();
        QVERIFY(near(pixel(plain, QPoint(3, 3)), s.primary));
    }

    void sButtonIconDataWinsOverIcon()
    {
        // A plain QWidget is not an IconView, so the cast below gives null if this widget, rather
        // than the iconData one, ends up as the leading widget.
        auto *icon = new QWidget;
        SButton button(QStringLiteral("Ekle"), {.iconData = Icons::add, .icon = icon});
        auto *leading = qobject_cast<IconView *>(button.leading());
        QVERIFY(leading);
        QCOMPARE(leading->icon(), Icons::add);
        QCOMPARE(leading->color(), QColor(Qt::white));
    }

    void gradientAndGapMirrorOnlyForSButton()
    {
        for (const bool rtl : {false, true}) {
            SButton button(QStringLiteral("Ekle"), {.iconData = Icons::add});
            SButtonContent face(QStringLiteral("Ekle"), {.iconData = Icons::add});
            // The casts give the braced list a single element type; the two button classes differ.
            for (QWidget *w : {static_cast<QWidget *>(&button), static_cast<QWidget *>(&face)}) {
                w->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
                w->show();
            }
            // Lets pending layout work finish before positions are read; both widgets had their
            // direction changed just above.
            QApplication::processEvents();
            // SButton: the icon sits at the start edge and the label after it.
            const bool iconLeftOfLabel =
                button.leading()->mapTo(&button, QPoint()).x() < button.label()->x();
            // Left to right, the icon has the smaller x, so true meets !false. Right to left, it
            // sits beyond the label, so false meets !true.
            QCOMPARE(iconLeftOfLabel, !rtl);
            QCOMPARE(button.gradientDirection(),
                     detail::RaisedGradientButton::GradientDirection::DiagonalDirectional);
            // SButtonContent keeps its left-to-right face.
            QVERIFY(face.leading()->mapTo(&face, QPoint()).x() < face.label()->x());
            QCOMPARE(face.gradientDirection(),
                     detail::RaisedGradientButton::GradientDirection::Vertical);
        }
    }

    void longLabelShrinksToTwoLines()
    {
        SButton button(QStringLiteral("Seçilen üyelerin tamamına toplu mesaj gönder ve kaydet"),
                       {.onTab = [] {}});
        button.show();
        QApplication::processEvents();
        ShrinkLabel *label = button.label();
        // A fitted size under 12 shows that the text was shrunk, and the checks after it that it
        // still fills two lines without being cut off.
        QVERIFY(label->fittedFontSize() < 12);
        QVERIFY(label->fittedFontSize() >= 2);
        QCOMPARE(label->shownLines().size(), 2);
        QVERIFY(!label->isElided());
    }

    void grandientIsAlways160Wide()
    {
        int taps = 0;
        SButtonGrandient button(
            QStringLiteral("onayla"), [&] { ++taps; },
            {.colorTop = QColor(Qt::red), .colorBottom = QColor(Qt::blue), .translateText = true});
        button.show();
        // The size is fixed by the class; no width is passed in the options.
        QCOMPARE(button.size(), QSize(160, 55));
        // With translateText the constructor text is a lookup key. Comparing with the same lookup
        // keeps the check independent of the wording.
        QCOMPARE(button.label()->text(), core::Lang::txt(QStringLiteral("onayla")));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // A height of 55 has rows 0 to 54, so these two samples lie next to the top edge and on
        // the last row. The bounds are loose because the colours blend between the ends.
        QVERIFY(pixel(button, QPoint(80, 1)).red() > 240);
        QVERIFY(pixel(button, QPoint(80, 54)).blue() > 200);
    }

    void buttonContentPassesTapsThrough()
    {
        ClickCatcher parent;
        // The face is owned by its parent, which deletes it at the end of the test.
        auto *face = new SButtonContent(QStringLiteral("secim"), {}, &parent);
        parent.resize(200, 60);
        parent.show();
        // The pointer over the face finds the control underneath.
        const QPoint centre = face->geometry().center();
        // childAt skips widgets that are transparent for mouse events, so null means the parent
        // itself is the target at this point. The face's geometry is in parent coordinates, so its
        // centre serves both calls.
        QCOMPARE(parent.childAt(centre), nullptr);
        QTest::mouseClick(&parent, Qt::LeftButton, {}, centre);
        QCOMPARE(parent.clicks, 1);
    }

    void iconButtonCallsWithFalseAndEmptyText()
    {
        QList<std::pair<bool, QString>> calls;
        SIconButton button(Icons::edit, [&](bool flag, const QString &text) {
            calls.append({flag, text});
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().first, false);
        // A null and an empty QString compare equal, so either one passes.
        QCOMPARE(calls.first().second, QString());
        QCOMPARE(button.iconColor(), style::scheme().onSecondaryContainer);
    }

    // "vexa" sets no navigation colours (raised, scheme fallbacks); "standart" sets them (flat).
    void navButtonColoursFollowTemplate_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("raised");
        QTest::newRow("vexa") << "vexa" << true;
        QTest::newRow("standart") << "standart" << false;
    }
    void navButtonColoursFollowTemplate()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, raised);
        // Replaces the fixture that init made. This has to come before the scheme is read and the
        // buttons are built, so that both see the row's template.
        m_theme.emplace(templateName);
        const SchemeColors s = style::scheme();
        SPageNavButton plain(QStringLiteral("Üyeler"), Icons::formatListBulleted, {});
        SPageNavButtonActive active(QStringLiteral("Paketler"), Icons::formatListBulleted, {});
        QCOMPARE(plain.colors().raised, raised);
        QCOMPARE(active.colors().raised, raised);
        if (raised) {
            QCOMPARE(plain.colors().surface, s.primary);
            QCOMPARE(active.colors().surface, s.secondary);
        } else {
            QCOMPARE(plain.colors().surface, QColor(0xFFF6F8FC));
            QCOMPARE(plain.colors().label, QColor(Qt::black));
        }
        plain.resize(240, 49);
        plain.show();
        const QColor cell = pixel(plain, plain.labelCellRect().center() + QPoint(40, 12));
        // rgb() leaves out alpha, so only the colour counts. The sample lies 40 right of and 12
        // below the cell centre, since a pixel covered by label text would not match the cell
        // colour.
        QCOMPARE(cell.rgb(), plain.colors().labelCellTop.rgb());
    }

    void navButtonTapsAndSecondaryForms()
    {
        QStringList tapped;
        SPageNavButton plain(QStringLiteral("Üyeler"), Icons::formatListBulleted,
                             [&](bool, const QString &label) { tapped.append(label); });
        plain.resize(240, 49);
        plain.show();
        QTest::mouseClick(&plain, Qt::LeftButton);
        // The callback receives the button's own label, unlike the icon button, which passes an
        // empty text.
        QCOMPARE(tapped, QStringList{QStringLiteral("Üyeler")});

        // Without an icon: no icon cell and a thick bar on the left in both directions.
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SPageNavButtonSecondary bar({.label = QStringLiteral("Ekle"), .boldLabel = true});
            bar.setLayoutDirection(direction);
            bar.resize(200, 49);
            bar.show();
            QVERIFY(!bar.hasIconCell());
            // The same left-hand point, halfway down, is sampled in both directions, so a bar that
            // mirrored would fail in the right-to-left pass.
            QCOMPARE(pixel(bar, QPoint(2, 25)).rgb(), bar.colors().frame.rgb());
        }

        // With a child: the child is shown and taps are ignored.
        int taps = 0;
        auto *child = new QWidget;
        SPageNavButtonSecondary framed(
            {.onTab = [&](bool, const QString &) { ++taps; }, .child = child});
        framed.resize(200, 60);
        framed.show();
        // A widget that was never shown and has no parent is not visible, so this holds only once
        // the button has taken the child into itself.
        QVERIFY(child->isVisible());
        QTest::mouseClick(&framed, Qt::LeftButton, {}, QPoint(100, 30));
        // The callback is set, yet a click in the middle of the frame leaves the count at 0: the
        // child takes precedence over onTab.
        QCOMPARE(taps, 0);
    }

    void navButtonLongLabelWrapsThenShrinks()
    {
        SPageNavButton button(
            QStringLiteral("Üyelik sözleşmeleri ve imzalanmış belge arşivinin tamamı burada"),
            Icons::formatListBulleted, {});
        button.resize(220, 49);
        button.show();
        QApplication::processEvents();
        // The font may shrink from 14 down to 5, both included, while the label keeps to two lines
        // at most.
        QVERIFY(button.label()->fittedFontSize() <= 14);
        QVERIFY(button.label()->fittedFontSize() >= 5);
        QVERIFY(button.label()->shownLines().size() <= 2);
    }

private:
    // Optional, so that the fixture can be built and destroyed around each test; it is empty
    // outside the span from init to cleanup.
    std::optional<ThemeFixture> m_theme;
};

// Supplies main with an application object and runs the private slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWidgetButtons)
#include "tst_widget_buttons.moc"
