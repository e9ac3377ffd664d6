/*
 * Builds the SMS home page: a frame with navigation buttons, and a dashboard drawn from one server
 * reply. Permissions decide which buttons hide and whether the body is the dashboard or the
 * not-authorised panel. In the dashboard, query fetches the reply, smsHomeData turns it into plain
 * values, and getBody lays those out as two banners and a column chart. The buttons open their
 * pages through openNamed or openFull, which hold the frame's context weakly, so a click that
 * comes after it is gone does nothing.
 */
#include "module/sms/view/sv_sms_home.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/public/kara_liste.h"
#include "module/sms/sms_constants.h"
#include "module/sms/sms_permissions.h"
#include "module/sms/view/sms_pages.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/page_nav_button.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace sms {

namespace {

using core::Lang;

// The banners' colours: green for the credit, indigo for what was sent.
constexpr QRgb kCreditGreen = 0xFF4CAF50;
constexpr QRgb kSentIndigo = 0xFF3F51B5;

// Gives a banner its figure as text whichever JSON type the server used. A string is kept as it
// is, even an empty one; a whole number such as 1250 becomes "1250" without grouping; null,
// missing and all other types become "0".
QString homeText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return QStringLiteral("0");
}

void openNamed(const QPointer<QWidget> &context, QLatin1StringView name)
{
    if (!context)
        return;
    // The coroutine takes its values as parameters, not captures: parameters are copied into the
    // coroutine's frame, while the lambda object itself is gone after this statement and its
    // captures would dangle once the coroutine suspends.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openNamedPage(context, name);
            co_await std::move(opened);
        }(context, QString(name)),
        "open SMS page");
}

// Opens a page from its factory instead of a registered name. `create` is a plain function
// pointer, so a lambda passed here must not capture anything.
void openFull(const QPointer<QWidget> &context, QWidget *(*create)(), QLatin1StringView title)
{
    if (!context)
        return;
    core::fireAndForget(
        [](QPointer<QWidget> context, QWidget *(*create)(), QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            core::PageOptions options;
            // Translated at the moment of opening, so the title follows the language in use then;
            // callers pass the key.
            options.title = Lang::txt(title);
            // The log and the blacklist bring their own bars with the way back.
            options.noAppBar = true;
            // The page is created only here, behind both context checks, so no widget without an
            // owner is left over when the context has gone.
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(create(), context, options);
            co_await std::move(opened);
        }(context, create, QString(title)),
        "open SMS page");
}

// `titleKey` is translated here, while `figure` is shown exactly as given, without number
// formatting.
QWidget *banner(const QString &titleKey, const QString &figure, const QString &icon, QRgb color,
                const QString &name)
{
    widget::SBanner::Options options;
    options.subtitle = figure;
    options.color = QColor::fromRgba(color);
    auto *tile = new widget::SBanner(Lang::txt(titleKey), widget::materialGlyph(icon), options);
    tile->setObjectName(name);
    return tile;
}

// Wraps the chart with its heading and axis caption in one panel. The columns keep the order of
// `months`; an empty list gives a chart without columns.
QWidget *monthsChart(const QList<SmsChartPoint> &months)
{
    auto *chart = new widget::ColumnChart;
    chart->setObjectName(QStringLiteral("aylaraGoreGonderilenSms"));
    chart->setLegendVisible(false);
    chart->setColumnRadius(4);
    QStringList categories;
    QList<double> counts;
    // Both lists grow together, so one index means the same month in each; the tooltip relies on
    // this.
    for (const SmsChartPoint &point : months) {
        categories.append(smsMonthLabel(point.month));
        counts.append(double(point.count));
    }
    chart->setCategories(categories);
    const QLocale locale;
    // Axis values are rounded to whole numbers and grouped by the default locale before
    // latinFigures: 1500 is formatted as "1.500" under a Turkish locale. The locale is captured by
    // value because the chart calls this long after the function has returned.
    chart->setValueText([locale](double value) {
        return tmpl::Template::latinFigures(locale.toString(value, 'f', 0));
    });
    chart->setSeries({widget::ChartSeries{
        Lang::txt(QStringLiteral("gonderilen_sms")), widget::style::scheme().primary, counts, {}}});
    // Holds its own copies of the lists, since the locals are gone when the pointer hovers over a
    // column. value() answers an index out of range with an empty label or 0 instead of failing.
    // The count is not grouped here: "Ocak : 1500 SMS".
    chart->setTooltipText([categories, counts](int, int category) {
        return QStringLiteral("%1 : %2 SMS")
            .arg(categories.value(category))
            .arg(QString::number(qint64(counts.value(category))));
    });
    chart->setMinimumHeight(260);

    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(Lang::txt(QStringLiteral("aylara_gore_gonderilen_sms")));
    title->setObjectName(QStringLiteral("grafikBasligi"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    // The value axis' title, above the axis.
    auto *axis = new QLabel(Lang::txt(QStringLiteral("sms_sayisi")));
    axis->setObjectName(QStringLiteral("smsSayisiEkseni"));
    QFont small = axis->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    axis->setFont(small);
    column->addWidget(axis);
    // The stretch of 1 gives spare height to the chart; the two labels keep their own.
    column->addWidget(chart, 1);
    auto *panel = new widget::SContentPrimaryContainer(holder, {.margin = QMargins()});
    panel->setObjectName(QStringLiteral("smsGrafikPaneli"));
    return panel;
}

} // namespace

// Finds the name's position in the Turkish list and asks the default locale for the month of that
// number. "Şubat" folds to "şubat", sits at index 1 and so becomes month 2, "February" under an
// English locale.
QString smsMonthLabel(const QString &serverName)
{
    // The server names its months in Turkish whatever the user's language.
    static const QStringList turkish{
        QStringLiteral("ocak"),   QStringLiteral("şubat"),   QStringLiteral("mart"),
        QStringLiteral("nisan"),  QStringLiteral("mayıs"),   QStringLiteral("haziran"),
        QStringLiteral("temmuz"), QStringLiteral("ağustos"), QStringLiteral("eylül"),
        QStringLiteral("ekim"),   QStringLiteral("kasım"),   QStringLiteral("aralık")};
    // Lower-casing must follow Turkish rules: "KASIM" has to become "kasım" with a dotless ı. The
    // general rules give "kasim", which is not in the list, and the name would stay untranslated.
    const QString folded = QLocale(QLocale::Turkish).toLower(serverName.trimmed());
    const qsizetype month = turkish.indexOf(folded);
    // The fallback is the text as received, neither trimmed nor folded.
    if (month < 0)
        return serverName;
    // The list counts from 0 and QLocale's months from 1.
    return QLocale().standaloneMonthName(int(month) + 1, QLocale::LongFormat);
}

// Never fails on an incomplete reply: a missing or mistyped "altiaylik" reads as an empty array
// and leaves `months` empty.
SmsHomeData smsHomeData(const QJsonObject &result)
{
    SmsHomeData data;
    data.kredi = homeText(result.value(QStringLiteral("kredi")));
    data.toplam = homeText(result.value(QStringLiteral("toplam")));
    for (const QJsonValue &entry : result.value(QStringLiteral("altiaylik")).toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject month = entry.toObject();
        // An object without these fields still gives a column, with an empty label and a count of
        // 0.
        data.months.append({month.value(QStringLiteral("month_name")).toString(),
                            month.value(QStringLiteral("total_sms")).toInteger()});
    }
    return data;
}

QWidget *newSvSmsHome()
{
    return new SvSmsHome;
}

// ---- SvSmsHome
// -------------------------------------------------------------------------------------

SvSmsHome::SvSmsHome(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("svSmsHome"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QStringLiteral("sms_sistemi"),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // Called from this constructor's body, where the object is already an SvSmsHome: virtual calls
    // now reach navigationItems and body below, which they would not do while the base is being
    // constructed.
    mountFrame(this);
}

// Makes new buttons on every call, in the order they are listed. Each one is paired with an object
// name and a predicate that hides it when its permission is missing.
QList<QWidget *> SvSmsHome::navigationItems(core::Context context)
{
    // Each click handler copies this weak pointer, so a button may outlive the context without
    // touching a deleted widget.
    const QPointer<QWidget> guard(context);
    QList<QWidget *> items;
    const auto add = [&items](QWidget *button, const QString &name, core::Predicate hide) {
        items.append(navItem(button, name, std::move(hide)));
    };

    add(new widget::SPageNavButtonSecondary(
            {.label = Lang::txt(QStringLiteral("toplu_sms")),
             .icon = widget::materialGlyph(QStringLiteral("add")),
             .onTab = [guard](bool, const QString &) { openNamed(guard, kRouteTopluSms); }}),
        QStringLiteral("toplu_sms"), hiddenWithout(perm::topluSms));
    // Shares its permission with the bulk button above, so granting or removing topluSms affects
    // both entries.
    add(new widget::SPageNavButton(
            Lang::txt(QStringLiteral("excelden_toplu_sms")),
            widget::materialGlyph(QStringLiteral("format_indent_decrease")),
            [guard](bool, const QString &) { openNamed(guard, kRouteExcelSms); }),
        QStringLiteral("excelden_toplu_sms"), hiddenWithout(perm::topluSms));
    add(new widget::SPageNavButton(Lang::txt(QStringLiteral("sms_loglari")),
                                   widget::materialGlyph(QStringLiteral("format_list_bulleted")),
                                   [guard](bool, const QString &) {
                                       openFull(guard, &newSvSmsLog,
                                                QLatin1StringView("sms_loglari"));
                                   }),
        QStringLiteral("sms_loglari"), hiddenWithout(perm::smsLog));
    // The blacklist opens under the credit key, not "karaListeSorgula".
    add(new widget::SPageNavButton(Lang::txt(QStringLiteral("kara_liste_sorgula")),
                                   widget::materialGlyph(QStringLiteral("warning")),
                                   [guard](bool, const QString &) {
                                       // The lambda adapts the factory to the function type
                                       // openFull takes; it captures nothing, so it converts to a
                                       // plain pointer.
                                       openFull(
                                           guard,
                                           []() -> QWidget * { return createKaraListePage(); },
                                           QLatin1StringView("kara_liste"));
                                   }),
        QStringLiteral("kara_liste_sorgula"), hiddenWithout(perm::smsKrediSorgula));
    add(new widget::SPageNavButton(
            Lang::txt(QStringLiteral("ayarlar")), widget::materialGlyph(QStringLiteral("settings")),
            [guard](bool, const QString &) { openNamed(guard, kRouteAyarlar); }),
        QStringLiteral("ayarlar"), hiddenWithout(perm::smsAyarlari));
    return items;
}

QWidget *SvSmsHome::body(core::Context, core::BranchSelectorKey key)
{
    // Checked before the dashboard exists: without the permission no SvSmsHomeContent is made, and
    // with it no request for the figures.
    if (isNotAuthorized(QString(perm::homeContent)))
        return new shell::NoAuthContent;
    return new SvSmsHomeContent(std::move(key));
}

// ---- SvSmsHomeContent
// ------------------------------------------------------------------------------

SvSmsHomeContent::SvSmsHomeContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_api(std::make_shared<SvSmsApi>())
{
    setObjectName(QStringLiteral("svSmsHomeContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // build() comes from the mixin and has to run after the members are set, because
    // branchSelectorKey() and query() read them. It may return null, which leaves the layout
    // empty.
    if (QWidget *content = build())
        layout->addWidget(content);
}

SvSmsHomeContent::~SvSmsHomeContent() = default;

QCoro::Task<core::RestResult> SvSmsHomeContent::query(std::optional<core::ServerRecord>)
{
    // The branch is not sent; the api lives as long as the call, also past this page.
    std::shared_ptr<SvSmsApi> api = m_api;
    QCoro::Task<core::RestResult> request = api->getHome();
    core::RestResult result = co_await std::move(request);
    // A failed result is passed on unchanged; nothing here looks at it.
    co_return result;
}

// Builds a new widget tree from the reply alone and keeps nothing in the object, so every load can
// simply replace the previous body.
QWidget *SvSmsHomeContent::getBody(core::Context, QJsonObject result)
{
    const SmsHomeData data = smsHomeData(result);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("svSmsHomeBody"));
    auto *grid = new widget::ResponsiveGridLayout(body);
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setGutters(12, 12);
    // Spans count in twelfths of a row: 12 puts each banner on its own row on narrow widths, and 6
    // puts the two side by side from the sm width up. The chart below spans the full row at any
    // width.
    grid->addWidget(banner(QStringLiteral("kalan_sms"), data.kredi, QStringLiteral("sms"),
                           kCreditGreen, QStringLiteral("kalanSms")),
                    {.xs = 12, .sm = 6});
    grid->addWidget(banner(QStringLiteral("gonderilen_sms"), data.toplam, QStringLiteral("send"),
                           kSentIndigo, QStringLiteral("gonderilenSms")),
                    {.xs = 12, .sm = 6});
    grid->addWidget(monthsChart(data.months), {.xs = 12});
    return body;
}

} // namespace sms
