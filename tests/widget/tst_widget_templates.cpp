// One sample page rendered in each of the seven templates, light and dark: the page
// background, the primary button, each alert type and a table row must carry the colours the
// templates' tables give. The renders are written as PNG files for a person to look at.
#include "core/i18n/lang.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "theme_fixture.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/layout/s_layout.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace widget;

namespace {

// A page as the page framework shows it: filled with the page background.
class SamplePage : public QWidget
{
protected:
    // The fill covers the full rectangle, so the layout's margins show plain page colour. The
    // background check in samplePage reads a pixel from that margin.
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), style::customColors().pageBackground);
    }
};

// One row of a table in the table colours (the responsive table paints its rows so).
class TableRow : public QWidget
{
public:
    // The fixed height keeps the column layout from stretching the row, so the sample taken 4 px
    // below its top stays above the vertically centred text.
    TableRow() { setFixedHeight(36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const KitCustomColors c = style::customColors();
        QPainter p(this);
        p.fillRect(rect(), c.tableBackground);
        p.setPen(c.tableBorder);
        // A one pixel pen draws the right and bottom edges of a rectangle just outside its size,
        // so the rectangle is shrunk by one to keep the whole border inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(style::scheme().textColor());
        p.setFont(style::font(13));
        const QStringList cells = {"Ayşe Yılmaz", "Gold paket", "1.250,00"};
        // Three equal columns, each with a 12 px inset. In a row 868 px wide the cells start at
        // 12, 301 and 590 and are 277 px wide.
        for (int i = 0; i < cells.size(); ++i)
            p.drawText(QRect(12 + i * width() / 3, 0, width() / 3 - 12, height()),
                       Qt::AlignVCenter | Qt::AlignLeading, cells.at(i));
    }
};

// The table below fills these by position, so the order of the fields matters: page, primary
// button, table row, each light first and then dark.
struct Expected
{
    QRgb pageLight, pageDark, primaryLight, primaryDark, tableLight, tableDark;
};

// Built once, on the first call, and shared by all rows of the test. The keys must equal the
// template names exactly: value() answers an unknown name with zeros, which would make black the
// expected colour.
const QMap<QString, Expected> &expectations()
{
    static const QMap<QString, Expected> table = {
        {"standart", {0xFFF6F9FD, 0xFF1A1A1A, 0xFF3C50D9, 0xFF25328A, 0xFFFFFFFF, 0xFF2C2C2C}},
        {"vexa", {0xFFF5F3F7, 0xFF1A1A1A, 0xFF5E35B1, 0xFF7E57C2, 0xFFFFFFFF, 0xFF2C2C2C}},
        {"bluered", {0xFFEEF1F9, 0xFF19181B, 0xFF5568E8, 0xFF50378A, 0xFFFFFFFF, 0xFF252328}},
        {"blueGrey", {0xFFF7F7F7, 0xFF121212, 0xFF2563EB, 0xFF2563EB, 0xFFF7F7F7, 0xFF1C1C1C}},
        {"green", {0xFFF0FDF4, 0xFF0D1F14, 0xFF16A34A, 0xFF16A34A, 0xFFF0FDF4, 0xFF0D1F14}},
        {"yellow", {0xFFFFFBEB, 0xFF1C1100, 0xFFD97706, 0xFFD97706, 0xFFFFFBEB, 0xFF1C1100}},
        {"red", {0xFFFFF5F5, 0xFF1F0A0A, 0xFFDC2626, 0xFFDC2626, 0xFFFFF5F5, 0xFF1F0A0A}},
    };
    return table;
}

// Alert backgrounds: opaque in light mode; the text colour at 20 % over the page when dark.
QColor alertBackground(tmpl::AlertType type, bool dark, QColor page)
{
    // Each pair holds the text colour first and the light background second. The enum is cast to
    // int for the key, and the lookup has to cast in the same way.
    static const QMap<int, std::pair<QRgb, QRgb>> textAndLight = {
        {int(tmpl::AlertType::danger), {0xFF842029, 0xFFF8D7DA}},
        {int(tmpl::AlertType::info), {0xFF055160, 0xFFCFF4FC}},
        {int(tmpl::AlertType::warning), {0xFF664D03, 0xFFFFF3CD}},
    };
    const auto [text, light] = textAndLight.value(int(type));
    if (!dark)
        return QColor(light);
    // In dark mode a danger takes the theme's error colour.
    const QColor t = type == tmpl::AlertType::danger ? tmpl::getColors().error : QColor(text);
    // Blends one channel, 20 % text over 80 % page. Info text 055160 over a page of 1A1A1A gives
    // red 5 * 0.2 + 26 * 0.8 = 21.8, so 22, then green 37 and blue 40.
    const auto mix = [](int over, int under) { return qRound(over * 0.2 + under * 0.8); };
    return QColor(mix(t.red(), page.red()), mix(t.green(), page.green()),
                  mix(t.blue(), page.blue()));
}

// Compares channel by channel and ignores alpha; a difference equal to the tolerance still passes.
// With the default of 4, a red of 60 accepts 56 to 64.
bool near(const QColor &a, const QColor &b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Both colours are written as #rrggbb, so a failed check shows the sampled value next to the
// wanted one.
QString describe(const QColor &actual, const QColor &expected)
{
    return actual.name() + QStringLiteral(" instead of ") + expected.name();
}

} // namespace

// QTest runs samplePage once for each row that samplePage_data adds. Every run builds its own
// theme and page, so no widget passes from one template to the next.
class TestWidgetTemplates : public QObject
{
    Q_OBJECT

private slots:
    void samplePage_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("dark");
        // Seven names in two modes make fourteen rows, tagged for example "vexa-dark". The saved
        // picture's name is put together from the same two parts.
        for (const char *name :
             {"standart", "vexa", "bluered", "blueGrey", "green", "yellow", "red"}) {
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(name) + (dark ? u"-dark" : u"-light")))
                    << QString::fromLatin1(name) << dark;
        }
    }
    void samplePage()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        // Declared before the page, so it is destroyed after it: the widgets are gone by the time
        // the fixture ends.
        ThemeFixture theme(templateName, dark);
        // Confirms that the requested template is the active one before any colour is judged. If
        // none is active, the empty string fails the comparison.
        QCOMPARE(tmpl::ThemeManager::instance().activeTemplateName().value_or(QString()),
                 templateName);

        // The page lives on the stack and its layouts parent what is added to them, so the plain
        // new calls below need no delete.
        SamplePage page;
        page.resize(900, 860);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(8);

        auto *buttons = new QWidget;
        auto *row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        auto *primary = new SButton(core::Lang::txt(QStringLiteral("onayla")), {.onTab = [] {}});
        row->addWidget(primary);
        row->addWidget(new SButton(QStringLiteral("Aktif"),
                                   {.onTab = [] {}, .isActive = true, .iconData = Icons::add}));
        row->addWidget(new SButtonGrandient(QStringLiteral("Satış"), [] {}));
        row->addWidget(new SIconButton(Icons::edit, [](bool, const QString &) {}));
        row->addWidget(new SIconButton(Icons::deleteOutline, [](bool, const QString &) {}));
        row->addStretch(1);
        column->addWidget(buttons);

        // At a window width of 900 the grid is in its md class, where a span of 6 of 12 columns
        // puts the two fields side by side.
        auto *form = new QWidget;
        auto *grid = new ResponsiveGridLayout(form);
        grid->setGutters(8, 0);
        grid->addWidget(new SInputContainer(makeDefaultInput(),
                                            {.title = QStringLiteral("Ad Soyad"),
                                             .description = QStringLiteral("Üyenin tam adı")}),
                        {.md = 6});
        grid->addWidget(
            new SInputPrimaryContainer(getDateTimeWidget(QStringLiteral("gg/aa/yyyy"), {}),
                                       QStringLiteral("Başlangıç")),
            {.md = 6});
        column->addWidget(new SContentPrimaryContainer(
            form, {.title = new SText(QStringLiteral("Üye bilgileri"),
                                      TextStyle{16, 600, style::scheme().textColor()})}));

        // Kept so that each alert can be sampled after the render; the page owns the widgets.
        QList<tmpl::SAlert *> alerts;
        const QList<std::pair<tmpl::AlertType, QString>> kinds = {
            {tmpl::AlertType::danger, QStringLiteral("<b>Hata:</b> ödeme alınamadı.")},
            {tmpl::AlertType::info, QStringLiteral("Bilgi: yeni sürüm <a href='#'>hazır</a>.")},
            {tmpl::AlertType::warning, QStringLiteral("Uyarı: paket bitmek üzere.")}};
        for (const auto &[type, text] : kinds) {
            alerts.append(new tmpl::SAlert(text, type));
            column->addWidget(alerts.last());
        }

        auto *tableRow = new TableRow;
        column->addWidget(tableRow);

        auto *nav = new QWidget;
        auto *navRow = new QHBoxLayout(nav);
        navRow->setContentsMargins(0, 0, 0, 0);
        navRow->addWidget(new SPageNavButton(QStringLiteral("Üyeler"), Icons::formatListBulleted,
                                             [](bool, const QString &) {}));
        navRow->addWidget(new SPageNavButtonActive(
            QStringLiteral("Paketler"), Icons::formatListBulleted, [](bool, const QString &) {}));
        navRow->addWidget(new SPageNavButtonSecondary(
            {.label = QStringLiteral("Yeni ekle"), .icon = Icons::add}));
        column->addWidget(nav);
        auto *banners = new QWidget;
        auto *bannerRow = new QHBoxLayout(banners);
        bannerRow->setContentsMargins(0, 0, 0, 0);
        bannerRow->addWidget(new SBanner(QStringLiteral("Aktif üye"), Icons::recentActors,
                                         {.subtitle = QStringLiteral("1.284")}));
        bannerRow->addWidget(
            new SBanner(QStringLiteral("Bugünkü giriş"), Icons::settings,
                        {.subtitle = QStringLiteral("312"), .color = QColor(0x16, 0xA3, 0x4A)}));
        column->addWidget(banners);
        column->addWidget(
            new SPrimaryContainer(new SText(QStringLiteral("Not: kenar çizgili panel"))));
        // Takes up the height left over, so the parts above are not spread apart.
        column->addStretch(1);
        page.show();
        // The positions used below through mapTo() and height() are final only once the page has
        // been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // Sample points are widget coordinates used directly as image pixels, which match at a
        // device pixel ratio of 1.
        const QImage shot = page.grab().toImage();
        // Saving comes before the colour checks, so a row that fails them has already written its
        // picture. The macro must expand to a string literal, since it is joined to others here.
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
        shot.save(QStringLiteral(STRAVON_RENDER_DIR "/") + templateName +
                  (dark ? u"-dark.png" : u"-light.png"));

        const Expected want = expectations().value(templateName);
        const QColor pageColour(dark ? want.pageDark : want.pageLight);
        // Four pixels in from the bottom left corner lies within the 16 px margin, where no child
        // covers the background.
        const QColor pageShown = shot.pixelColor(4, shot.height() - 4);
        QVERIFY2(near(pageShown, pageColour), qPrintable(describe(pageShown, pageColour)));

        const QColor primaryColour(dark ? want.primaryDark : want.primaryLight);
        // The button sits inside a nested row, so its point is mapped to the page, which the image
        // covers. The check allows 8 per channel instead of the default 4.
        const QPoint buttonCorner = primary->mapTo(&page, QPoint(4, 4));
        const QColor buttonShown = shot.pixelColor(buttonCorner);
        QVERIFY2(near(buttonShown, primaryColour, 8),
                 qPrintable(describe(buttonShown, primaryColour)));

        for (tmpl::SAlert *alert : alerts) {
            const QPoint inside = alert->mapTo(&page, QPoint(5, alert->height() / 2));
            // The dark blend starts from the expected page colour, not the sampled one, so the
            // expectation does not depend on what was rendered.
            const QColor expected = alertBackground(alert->type(), dark, pageColour);
            const QColor shown = shot.pixelColor(inside);
            QVERIFY2(near(shown, expected, 5), qPrintable(describe(shown, expected)));
        }

        const QColor tableColour(dark ? want.tableDark : want.tableLight);
        // Four pixels down is inside the border, and 20 px from the right edge is well past the
        // short text of the last cell, which begins at its column's left.
        const QColor rowShown =
            shot.pixelColor(tableRow->mapTo(&page, QPoint(tableRow->width() - 20, 4)));
        QVERIFY2(near(rowShown, tableColour), qPrintable(describe(rowShown, tableColour)));
    }
};

// Supplies main() with an application object, which widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWidgetTemplates)
#include "tst_widget_templates.moc"
