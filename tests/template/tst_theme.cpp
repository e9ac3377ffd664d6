// Visual templates, the theme registry and notifiers, the alert box, icons and fonts.
#include "core/app_context.h"
#include "template/icon/material_icon.h"
#include "template/theme/app_fonts.h"
#include "template/theme/module_template_manager.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_data.h"
#include "template/theme/theme_manager.h"
#include "template/theme/theme_notifier.h"
#include "template/visual_templates.h"

#include <QApplication>
#include <QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

// Exercises the template registry, the notifiers, the alert box, icons and fonts, comparing
// colours, flags and pixels with fixed values or with a second route to the same state. Qt Test
// calls init() before a test row and cleanup() after it, so a row starts with a FreshTheme whose
// preferences sit in a temporary file. Theme tests store their choices first, then call
// registerAll(), then switch templates directly or through a notifier. That order matters because
// registration and the notifier's load read the stored values. Snapshot and differences() turn the
// resulting global state into a list of field names, where an empty list means equal.
Q_DECLARE_METATYPE(tmpl::AlertType)

using namespace tmpl;

namespace {

// An empty context with preferences in a temporary file and no theme state.
class FreshTheme
{
public:
    FreshTheme()
    {
        core::AppContext::reset();
        // Set before a test body can call prefs(), so what the tests store lands in the temporary
        // folder and not in the settings of the person running them.
        core::AppContext::instance().preferencesPath = m_dir.filePath(QStringLiteral("prefs.ini"));
        ThemeManager::reset();
        ActiveTheme::reset();
    }
    // Drops the active theme first and the context last. The members are destroyed after this
    // body, so the folder with the preferences file still exists while the context is reset. A
    // notifier handed to ActiveTheme is a local of its test and is gone by now; the reset keeps
    // that link out of the next test.
    ~FreshTheme()
    {
        ActiveTheme::reset();
        ThemeManager::reset();
        core::AppContext::reset();
    }

private:
    // Deletes its folder, including prefs.ini, when the FreshTheme goes, so nothing one row stored
    // is seen by the next.
    QTemporaryDir m_dir;
};

// Asks the current context on each call. The context is reset around every test row, so a
// reference kept from one row must not be used in another.
QSettings &prefs()
{
    return core::AppContext::instance().preferences();
}

// Registration is a coroutine; waitFor runs an event loop until it has finished, so on return the
// templates are registered and the stored or first one is applied. Without an argument it
// registers allTemplates(); an explicit empty list is a different case with its own test.
void registerAll(std::vector<std::shared_ptr<core::AppTemplate>> templates = allTemplates())
{
    QCoro::waitFor(ThemeManager::instance().registerTemplates(std::move(templates)));
}

// Keeps the alpha byte, which the QColor constructor taking a QRgb would ignore. The bluered
// outline 0x42000000 becomes black with alpha 66 here, and would be opaque black through that
// constructor.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Everything a template writes, raw values and the extensions built from them.
struct Snapshot
{
    ColorScheme lightScheme, darkScheme;
    TextTheme lightText, darkText;
    // The two Values sets are what a template wrote; light and dark are built from them with
    // defaults filled in. Both are kept because an empty field and a field that holds the default
    // value look alike once built.
    CustomColors lightValues, darkValues, light, dark;

    static Snapshot take()
    {
        // The values are matched to the fields by position. Neighbours share a type, so swapping a
        // light and a dark entry would still compile and only show up as wrong names in failures.
        return {ModuleTemplateManager::lightColorScheme(),
                ModuleTemplateManager::darkColorScheme(),
                ModuleTemplateManager::lightTextTheme(),
                ModuleTemplateManager::darkTextTheme(),
                CustomColors::lightValues(),
                CustomColors::darkValues(),
                CustomColors::light(),
                CustomColors::dark()};
    }
};

// Names of the fields that differ, so a failure says which value survived a switch.
QStringList differences(const CustomColors &a, const CustomColors &b, const QString &set)
{
    QStringList out;
// Uses the field name twice, as a member and as text: a differing tableBorder in the set "dark" is
// reported as "dark.tableBorder".
#define STRAVON_CHECK(field)                                                                       \
    if (!(a.field == b.field))                                                                     \
    out.append(set + QStringLiteral("." #field))
    // The list is kept by hand. A field added to CustomColors needs a line here, or a value of it
    // that survives a template switch goes unreported.
    STRAVON_CHECK(pageBackground);
    STRAVON_CHECK(appBarBackground);
    STRAVON_CHECK(leftNavBackground);
    STRAVON_CHECK(leftNavItemBackground);
    STRAVON_CHECK(leftNavItemSelectedBackground);
    STRAVON_CHECK(leftNavText);
    STRAVON_CHECK(leftNavSelectedText);
    STRAVON_CHECK(leftNavIcon);
    STRAVON_CHECK(leftNavSelectedIcon);
    STRAVON_CHECK(tableBackground);
    STRAVON_CHECK(tableStripeBackground);
    STRAVON_CHECK(tableHoverBackground);
    STRAVON_CHECK(tableBorder);
    STRAVON_CHECK(leftNavImage);
    STRAVON_CHECK(appBarForeground);
    STRAVON_CHECK(navButtonBackground);
    STRAVON_CHECK(navButtonText);
    STRAVON_CHECK(navButtonIcon);
    STRAVON_CHECK(navButtonIconBackground);
    STRAVON_CHECK(navButtonSecondaryIconBackground);
    STRAVON_CHECK(navButtonSecondaryBackground);
    STRAVON_CHECK(navButtonSecondaryIcon);
    STRAVON_CHECK(pageAppBarBackground);
    STRAVON_CHECK(v1Layout);
    STRAVON_CHECK(coloredLogo);
    STRAVON_CHECK(profileBackground);
    STRAVON_CHECK(containerShadow);
    STRAVON_CHECK(navButtonActiveBackground);
    STRAVON_CHECK(navButtonActiveText);
    STRAVON_CHECK(navButtonActiveIcon);
    STRAVON_CHECK(navButtonActiveIconBackground);
#undef STRAVON_CHECK
    return out;
}

// Compares the four colour sets field by field, but schemes and text themes as a whole, so a
// difference there is reported just as "lightColorScheme" or the like. Callers compare the result
// with an empty list, which makes the names appear in the failure message.
QStringList differences(const Snapshot &a, const Snapshot &b)
{
    QStringList out = differences(a.lightValues, b.lightValues, QStringLiteral("lightValues")) +
                      differences(a.darkValues, b.darkValues, QStringLiteral("darkValues")) +
                      differences(a.light, b.light, QStringLiteral("light")) +
                      differences(a.dark, b.dark, QStringLiteral("dark"));
    if (!(a.lightScheme == b.lightScheme))
        out.append(QStringLiteral("lightColorScheme"));
    if (!(a.darkScheme == b.darkScheme))
        out.append(QStringLiteral("darkColorScheme"));
    if (!(a.lightText == b.lightText))
        out.append(QStringLiteral("lightTextTheme"));
    if (!(a.darkText == b.darkText))
        out.append(QStringLiteral("darkTextTheme"));
    return out;
}

// A template that counts how often it was applied, to tell two templates of one key apart.
class CountingTemplate final : public core::AppTemplate
{
public:
    explicit CountingTemplate(QString key)
        : m_key(std::move(key))
    {}
    QString templateName() const override { return m_key; }
    // Writes no theme values, so tests with this template can check only which object was applied
    // and how often.
    void setTemplate() override { ++applied; }
    int applied = 0;

private:
    QString m_key;
};

// Compares pixels read from a rendered widget, where blending may round a channel differently.
// Tolerance applies to each channel: with 3, a red of 0xF8 accepts 0xF5 to 0xFB. Alpha is not
// compared.
bool isClose(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, which the font test at the top
// relies on. A slot ending in _data fills the rows for the slot of the same name, and that slot
// runs once per row.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before anything loaded the fonts: a theme font built then used the emoji
    // font's metrics, so an empty label claimed about 2,550 px of width.
    void themeFontHasTextMetricsWithoutAnEarlierLoad()
    {
        tmpl::ThemeData data;
        data.fontFamily = QString::fromUtf16(tmpl::windowFontFamily);
        const QFontMetrics metrics(data.font());
        // The bound is deliberately wide, since the font found differs between machines: a text
        // font at interface size has an average width far below 40 pixels.
        QVERIFY2(metrics.averageCharWidth() < 40,
                 qPrintable(QString::number(metrics.averageCharWidth())));
    }

    // The standard template's dark primary (#25328A) drawn as text on its dark surface was
    // unreadable; foreground uses of a colour are lifted to 4.5:1 and keep their hue.
    void legibleOnLiftsOnlyUnreadableColours_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        // True when the colour already reaches 4.5:1 and must come back untouched. By the usual
        // WCAG formula white on black is 21:1 and the light primary on white about 6.3:1, while
        // the dark primary on the dark surface is only about 1.6:1 and has to change.
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("dark primary on dark surface")
            << QColor(0x25, 0x32, 0x8a) << QColor(0x1a, 0x1a, 0x1a) << false;
        QTest::newRow("light primary on white")
            << QColor(0x3c, 0x50, 0xd9) << QColor(Qt::white) << true;
        QTest::newRow("pale accent on white")
            << QColor(0xce, 0xbe, 0xff) << QColor(Qt::white) << false;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << true;
    }
    void legibleOnLiftsOnlyUnreadableColours()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(bool, unchanged);
        const QColor shown = tmpl::legibleOn(color, background);
        QVERIFY(tmpl::contrastRatio(shown, background) >= 4.5);
        QCOMPARE(shown == color, unchanged);
        // Grey has no hue and reports -1, so it is left out. Hues are degrees on a circle and the
        // difference is taken without wrapping; the two rows that change start near 232 and 255,
        // well away from the jump between 359 and 0.
        if (!unchanged && color.hsvHue() >= 0)
            QVERIFY(std::abs(shown.hsvHue() - color.hsvHue()) < 20);
    }

    // The optional lets the fixture be built and destroyed once per row, although the test object
    // itself lives for the whole run. cleanup() is also called after a failed check, so a failure
    // does not pass its state on.
    void init() { m_fresh.emplace(); }
    void cleanup() { m_fresh.reset(); }

    // --- Registry --------------------------------------------------------------------------

    void registerAppliesStoredOrFirstTemplate_data()
    {
        QTest::addColumn<QStringList>("keys");
        // An invalid QVariant means the key is not written at all, which is how a first start
        // looks. An unusable key, by contrast, is stored and has to be rejected during
        // registration.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("active");
        const QStringList all{"standart", "vexa", "bluered", "blueGrey", "green", "yellow", "red"};
        QTest::newRow("nothing stored") << all << QVariant() << "standart";
        QTest::newRow("stored red") << all << QVariant(QStringLiteral("red")) << "red";
        QTest::newRow("stored key is case-sensitive")
            << all << QVariant(QStringLiteral("BlueGrey")) << "standart";
        QTest::newRow("unknown key falls back to the first")
            << QStringList{"green", "red"} << QVariant(QStringLiteral("vexa")) << "green";
    }
    void registerAppliesStoredOrFirstTemplate()
    {
        QFETCH(QStringList, keys);
        QFETCH(QVariant, stored);
        QFETCH(QString, active);
        if (stored.isValid())
            prefs().setValue(QStringLiteral("activeTemplateName"), stored);
        std::vector<std::shared_ptr<core::AppTemplate>> chosen;
        // Filtering keeps the order of allTemplates(), not that of the keys column. A row must
        // therefore list its keys in that order, because the column is also compared with
        // availableThemes() and its first entry is the fallback.
        for (const auto &t : allTemplates()) {
            if (keys.contains(t->templateName()))
                chosen.push_back(t);
        }
        registerAll(chosen);
        QCOMPARE(ThemeManager::instance().activeTemplateName(), std::optional<QString>(active));
        QCOMPARE(ThemeManager::instance().availableThemes(), keys);

        // The applied template is really in force, not just named.
        Snapshot applied = Snapshot::take();
        // Reaches the same template by a second route: a new manager registers all templates and
        // applies the key by name. If registration had only recorded the name, the two snapshots
        // would differ.
        ThemeManager::reset();
        registerAll();
        ThemeManager::instance().applyTemplate(active);
        QCOMPARE(differences(applied, Snapshot::take()), QStringList());
    }

    void emptyListRegistersTheStandardTemplate()
    {
        // The braces pass an empty vector and do not select the default argument, so the manager
        // itself has to supply the standard template.
        registerAll({});
        QCOMPARE(ThemeManager::instance().availableThemes(), QStringList{"standart"});
        QCOMPARE(ThemeManager::instance().activeTemplateName(), std::optional<QString>("standart"));
        QCOMPARE(ModuleTemplateManager::lightColorScheme().primary, argb(0xFF3C50D9));
    }

    // Registering a, b, a gives the keys a, b, with the second object in the place of the first.
    // Nothing is stored, so the first key is applied; the counts 0 and 1 show that the replacement
    // happened before that and that the replaced object was not applied on the way.
    void laterTemplateOfTheSameKeyWinsAtTheFirstPlace()
    {
        auto first = std::make_shared<CountingTemplate>(QStringLiteral("a"));
        auto other = std::make_shared<CountingTemplate>(QStringLiteral("b"));
        auto second = std::make_shared<CountingTemplate>(QStringLiteral("a"));
        registerAll({first, other, second});
        QCOMPARE(ThemeManager::instance().availableThemes(), (QStringList{"a", "b"}));
        QCOMPARE(first->applied, 0);
        QCOMPARE(second->applied, 1);
    }

    void unknownKeyChangesNothingButLogs()
    {
        registerAll();
        // Starts from a template other than the first, so that a fallback to "standart" could not
        // be mistaken for no change.
        ThemeManager::instance().applyTemplate(QStringLiteral("red"));
        const Snapshot before = Snapshot::take();
        // The test fails if this warning does not appear. The text has to match in full, so
        // adding, renaming or reordering templates means changing the list of keys here too.
        QTest::ignoreMessage(QtWarningMsg,
                             "[ThemeManager] \"mavi\" bulunamadı. Kayıtlı temalar: standart, vexa, "
                             "bluered, blueGrey, green, yellow, red");
        ThemeManager::instance().applyTemplate(QStringLiteral("mavi"));
        QCOMPARE(differences(before, Snapshot::take()), QStringList());
        QCOMPARE(ThemeManager::instance().activeTemplateName(), std::optional<QString>("red"));
    }

    // --- Templates -------------------------------------------------------------------------

    // A switch through another template leaves exactly what a fresh start with the same
    // template gives: no value of the standard template may survive in another one.
    void switchingBackEqualsAFreshStart_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("via");
        QTest::newRow("standart, green, standart") << "standart"
                                                   << "green";
        QTest::newRow("green, standart, green") << "green"
                                                << "standart";
        QTest::newRow("red, bluered, red") << "red"
                                           << "bluered";
        // Applies a template over itself, which must give the same values as applying it once.
        QTest::newRow("same template twice") << "vexa"
                                             << "vexa";
    }
    void switchingBackEqualsAFreshStart()
    {
        QFETCH(QString, start);
        QFETCH(QString, via);
        prefs().setValue(QStringLiteral("activeTemplateName"), start);
        registerAll();
        const Snapshot fresh = Snapshot::take();

        // Two comparisons come from one switch: returning to start must equal the fresh start, and
        // the state in between must equal a fresh start with via, which is checked after the
        // restart below.
        ThemeManager::instance().applyTemplate(via);
        const Snapshot switched = Snapshot::take();
        ThemeManager::instance().applyTemplate(start);
        QCOMPARE(differences(Snapshot::take(), fresh), QStringList());

        // Restarts with the other key stored. The state reached by switching is compared with one
        // that start was not applied to by this registration, so a value left over from start
        // shows up by name.
        ThemeManager::reset();
        prefs().setValue(QStringLiteral("activeTemplateName"), via);
        registerAll();
        QCOMPARE(differences(switched, Snapshot::take()), QStringList());
    }

    void templateColours_data()
    {
        // The values in a row must follow the column order and have exactly the column's type.
        // QRgb is an unsigned int, hence the u suffix: 0x42000000 would otherwise be a plain int
        // and not fit its column.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QRgb>("lightPrimary");
        QTest::addColumn<QRgb>("lightPage");
        QTest::addColumn<QRgb>("lightOutline");
        QTest::addColumn<QRgb>("darkPrimary");
        QTest::addColumn<QRgb>("darkSurface");
        QTest::addColumn<QRgb>("darkPage");
        QTest::addColumn<QRgb>("darkTableHover");
        QTest::addColumn<int>("titleLargeWeight");
        QTest::addColumn<bool>("standardLayout");
        // clang-format off
        QTest::newRow("standart") << "standart" << 0xFF3C50D9u << 0xFFF6F9FDu << 0xFFE0E0E0u
            << 0xFF25328Au << 0xFF1A1A1Au << 0xFF1A1A1Au << 0xFF3E2723u << 500 << true;
        QTest::newRow("vexa") << "vexa" << 0xFF5E35B1u << 0xFFF5F3F7u << 0xFFE0E0E0u
            << 0xFF7E57C2u << 0xFF1A1A1Au << 0xFF1A1A1Au << 0xFF3E2723u << 500 << false;
        QTest::newRow("bluered") << "bluered" << 0xFF5568E8u << 0xFFEEF1F9u << 0x42000000u
            << 0xFF50378Au << 0xFF19181Bu << 0xFF19181Bu << 0xFF2D2A34u << 500 << false;
        // The one row whose dark surface and dark page colours differ, so it alone would reveal
        // the two being mixed up.
        QTest::newRow("blueGrey") << "blueGrey" << 0xFF2563EBu << 0xFFF7F7F7u << 0xFFD1D5DBu
            << 0xFF2563EBu << 0xFF1E1E2Fu << 0xFF121212u << 0xFFEC6519u << 400 << false;
        QTest::newRow("green") << "green" << 0xFF16A34Au << 0xFFF0FDF4u << 0xFFBBF7D0u
            << 0xFF16A34Au << 0xFF0D1F14u << 0xFF0D1F14u << 0xFF166534u << 400 << false;
        QTest::newRow("yellow") << "yellow" << 0xFFD97706u << 0xFFFFFBEBu << 0xFFFDE68Au
            << 0xFFD97706u << 0xFF1C1100u << 0xFF1C1100u << 0xFF78350Fu << 400 << false;
        QTest::newRow("red") << "red" << 0xFFDC2626u << 0xFFFFF5F5u << 0xFFFECACAu
            << 0xFFDC2626u << 0xFF1F0A0Au << 0xFF1F0A0Au << 0xFF7F1D1Du << 400 << false;
        // clang-format on
    }
    void templateColours()
    {
        QFETCH(QString, key);
        registerAll();
        // Registration has already applied "standart", as nothing is stored, so the other rows
        // also check that a template overwrites the values of the one before it.
        ThemeManager::instance().applyTemplate(key);

        const ThemeData light = ThemeDataHelper::lightTheme();
        const ThemeData dark = ThemeDataHelper::darkTheme();
        QVERIFY(!light.isDark());
        QVERIFY(dark.isDark());
        QFETCH(QRgb, lightPrimary);
        QFETCH(QRgb, lightPage);
        QFETCH(QRgb, lightOutline);
        QFETCH(QRgb, darkPrimary);
        QFETCH(QRgb, darkSurface);
        QFETCH(QRgb, darkPage);
        QFETCH(QRgb, darkTableHover);
        QFETCH(int, titleLargeWeight);
        QFETCH(bool, standardLayout);
        QCOMPARE(light.colorScheme.primary, argb(lightPrimary));
        QCOMPARE(light.customColors.pageBackground, argb(lightPage));
        QCOMPARE(light.colorScheme.outline, argb(lightOutline));
        QCOMPARE(dark.colorScheme.primary, argb(darkPrimary));
        QCOMPARE(dark.colorScheme.surface, argb(darkSurface));
        QCOMPARE(dark.customColors.pageBackground, argb(darkPage));
        QCOMPARE(dark.customColors.tableHoverBackground, argb(darkTableHover));

        // Text themes differ only in title-large's weight; every style takes the scheme's
        // colour on the primary container.
        QCOMPARE(light.textTheme.titleLarge.weight, titleLargeWeight);
        QCOMPARE(dark.textTheme.titleLarge.weight, titleLargeWeight);
        QCOMPARE(light.textTheme.bodyMedium.color, light.colorScheme.onPrimaryContainer);
        QCOMPARE(dark.textTheme.displayLarge.color, dark.colorScheme.onPrimaryContainer);
        QCOMPARE(light.textTheme.displayLarge.letterSpacing, std::optional<qreal>(-0.25));
        // Arabic letters join: a right-to-left interface draws the styles without the spacing.
        QCOMPARE(light.textTheme.bodyLarge.font(QStringLiteral("Sans")).letterSpacing(), 0.5);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // Read into a variable so that the direction can be put back before the comparison. A
        // failing QCOMPARE returns at once, and the layout direction belongs to the whole
        // application, so it would stay right-to-left for the tests that follow.
        const qreal rightToLeftSpacing =
            light.textTheme.bodyLarge.font(QStringLiteral("Sans")).letterSpacing();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(rightToLeftSpacing, 0.0);

        // The standard template owns the layout switches and the left navigation picture; the
        // others leave them cleared, and the dark set never carries a picture.
        for (const CustomColors *c : {&light.customColors, &dark.customColors}) {
            // Cleared here means stored as false, not left without a value: an empty optional
            // would fail the comparison. The shadow flag runs the other way, so "standart" expects
            // true, true, false and the other templates false, false, true.
            QCOMPARE(c->v1Layout, std::optional<bool>(standardLayout));
            QCOMPARE(c->coloredLogo, std::optional<bool>(standardLayout));
            QCOMPARE(c->containerShadow, std::optional<bool>(!standardLayout));
            QCOMPARE(c->appBarBackground.isValid(), standardLayout);
        }
        QCOMPARE(light.customColors.leftNavImage.isEmpty(), !standardLayout);
        QVERIFY(dark.customColors.leftNavImage.isEmpty());
    }

    // Leaves out registerAll() on purpose. Some fields have a default per mode, and a transparent
    // one counts as set; the app bar background and the layout flag have none and must stay
    // recognisable as unset.
    void extensionDefaultsFillWhatATemplateLeftEmpty()
    {
        // No template wrote anything: the defaults of each mode, nothing else.
        const CustomColors light = CustomColors::light();
        const CustomColors dark = CustomColors::dark();
        QCOMPARE(light.pageBackground, argb(0xFFF5F3F7));
        QCOMPARE(light.leftNavItemBackground.alpha(), 0);
        QCOMPARE(dark.pageBackground, argb(0xFF1A1A1A));
        QCOMPARE(dark.leftNavSelectedIcon, argb(0xFFFF8A65));
        QVERIFY(!light.appBarBackground.isValid());
        QVERIFY(!light.v1Layout.has_value());

        // The extension does not blend during a theme animation.
        QCOMPARE(light.lerp(&dark, 0.5), light);
        // At the end of the animation the target replaces the set in one step. With no target the
        // set returns itself, even at 1.0.
        QCOMPARE(light.lerp(&dark, 1.0), dark);
        QCOMPARE(light.lerp(nullptr, 1.0), light);
    }

    // --- Notifiers -------------------------------------------------------------------------

    void notifierLoadsStoredChoices_data()
    {
        QTest::addColumn<QVariant>("storedDark");
        // Like storedDark, an invalid value leaves the key out of the preferences. In web view
        // mode webViewDark alone decides the mode, whatever is stored, while the template is still
        // taken from the preferences.
        QTest::addColumn<QVariant>("storedTemplate");
        QTest::addColumn<bool>("webViewMode");
        QTest::addColumn<bool>("webViewDark");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("active");
        const QVariant none;
        QTest::newRow("first start") << none << none << false << false << false << "standart";
        QTest::newRow("stored dark and red")
            << QVariant(true) << QVariant(QStringLiteral("red")) << false << false << true << "red";
        QTest::newRow("unknown stored template")
            << QVariant(false) << QVariant(QStringLiteral("mavi")) << false << false << false
            << "standart";
        QTest::newRow("web view asks for dark")
            << QVariant(false) << QVariant(QStringLiteral("green")) << true << true << true
            << "green";
        QTest::newRow("web view without dark ignores stored dark")
            << QVariant(true) << none << true << false << false << "standart";
    }
    void notifierLoadsStoredChoices()
    {
        QFETCH(QVariant, storedDark);
        QFETCH(QVariant, storedTemplate);
        QFETCH(bool, webViewMode);
        QFETCH(bool, webViewDark);
        QFETCH(bool, dark);
        QFETCH(QString, active);
        if (storedDark.isValid())
            prefs().setValue(QStringLiteral("isDarkMode"), storedDark);
        if (storedTemplate.isValid())
            prefs().setValue(QStringLiteral("activeTemplateName"), storedTemplate);
        // The web view settings and the stored keys have to be in place before the notifier is
        // created, since its load reads them.
        core::AppContext::instance().webViewMode = webViewMode;
        core::AppContext::instance().webViewDark = webViewDark;
        registerAll();

        ThemeNotifier notifier;
        // The load finishes through the event loop, so a spy attached right after construction
        // sees its signal. wait() succeeds only for a signal that arrives while it waits; running
        // the event loop before it could use that signal up.
        QSignalSpy changed(&notifier, &ThemeNotifier::changed);
        QVERIFY(!notifier.isDarkMode()); // light until the load has run
        QVERIFY(changed.wait(2000));
        QCOMPARE(notifier.isDarkMode(), dark);
        QCOMPARE(notifier.activeTemplateName(), std::optional<QString>(active));
        // The web view's wish is never written over the user's stored choice.
        QCOMPARE(prefs().value(QStringLiteral("isDarkMode")), storedDark);
    }

    void toggleTwiceReturnsAndStores()
    {
        registerAll();
        ThemeNotifier notifier;
        QSignalSpy changed(&notifier, &ThemeNotifier::changed);
        QVERIFY(changed.wait(2000));
        notifier.toggleTheme();
        QVERIFY(notifier.isDarkMode());
        QCOMPARE(prefs().value(QStringLiteral("isDarkMode")).toBool(), true);
        notifier.toggleTheme();
        QVERIFY(!notifier.isDarkMode());
        QCOMPARE(prefs().value(QStringLiteral("isDarkMode")).toBool(), false);
        // One signal from the initial load and one from each of the two toggles.
        QCOMPARE(changed.count(), 3);
    }

    // Saving and applying are separate outcomes. "mavi" is stored and announced although "yellow"
    // stays in force; at the next start the stored key is unknown and registration falls back to
    // the first template.
    void notifierApplyTemplateSavesEvenAnUnknownKey()
    {
        registerAll();
        ThemeNotifier notifier;
        QSignalSpy changed(&notifier, &ThemeNotifier::changed);
        QVERIFY(changed.wait(2000));
        notifier.applyTemplate(QStringLiteral("yellow"));
        QCOMPARE(notifier.activeTemplateName(), std::optional<QString>("yellow"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("\"mavi\" bulunamadı")));
        notifier.applyTemplate(QStringLiteral("mavi"));
        QCOMPARE(notifier.activeTemplateName(), std::optional<QString>("yellow"));
        QCOMPARE(prefs().value(QStringLiteral("activeTemplateName")).toString(),
                 QStringLiteral("mavi"));
        // The load, "yellow" and "mavi" each notify once, so listeners hear about the unknown key
        // as well.
        QCOMPARE(changed.count(), 3);
    }

    void templateNotifierFlags()
    {
        TemplateNotifier notifier;
        QSignalSpy changed(&notifier, &TemplateNotifier::changed);
        QVERIFY(!notifier.leftNavMobile());
        QVERIFY(notifier.leftNavSmall());

        // The two flags are not simple opposites. Written as mobile and small, the calls go from
        // false, true to true, true and then to false, false: opening leaves small as it was, and
        // closing clears both.
        notifier.setLeftNavMobileToogle();
        QVERIFY(notifier.leftNavMobile());
        QVERIFY(notifier.leftNavSmall());
        notifier.setLeftNavMobileToogle();
        QVERIFY(!notifier.leftNavMobile());
        QVERIFY(!notifier.leftNavSmall());

        // Forgets whatever the two toggles emitted, so the counts below belong to setRightNav()
        // alone.
        changed.clear();
        notifier.setRightNav(true); // the current value: no save, no notification
        QCOMPARE(changed.count(), 0);
        QVERIFY(!prefs().contains(QStringLiteral("right_bar")));
        notifier.setRightNav(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(prefs().value(QStringLiteral("right_bar")).toBool(), false);

        // A second notifier stands for the next start of the application. It takes up the stored
        // false through restoreRightNav() and must do so without a signal, since restoring is not
        // a change by the user.
        TemplateNotifier restarted;
        QSignalSpy restartedChanged(&restarted, &TemplateNotifier::changed);
        restarted.restoreRightNav();
        QVERIFY(!restarted.rightNav());
        QCOMPARE(restartedChanged.count(), 0);
    }

    // The window and every component follow the notifier: template and mode switch in tests
    // exactly as the user switches them.
    void activeThemeFollowsTheNotifier()
    {
        registerAll();
        ThemeNotifier notifier;
        QSignalSpy loaded(&notifier, &ThemeNotifier::changed);
        QVERIFY(loaded.wait(2000));
        // Connected after the load, and the spy on ActiveTheme is created after that, so the count
        // below holds only the template change and the toggle. The notifier is a local and has to
        // outlive the theme queries that follow.
        ActiveTheme::instance().setNotifier(&notifier);
        QSignalSpy changed(&ActiveTheme::instance(), &ActiveTheme::changed);

        notifier.applyTemplate(QStringLiteral("green"));
        QCOMPARE(getColors().primary, argb(0xFF16A34A));
        QVERIFY(!isDarkMode());
        notifier.toggleTheme();
        QVERIFY(isDarkMode());
        QCOMPARE(getColors().surface, argb(0xFF0D1F14));
        QCOMPARE(getCustomColors().pageBackground, argb(0xFF0D1F14));
        QCOMPARE(getTextTheme().titleLarge.weight, 400);
        QCOMPARE(changed.count(), 2);
        // The application palette must follow as well, because plain widgets take their window
        // colour from there and not from getColors().
        QCOMPARE(QApplication::palette().color(QPalette::Window), argb(0xFF0D1F14));
    }

    // --- Alert box -------------------------------------------------------------------------

    void alertColours_data()
    {
        // The metatype declared at the top lets the enum be stored in a test column and fetched
        // again.
        QTest::addColumn<AlertType>("type");
        QTest::addColumn<QRgb>("text");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("border");
        QTest::newRow("danger") << AlertType::danger << 0xFF842029u << 0xFFF8D7DAu << 0xFFF5C2C7u;
        QTest::newRow("info") << AlertType::info << 0xFF055160u << 0xFFCFF4FCu << 0xFFB6EFFBu;
        QTest::newRow("warning") << AlertType::warning << 0xFF664D03u << 0xFFFFF3CDu << 0xFFFFECB5u;
    }
    void alertColours()
    {
        QFETCH(AlertType, type);
        QFETCH(QRgb, text);
        QFETCH(QRgb, background);
        QFETCH(QRgb, border);
        ThemeData theme;
        // A colour that appears in none of the rows: the light box must ignore it, while the dark
        // danger box has to be built from it.
        theme.colorScheme.error = argb(0xFFEF5350);
        const SAlert::Colors light = SAlert::colors(type, theme);
        QCOMPARE(light.text, argb(text));
        QCOMPARE(light.background, argb(background));
        QCOMPARE(light.border, argb(border));
        // Dark mode: a box of the theme's error colour (a danger) or of the alert's own hue, and
        // a text that reads on it over the page and over a surface alike (the light text colour
        // was a dark red on dark red).
        theme.colorScheme.dark = true;
        theme.colorScheme.surface = argb(0xFF2C2C2C);
        theme.customColors.pageBackground = argb(0xFF121212);
        const SAlert::Colors dark = SAlert::colors(type, theme);
        // In dark mode danger takes its tint from the theme's error colour. Info and warning reuse
        // the light text colour as their tint, so info is expected to have #055160 at 20 % for the
        // box and at 40 % for the border.
        const QColor hue = type == AlertType::danger ? theme.colorScheme.error : argb(text);
        QCOMPARE(dark.background.rgb(), hue.rgb());
        QCOMPARE(dark.border.rgb(), hue.rgb());
        // QColor stores alpha as an integer, so alphaF() may not return exactly 0.2 or 0.4; whole
        // percentages are compared instead.
        QCOMPARE(qRound(dark.background.alphaF() * 100), 20);
        QCOMPARE(qRound(dark.border.alphaF() * 100), 40);
        // A translucent box has no colour of its own to measure against, so it is flattened over
        // each backdrop first. The danger tint #EF5350 at 20 % over the page #121212 gives about
        // 62, 31, 30, and over the surface #2C2C2C about 83, 52, 51; the same text must reach
        // 4.5:1 on both.
        for (const QColor &beneath :
             {theme.colorScheme.surface, theme.customColors.pageBackground}) {
            const qreal contrast = contrastRatio(dark.text, flattened(dark.background, beneath));
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }
    }

    void alertFollowsDarkModeOfTheTheme()
    {
        registerAll();
        ThemeNotifier notifier;
        QSignalSpy loaded(&notifier, &ThemeNotifier::changed);
        QVERIFY(loaded.wait(2000));
        ActiveTheme::instance().setNotifier(&notifier);

        QWidget window;
        // Makes the window paint its own background, so the translucent alert has the page colour
        // beneath it in the grabbed picture.
        window.setAutoFillBackground(true);
        window.resize(300, 60);
        auto *alert = new SAlert(QStringLiteral("Kayıt bulunamadı"), AlertType::danger, &window);
        alert->resize(window.size());
        const QPoint inside(150, 4); // in the padding, clear of border and text
        QVERIFY(isClose(window.grab().toImage().pixelColor(inside), argb(0xFFF8D7DA)));

        // Dark mode: the background is the theme's error colour at 20 % over what lies beneath.
        notifier.toggleTheme();
        QVERIFY(getColors().dark);
        const QColor page = window.palette().color(QPalette::Window);
        // Despite its name this is the tint of the box, not the text colour.
        const QColor text = getColors().error;
        // Ordinary blending of a 20 % layer, channel by channel. A page value of 26 under an error
        // value of 200 gives 20.8 + 40 = 60.8, rounded to 61. Both colours are read from the live
        // theme, so the check does not depend on a template's values.
        const QColor blended(qRound(page.red() * 0.8 + text.red() * 0.2),
                             qRound(page.green() * 0.8 + text.green() * 0.2),
                             qRound(page.blue() * 0.8 + text.blue() * 0.2));
        const QColor seen = window.grab().toImage().pixelColor(inside);
        QVERIFY2(isClose(seen, blended), qPrintable(seen.name() + u" vs " + blended.name()));
    }

    void alertMessageStyles()
    {
        SAlert alert(
            QStringLiteral("Önce <b>şube</b> seçin: <a href=\"https://x.test\">yardım</a>"),
            AlertType::info);
        // Takes the last label in the alert as the one with the message. Adding another label
        // after it in SAlert would make this test read the wrong one.
        auto *label = alert.findChildren<QLabel *>().constLast();
        QTextDocument document;
        // Parses the label's rich text again and checks the formats that result, so the markup may
        // be written differently as long as it means the same.
        document.setHtml(label->text());
        QTextCharFormat bold, link, plain;
        // Walks the first paragraph. A fragment is a run of text in one format, so the bold word
        // and the link come out on their own; the plain run is matched by its beginning because a
        // space follows the word. A style that is not found leaves its format empty and fails the
        // checks below.
        for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text() == QStringLiteral("şube"))
                bold = fragment.charFormat();
            else if (fragment.text() == QStringLiteral("yardım"))
                link = fragment.charFormat();
            else if (fragment.text().startsWith(QStringLiteral("Önce")))
                plain = fragment.charFormat();
        }
        QCOMPARE(bold.fontWeight(), 700);
        QCOMPARE(plain.fontWeight(), 500);
        QCOMPARE(plain.foreground().color(), argb(0xFF055160));
        QCOMPARE(plain.intProperty(QTextFormat::FontPixelSize), 14);
        QCOMPARE(plain.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QCOMPARE(link.foreground().color(), argb(0xFF1565C0));
        QVERIFY(link.fontUnderline());
    }

    // --- Icons and fonts -------------------------------------------------------------------

    void iconNames_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<uint>("codePoint");
        const uint fallback = MaterialIcon::fallbackCodePoint;
        QTest::newRow("error_outline") << QVariant(QStringLiteral("error_outline")) << 0xe001u;
        QTest::newRow("info_outline") << QVariant(QStringLiteral("info_outline")) << 0xe88fu;
        QTest::newRow("warning_amber") << QVariant(QStringLiteral("warning_amber")) << 0xf083u;
        QTest::newRow("home") << QVariant(QStringLiteral("home")) << 0xe88au;
        QTest::newRow("first name") << QVariant(QStringLiteral("10k")) << 0xe951u;
        QTest::newRow("last name") << QVariant(QStringLiteral("zoom_out_map")) << 0xe56bu;
        // Names must match exactly: neither a prefix, a longer name nor another case may find
        // "home". The rows "10k", "zoom_out_map" and "zz" cover both ends of the name table and a
        // name that sorts past it.
        QTest::newRow("a name's start") << QVariant(QStringLiteral("hom")) << fallback;
        QTest::newRow("a name and more") << QVariant(QStringLiteral("home_")) << fallback;
        QTest::newRow("other case") << QVariant(QStringLiteral("Home")) << fallback;
        QTest::newRow("past the last") << QVariant(QStringLiteral("zz")) << fallback;
        QTest::newRow("not Latin-1") << QVariant(QString::fromUtf8("ev_şarj")) << fallback;
        QTest::newRow("unknown name") << QVariant(QStringLiteral("no_such_icon")) << fallback;
        QTest::newRow("empty name") << QVariant(QString()) << fallback;
        QTest::newRow("stored code point") << QVariant(0xe838) << 0xe838u;
        // JSON numbers arrive as double, so a stored code point has to be accepted in that type as
        // well as in int.
        QTest::newRow("code point from JSON") << QVariant(double(0xe88a)) << 0xe88au;
        // 0x41 is the letter A, a valid character but not an icon. Numbers are therefore checked
        // against the icon table and not just for their range.
        QTest::newRow("code point no icon has") << QVariant(0x41) << fallback;
        QTest::newRow("negative") << QVariant(-1) << fallback;
        QTest::newRow("nothing stored") << QVariant() << fallback;
    }
    void iconNames()
    {
        QFETCH(QVariant, stored);
        QFETCH(uint, codePoint);
        QCOMPARE(uint(MaterialIcon::fromStored(stored)), codePoint);
    }

    // Every line of the icon table resolves to its code point, by name and as a stored number.
    void everyListedIconResolves()
    {
        QFile file(QStringLiteral(":/icons/material_icons.codepoints"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QHash<QString, uint> expected;
        // A line holds a name and a hexadecimal code point, so "home e88a" is entered as 0xe88a.
        // trimmed() also removes a carriage return, and blank lines do not split into two parts
        // and are skipped.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() == 2)
                expected.insert(QString::fromLatin1(parts[0]), parts[1].toUInt(nullptr, 16));
        }
        // Without this check a table that is empty or has changed its format would make the loop
        // below pass without testing anything.
        QVERIFY(!expected.isEmpty());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            QVERIFY2(MaterialIcon::contains(it.key()), qPrintable(it.key()));
            QCOMPARE(uint(MaterialIcon::codePoint(it.key())), it.value());
            QCOMPARE(uint(MaterialIcon::fromStored(QVariant(it.value()))), it.value());
        }
    }

    void iconIsPaintedInItsColour()
    {
        if (MaterialIcon::fontFamily().isEmpty())
            QSKIP("the Material icon font is not installed");
        const QImage image = MaterialIcon::pixmap(QStringLiteral("home"), Qt::red, 24).toImage();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Fully transparent pixels carry no colour to check. Smoothed edge pixels are
                // kept: they may differ in alpha, but must still have the hue of red, which is 0.
                if (c.alpha() == 0)
                    continue;
                ++painted;
                QCOMPARE(c.hue(), 0);
            }
        }
        // Guards against an empty picture, for which the loop above has nothing to compare. A 24
        // by 24 picture has 576 pixels, so the limit asks for about 7 % of them.
        QVERIFY2(painted > 40, "the home glyph should cover part of the square");
    }

    // The icon draws its pixmaps when a request first needs them; every request must still get
    // what the icon that held the one-times and two-times pixmaps from the start gave it.
    void iconMatchesTheIconHoldingBothPixmaps_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<qreal>("ratio");
        // Five ratios and eight sizes give 40 rows. For an icon of size 24 the sizes lie below, on
        // and just above the small pixmap, on and above the 48-pixel one, and one is not square.
        for (const qreal ratio : {1.0, 1.5, 1.75, 2.0, 3.0}) {
            for (const QSize size : {QSize(12, 12), QSize(20, 20), QSize(24, 24), QSize(25, 25),
                                     QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(24, 40)}) {
                const QByteArray name = QByteArray::number(size.width()) + 'x' +
                                        QByteArray::number(size.height()) + " at " +
                                        QByteArray::number(ratio);
                QTest::newRow(name.constData()) << size << ratio;
            }
        }
    }

    void iconMatchesTheIconHoldingBothPixmaps()
    {
        QFETCH(QSize, requested);
        QFETCH(qreal, ratio);
        const char32_t code = MaterialIcon::codePoint(QStringLiteral("home"));
        const QColor color(0x3f, 0x51, 0xb5);
        // The reference: a plain QIcon holding both pixmaps from the start. QIcon's own choice and
        // scaling then define the expected result, so no pixel values have to be written down
        // here.
        QIcon both;
        both.addPixmap(MaterialIcon::pixmap(code, color, 24, 1.0));
        both.addPixmap(MaterialIcon::pixmap(code, color, 24, 2.0));

        // The sizes must be reported correctly by an icon that has not drawn anything yet.
        QCOMPARE(MaterialIcon::icon(code, color, 24).availableSizes(), both.availableSizes());
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                // A fresh icon for each request: the first request is the one that draws.
                const QIcon icon = MaterialIcon::icon(code, color, 24);
                QVERIFY(!icon.isNull());
                QCOMPARE(icon.actualSize(requested, mode, state),
                         both.actualSize(requested, mode, state));
                const QPixmap got = icon.pixmap(requested, ratio, mode, state);
                const QPixmap want = both.pixmap(requested, ratio, mode, state);
                QCOMPARE(got.devicePixelRatio(), want.devicePixelRatio());
                QCOMPARE(got.toImage(), want.toImage());

                // Painted on a device of the ratio, as a window of that ratio paints it.
                QImage painted(QSize(64, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
                // With the ratio set, the painter works in logical units, so the same rectangle
                // fits every row; at 1.75 the picture has 112 pixels a side. The 64-pixel request
                // starts at 4 and runs over the edge, and is cut off alike in both pictures.
                painted.setDevicePixelRatio(ratio);
                painted.fill(Qt::transparent);
                // Copied after the ratio and the fill are set, so both pictures start out
                // identical. Painting on one detaches it from the other.
                QImage wanted = painted;
                {
                    // The inner blocks end each painter before the pictures are compared.
                    QPainter painter(&painted);
                    // Uses another new icon, so that paint() too is tested as the first request
                    // and has to draw the pixmap itself.
                    MaterialIcon::icon(code, color, 24)
                        .paint(&painter, QRect(QPoint(4, 4), requested), Qt::AlignCenter, mode,
                               state);
                }
                {
                    QPainter painter(&wanted);
                    both.paint(&painter, QRect(QPoint(4, 4), requested), Qt::AlignCenter, mode,
                               state);
                }
                QCOMPARE(painted, wanted);
            }
        }
    }

    void iconAskedInTurnsMatchesTheIconHoldingBothPixmaps()
    {
        const char32_t code = MaterialIcon::codePoint(QStringLiteral("settings"));
        QIcon both;
        both.addPixmap(MaterialIcon::pixmap(code, Qt::darkGreen, 20, 1.0));
        both.addPixmap(MaterialIcon::pixmap(code, Qt::darkGreen, 20, 2.0));
        // One icon asked small, large, then small again: the pixmap drawn later joins the first.
        for (const bool largeFirst : {false, true}) {
            const QIcon icon = MaterialIcon::icon(code, Qt::darkGreen, 20);
            QList<QSize> sizes{QSize(16, 16), QSize(40, 40), QSize(20, 20), QSize(30, 30)};
            // Reversed, the order is 30, 20, 40, 16, so the first request is larger than the
            // icon's base size of 20. The results must not depend on which pixmap was drawn first.
            if (largeFirst)
                std::reverse(sizes.begin(), sizes.end());
            for (const QSize &size : sizes) {
                // Asks the same icon for a disabled picture and then for a normal one, so a
                // request in one mode must not disturb what another mode gets later.
                QCOMPARE(icon.pixmap(size, 1.0, QIcon::Disabled).toImage(),
                         both.pixmap(size, 1.0, QIcon::Disabled).toImage());
                QCOMPARE(icon.pixmap(size).toImage(), both.pixmap(size).toImage());
            }
            QCOMPARE(icon.availableSizes(), both.availableSizes());
        }
    }

    void iconOfNoSizeIsNull()
    {
        // Nothing can be drawn at size 0, and callers can recognise that through isNull().
        QVERIFY(MaterialIcon::icon(QStringLiteral("home"), Qt::red, 0).isNull());
    }

    void windowFontResolvesOpenSans()
    {
        AppFonts::load();
        if (AppFonts::findFontFile(QStringLiteral("open-sans"),
                                   QStringLiteral("OpenSans-Regular.ttf"))
                .isEmpty())
            QSKIP("Open Sans is not installed");
        // QFontInfo reports the family that was really found, not the one asked for. The name
        // without a space must lead to the installed family; otherwise a substitute font would be
        // named here.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("OpenSans"))).family(),
                 QStringLiteral("Open Sans"));
    }

    void flagsRenderWithTheEmojiFont()
    {
        AppFonts::load();
        if (AppFonts::emojiFamily().isEmpty())
            QSKIP("the emoji font is not installed");
        registerAll();
        // Uses the theme's own font and does not name the emoji font, so the flag appears only if
        // the theme font can fall back to it.
        QFont font = ThemeDataHelper::lightTheme().font();
        font.setPixelSize(32);
        QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("🇹🇷"));
        // Ends painting before the picture's pixels are read.
        painter.end();
        // The Turkish flag is red; without the emoji font the text draws as grey boxes or letters.
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts only strong red. White has high green and blue, and a grey has three
                // equal channels, so neither the background nor a placeholder box can match.
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                    ++red;
            }
        }
        // A low limit, 50 of 3,072 pixels, as the size and shape of the flag depend on the
        // installed font.
        QVERIFY2(red > 50, "the flag should paint in colour");
    }

private:
    // Holds a value only between init() and cleanup(), so test bodies can rely on the fixture
    // being there.
    std::optional<FreshTheme> m_fresh;
};

// Supplies main() with an application object, which the widgets, pixmaps and fonts above need. The
// class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
