// The icon and colour pickers of the home button grid: the catalogue (every entry drawable,
// stored names and packages), the search across categories, the highlight by code point, the
// colour model (start values, HSV both ways, swatch marks) and what each dialog hands back.

#include "module/brinvale/view/widget/color_picker_dialog.h"
#include "module/brinvale/view/widget/home_button_model.h"
#include "module/brinvale/view/widget/icon_catalogue.h"
#include "module/brinvale/view/widget/icon_picker_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/color/hsv.h"
#include "widget/color/s_color_picker.h"
#include "widget/theme_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace brinvale;

namespace {

// Keeps order and duplicates, so comparing the names also checks the listing order and entries
// that appear twice.
QStringList namesOf(const QList<IconEntry> &entries)
{
    QStringList names;
    for (const IconEntry &entry : entries)
        names.append(entry.name);
    return names;
}

//! What a picker handed back, and whether it is still open.
struct Outcome
{
    // Both values stay empty until the matching callback runs, which lets a test tell "nothing
    // handed back" from any real choice.
    std::optional<IconEntry> icon;
    std::optional<std::pair<QString, QString>> colors;
    // A count and not a flag, so a reset reported twice would show as 2.
    int resets = 0;
};

} // namespace

class TestHomePickers : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<QWidget> m_window;

    // Opens a picker whose callbacks write into `outcome` by reference, so the caller's `Outcome`
    // must still exist whenever the dialog calls back. Without `current` no icon counts as the
    // button's present one.
    IconPickerDialog *iconPicker(Outcome &outcome, std::optional<int> current = {})
    {
        auto *dialog = new IconPickerDialog(
            m_window.get(), QStringLiteral("Üyeler"), current,
            [&outcome](IconEntry entry) { outcome.icon = entry; },
            [&outcome] { ++outcome.resets; });
        // Closing the dialog also deletes it, but only once the event loop runs. Tests therefore
        // hold a `QPointer` and wait with `QTRY_VERIFY` until it turns null, which proves the
        // dialog has closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // `open()` returns at once, where `exec()` would block, so the test can go on to click and
        // type.
        dialog->open();
        return dialog;
    }

    // Works like `iconPicker()`, with both colours handed back in one call as background, then
    // text. Leaving out `initial` stands for a button that has no colour yet.
    ColorPickerDialog *colorPicker(Outcome &outcome, std::optional<QColor> initial = {},
                                   bool whiteText = true)
    {
        auto *dialog = new ColorPickerDialog(
            m_window.get(), QStringLiteral("Üyeler"), initial, whiteText,
            [&outcome](QString background, QString text) {
                outcome.colors = std::pair(background, text);
            },
            [&outcome] { ++outcome.resets; });
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return dialog;
    }

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        m_theme.reset();
    }

    // The catalogue keeps its stored values and draws every entry with a real glyph: a name
    // missing from the font would show the fallback glyph on a user's button.
    void catalogueShapeAndGlyphs()
    {
        const QList<IconCategory> &catalogue = iconCatalogue();
        QStringList labels;
        QList<int> counts;
        int total = 0;
        for (const IconCategory &category : catalogue) {
            labels.append(category.label);
            counts.append(int(category.icons.size()));
            total += int(category.icons.size());
            // The chip's own icon is checked apart from the entries, as it is a separate field of
            // the category. The label is passed along so that a failure names the culprit.
            QVERIFY2(tmpl::MaterialIcon::contains(category.chip.glyphName()),
                     qPrintable(category.label));
            for (const IconEntry &entry : category.icons) {
                QVERIFY2(tmpl::MaterialIcon::contains(entry.glyphName()), qPrintable(entry.name));
                // The name and the flag must agree both ways: a flagged entry ends in "
                // cupertino", and an entry with that ending is flagged.
                QCOMPARE(entry.cupertino, entry.name.endsWith(QLatin1String(" cupertino")));
            }
        }
        // The order matters as well as the words, since categories are addressed by index: 3 is
        // "Teknoloji".
        QCOMPARE(labels, (QStringList{QStringLiteral("Genel"), QStringLiteral("İş"),
                                      QStringLiteral("Spor"), QStringLiteral("Teknoloji"),
                                      QStringLiteral("Konum"), QStringLiteral("Kişiler"),
                                      QStringLiteral("Medya"), QStringLiteral("Sağlık")}));
        // The counts follow the order of the labels and add up to 283. An icon listed in two
        // categories counts twice, so this is the number of listings and not of distinct icons.
        QCOMPARE(counts, (QList<int>{51, 42, 36, 37, 31, 33, 30, 23}));
        QCOMPARE(total, 283);
    }

    void storedIconValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("codePoint");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("package");
        QTest::newRow("material") << "duzenle" << 0xE21A << "MaterialIcons" << QString();
        QTest::newRow("cupertino") << "kalem cupertino" << 0xF37E << "CupertinoIcons"
                                   << "cupertino_icons";
        // This code point lies above 0xFFFF and does not fit in one `QChar`. In a `QString` it
        // takes the surrogate pair 0xDB81 0xDD3D, so code that cut it to 16 bits would fail on
        // this row.
        QTest::newRow("five digits") << "kalp atisi" << 0xF053D << "MaterialIcons" << QString();
    }
    void storedIconValues()
    {
        QFETCH(QString, name);
        QFETCH(int, codePoint);
        QFETCH(QString, family);
        QFETCH(QString, package);
        // A search matches parts of names, so it can return more than the entry wanted. The first
        // hit is taken, and the name check below makes sure that it is the exact one.
        const QList<IconEntry> found = filteredIcons(0, name);
        QVERIFY(!found.isEmpty());
        const IconEntry &entry = found.first();
        QCOMPARE(entry.name, name);
        QCOMPARE(entry.codePoint, codePoint);
        QCOMPARE(entry.fontFamily(), family);
        // An entry without a package gives an empty optional, which is turned into an empty string
        // to match the "material" rows.
        QCOMPARE(entry.fontPackage().value_or(QString()), package);
        // A stored icon of that font draws the same glyph as the entry.
        QCOMPARE(glyphForStoredIcon(codePoint, family), std::optional(entry.glyphName()));
    }

    // Typed in capitals with spaces around it, the query searches every category in catalogue
    // order; an entry in two categories is listed twice.
    void searchAcrossCategories()
    {
        Outcome outcome;
        IconPickerDialog *dialog = iconPicker(outcome);
        // A category other than the first is chosen before typing, so that the end of the test can
        // tell a kept choice from a return to the default.
        dialog->selectCategory(3);
        QTest::keyClicks(dialog->searchField(), QStringLiteral("  KALP "));
        // The query is trimmed and put in lower case: "  KALP " becomes "kalp".
        QCOMPARE(dialog->query(), QStringLiteral("kalp"));
        // "kalp" also finds "kalp atisi", as the match is on part of the name. The last two names
        // repeat the first two because that pair is listed in a second category.
        QCOMPARE(namesOf(dialog->shownIcons()),
                 (QStringList{"kalp", "kalp cupertino", "kalp atisi", "kalp atisi cupertino",
                              "kalp", "kalp cupertino"}));
        QVERIFY(dialog->categoryRow()->isHidden());

        dialog->searchField()->setText(QStringLiteral("xyzzy"));
        QVERIFY(dialog->shownIcons().isEmpty());
        QVERIFY(dialog->emptyLabel()->isVisible());
        QCOMPARE(dialog->emptyLabel()->text(), QStringLiteral("Sonuç bulunamadı"));

        // Cleared: the chips again, with the category chosen before.
        dialog->searchField()->clear();
        QVERIFY(dialog->categoryRow()->isVisible());
        QCOMPARE(dialog->selectedCategory(), 3);
        QVERIFY(dialog->categoryChip(3)->isChecked());
        QCOMPARE(dialog->shownIcons(), iconCatalogue().at(3).icons);
        QVERIFY(!dialog->emptyLabel()->isVisible());
    }

    // The highlight follows the code point alone: "star" and "vip star" share one.
    void highlightByCodePoint()
    {
        Outcome outcome;
        IconPickerDialog *dialog = iconPicker(outcome, 0xE5F9);
        dialog->searchField()->setText(QStringLiteral("star"));
        QCOMPARE(namesOf(dialog->shownIcons()),
                 (QStringList{"star", "star cupertino", "vip star"}));
        // All three names match the search, but "star cupertino" has another code point and stays
        // unmarked.
        QCOMPARE(namesOf(dialog->highlightedIcons()), (QStringList{"star", "vip star"}));

        IconPickerDialog *none = iconPicker(outcome);
        QVERIFY(none->highlightedIcons().isEmpty());
    }

    // A tile closes the dialog and hands back its entry; reset and cancel do what they say.
    void iconPickerOutcomes()
    {
        Outcome chosen;
        IconPickerDialog *dialog = iconPicker(chosen);
        QPointer<IconPickerDialog> guard(dialog);
        dialog->searchField()->setText(QStringLiteral("kalem cupertino"));
        // The full name narrows the list to one entry, so tile 0 is certain to be the icon meant.
        QCOMPARE(dialog->shownIcons().size(), 1);
        QTest::mouseClick(dialog->tile(0), Qt::LeftButton);
        // From here on the dialog is gone, so the checks read only `chosen`, which the callback
        // filled before the deletion.
        QTRY_VERIFY(!guard);
        QVERIFY(chosen.icon);
        QCOMPARE(chosen.icon->fontFamily(), iconfont::kCupertinoFamily);
        QCOMPARE(chosen.icon->fontPackage(), std::optional(iconfont::kCupertinoPackage));

        Outcome reset;
        // The null guard is used again for the next dialog. A fresh `Outcome` keeps the earlier
        // choice from hiding a wrong callback.
        guard = iconPicker(reset);
        QTest::mouseClick(guard->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // A reset arrives through its own callback alone, and no icon is handed back with it.
        QCOMPARE(reset.resets, 1);
        QVERIFY(!reset.icon);

        Outcome cancelled;
        guard = iconPicker(cancelled);
        QTest::mouseClick(guard->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QCOMPARE(cancelled.resets, 0);
        QVERIFY(!cancelled.icon);
    }

    void hsvConversions_data()
    {
        QTest::addColumn<qreal>("hue");
        QTest::addColumn<qreal>("saturation");
        QTest::addColumn<qreal>("brightness");
        QTest::addColumn<QString>("hex");
        // Worked through: the largest channel is 0.8 and the smallest 0.8 * (1 - 0.7) = 0.24. Hue
        // 200 puts blue on top, red at the bottom and green two thirds of the way up, at 0.613.
        // Times 255 and rounded, that is 61, 156 and 204, or 3d, 9c and cc.
        QTest::newRow("start") << 200.0 << 0.7 << 0.8 << "#3d9ccc";
        QTest::newRow("red") << 0.0 << 1.0 << 1.0 << "#ff0000";
        QTest::newRow("green") << 120.0 << 1.0 << 1.0 << "#00ff00";
        QTest::newRow("blue") << 240.0 << 1.0 << 1.0 << "#0000ff";
        QTest::newRow("white") << 0.0 << 0.0 << 1.0 << "#ffffff";
        QTest::newRow("black") << 0.0 << 0.0 << 0.0 << "#000000";
        // Red is 0.85 * 255 = 216.75, which must round up to 217 (d9); cutting off the fraction
        // would give d8.
        QTest::newRow("swatch 330") << 330.0 << 0.8 << 0.85 << "#d92b82";
    }
    void hsvConversions()
    {
        QFETCH(qreal, hue);
        QFETCH(qreal, saturation);
        QFETCH(qreal, brightness);
        QFETCH(QString, hex);
        const QColor color = widget::hsvToColor(hue, saturation, brightness);
        QCOMPARE(widget::SColorPicker::toHex(color), hex);
        // Back again to the same colour (hue is 0 for greys).
        const widget::Hsv back = widget::colorToHsv(color);
        // The way back is compared as hex text, with 8 bits to a channel, so tiny differences in
        // the floating-point values do not count.
        QCOMPARE(widget::SColorPicker::toHex(
                     widget::hsvToColor(back.hue, back.saturation, back.brightness)),
                 hex);
        // A grey has no hue to recover, so only coloured rows check it. One degree of slack allows
        // for the rounding of the channels.
        if (saturation > 0)
            QVERIFY(std::abs(back.hue - hue) < 1);
    }

    // A button without a colour opens at 200 / 0.7 / 0.8 with white text; saving at once hands
    // back that colour and white.
    void colourlessButtonStartsAtDefaults()
    {
        Outcome outcome;
        ColorPickerDialog *dialog = colorPicker(outcome);
        QPointer<ColorPickerDialog> guard(dialog);
        QCOMPARE(dialog->hue(), 200.0);
        QCOMPARE(dialog->saturation(), 0.7);
        QCOMPARE(dialog->brightness(), 0.8);
        QVERIFY(dialog->whiteText());
        QVERIFY(dialog->whiteChip()->isSelected());
        QVERIFY(!dialog->blackChip()->isSelected());
        // Swatches are named by their hue, not by their position; the starting hue falls exactly
        // on one.
        QCOMPARE(dialog->markedSwatches(), QList<int>{200});
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QCOMPARE(outcome.colors,
                 std::optional(std::pair(QStringLiteral("#3d9ccc"), QStringLiteral("#ffffff"))));
    }

    // An initial colour sets hue, saturation and brightness; black text, a swatch and the
    // sliders change what is saved.
    void editsReachTheSave()
    {
        Outcome outcome;
        // Pure red with black text differs from the defaults in every value, so a dialog that
        // ignored its arguments would fail the checks below.
        ColorPickerDialog *dialog = colorPicker(outcome, QColor(0xff, 0x00, 0x00), false);
        QPointer<ColorPickerDialog> guard(dialog);
        QCOMPARE(dialog->hue(), 0.0);
        QCOMPARE(dialog->saturation(), 1.0);
        QCOMPARE(dialog->brightness(), 1.0);
        QVERIFY(dialog->blackChip()->isSelected());
        // The sliders work in whole thousandths: a saturation of 1.0 stands at 1000, and 500 on
        // the brightness slider below means 0.5.
        QCOMPARE(dialog->saturationSlider()->value(), 1000);

        QTest::mouseClick(dialog->swatch(240), Qt::LeftButton);
        QCOMPARE(dialog->hue(), 240.0);
        QCOMPARE(dialog->saturation(), 1.0); // a swatch sets the hue only
        dialog->brightnessSlider()->setValue(500);
        QCOMPARE(dialog->brightness(), 0.5);
        QTest::mouseClick(dialog->whiteChip(), Qt::LeftButton);
        QVERIFY(dialog->whiteText());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // Hue 240 at full saturation leaves only blue, and half brightness gives 0.5 * 255 =
        // 127.5, rounded to 128 or hex 80. The text is white because the chip replaced the black
        // passed in at the start.
        QCOMPARE(outcome.colors,
                 std::optional(std::pair(QStringLiteral("#000080"), QStringLiteral("#ffffff"))));

        Outcome reset;
        guard = colorPicker(reset);
        QTest::mouseClick(guard->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QCOMPARE(reset.resets, 1);
        QVERIFY(!reset.colors);
    }

    void swatchMarks_data()
    {
        QTest::addColumn<qreal>("hue");
        QTest::addColumn<QList<int>>("marked");
        // A swatch is marked when the hue lies close enough to it. The rows bound that reach: 7.5
        // degrees still marks, while 190 is 10 away from 200 and does not.
        QTest::newRow("205 marks 200") << 205.0 << QList<int>{200};
        QTest::newRow("190 between two") << 190.0 << QList<int>{};
        // On the colour circle 355 is only 5 degrees from 0, but the distance is taken as a plain
        // difference, so swatch 0 stays unmarked.
        QTest::newRow("355 does not wrap") << 355.0 << QList<int>{};
        // Exactly halfway between 0 and 15, both are within reach, so the result is a list and not
        // a single swatch.
        QTest::newRow("7.5 near two") << 7.5 << QList<int>{0, 15};
        QTest::newRow("exact") << 330.0 << QList<int>{330};
    }
    void swatchMarks()
    {
        QFETCH(qreal, hue);
        QFETCH(QList<int>, marked);
        Outcome outcome;
        ColorPickerDialog *dialog = colorPicker(outcome);
        // The dialog opens at hue 200 with that swatch marked, so the rows that leave it out also
        // show that the old mark is dropped.
        dialog->setHue(hue);
        QCOMPARE(dialog->markedSwatches(), marked);
    }

    // Closed any other way (Escape, the window's close), neither picker calls back.
    void dismissCallsNothing()
    {
        // One `Outcome` serves both dialogs, since neither may write to it; a stray callback from
        // either would show in the checks at the end.
        Outcome outcome;
        QPointer<QDialog> icon = iconPicker(outcome);
        // `QDialog` turns Escape into `reject()`, the same call made directly on the colour picker
        // below.
        QTest::keyClick(icon, Qt::Key_Escape);
        QTRY_VERIFY(!icon);
        QPointer<QDialog> color = colorPicker(outcome);
        color->reject();
        QTRY_VERIFY(!color);
        QVERIFY(!outcome.icon && !outcome.colors);
        QCOMPARE(outcome.resets, 0);
    }
};

QTEST_MAIN(TestHomePickers)
#include "tst_home_pickers.moc"
