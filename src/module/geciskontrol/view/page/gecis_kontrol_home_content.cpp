/*
 * Turns one server answer for the entry dashboard into cards: two gender charts, the latest passes
 * and the members who have been inside for long. The constructor checks the right to the page and
 * either shows the refusal or starts `build()`; `query` fetches the answer and `getBody` lays out
 * the cards from it. JSON is first read into small records or chart points, and the cell and row
 * builders work from those. Click handlers hold a guarded pointer to their widget, since a page
 * may be gone by the time a name is pressed.
 */
#include "module/geciskontrol/view/page/gecis_kontrol_home_content.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/session/account_model.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/model/dashboard_rules.h"
#include "module/geciskontrol/model/turnike_record.h"
#include "module/geciskontrol/view/widget/gender_charts.h"
#include "page/manager.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/ring_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace geciskontrol {

namespace {

using core::Lang;

// Pixels between the cards, above the grid and between the long-stay rows.
constexpr int kGdGap = 10;
// Shared by both charts, so the two half-width cards stand equally high beside each other.
constexpr int kGdChartHeight = 200;
constexpr int kGdRowAvatar = 32;
constexpr int kGdStayAvatar = 40;

// True when the user lacks the right `key` of this module. The sense is inverted: code that shows
// a card tests `!gdNotAuthorized(...)`.
bool gdNotAuthorized(QLatin1StringView key)
{
    return core::AccountService::yetkiHatasi(QString(kModuleName), QString(key));
}

// Both gender colours come from the avatar's accents instead of fixed values, so the ring's slices
// match the accents of the member pictures.
QColor gdPink()
{
    return widget::SAvatar::accentColor(true);
}

QColor gdBlue()
{
    return widget::SAvatar::accentColor(false);
}

// The object under `key`. A missing key or a value of another type gives an empty object, so
// callers need no check of their own.
QJsonObject gdMap(const QJsonObject &result, const char *key)
{
    return result.value(QLatin1String(key)).toObject();
}

// Opens a member's profile page and waits for it. The arguments are taken by value because they
// must live in the coroutine's frame, beyond the click that started it. A widget that is gone or
// an empty id ends it quietly; without a `title` the choice is left to `openProfilePage`.
QCoro::Task<> gdOpenProfile(QPointer<QWidget> context, QString objectId,
                            std::optional<QString> title)
{
    if (!context || objectId.isEmpty())
        co_return;
    QCoro::Task<QVariant> opened =
        core::Manager::openProfilePage(context.data(), objectId, std::move(title));
    // Nothing after this wait touches `context`, so that widget may be destroyed while the profile
    // is open.
    co_await std::move(opened);
}

// A flat text button in the theme's text colour, as wide as its text: a member's name that
// opens the profile. The caller places it at the start of its line.
QPushButton *gdNameButton(const QString &name, int pixelSize, int weight)
{
    auto *button = new QPushButton(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(widget::style::font(pixelSize, weight));
    button->setStyleSheet(QStringLiteral("QPushButton{padding:0;border:none;color:%1;}")
                              .arg(widget::style::scheme().onSurface.name()));
    // With Maximum the size hint is the upper limit: the button does not stretch over the free
    // space, and a press beside the name does not open the profile.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

// One line of a cell, elided at its end when it does not fit.
widget::ShrinkLabel *gdElidedLine(const QString &text, int pixelSize, int weight,
                                  const QColor &color)
{
    auto *label = new widget::ShrinkLabel(text);
    // An equal minimum and maximum keep the label from shrinking its font, so a long text is
    // elided instead.
    label->setFontSizeRange(pixelSize, pixelSize);
    label->setWeight(weight);
    label->setMaxLines(1);
    label->setColor(color);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

// One line of text in a fixed font and colour; `struck` draws a line through it. `parent` may be
// null when the label goes into a layout, which then gives it its parent.
QLabel *gdLine(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent,
               bool struck = false)
{
    auto *label = new QLabel(text, parent);
    QFont font = widget::style::font(pixelSize, weight);
    font.setStrikeOut(struck);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(widget::cssColor(color)));
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

// ---- charts ----------------------------------------------------------------------------------

void gdPaintRings(widget::RingChart *chart, const QList<ChartData> &points)
{
    // `points` must hold at least three entries, since `at` does not accept an index past the end:
    // the first two are the genders, the third is the total. With 12, 30 and 42 the inner ring is
    // split 12 to 30 and the outer ring is one full slice of 42.
    widget::RingChartRing inner;
    inner.innerRatio = 0.5;
    inner.outerRatio = 0.8;
    inner.slices = {{points.at(0).label, double(points.at(0).value), gdPink()},
                    {points.at(1).label, double(points.at(1).value), gdBlue()}};
    widget::RingChartRing outer;
    // Starts where the inner ring ends, at 0.8, so the two rings touch without a gap.
    outer.innerRatio = 0.8;
    outer.outerRatio = 1.0;
    outer.slices = {
        {points.at(2).label, double(points.at(2).value), widget::style::scheme().primary}};
    chart->setRings({inner, outer});
}

QWidget *gdInsideChart(const QList<ChartData> &points)
{
    auto *chart = new widget::RingChart;
    chart->setObjectName(QStringLiteral("gecisTesisteChart"));
    chart->setFixedHeight(kGdChartHeight);
    gdPaintRings(chart, points);
    // The slices store finished colour values, so a theme change needs the rings built again. The
    // function keeps its own copy of `points`, as the caller's list may be gone by then.
    widget::style::followTheme(chart, [chart, points] { gdPaintRings(chart, points); });
    return chart;
}

// ---- latest passes ---------------------------------------------------------------------------

// One row of the latest passes, read once.
struct GdPassRow
{
    // The pass as `TurnikeGecis::read` understands it; the fields below add what the row needs
    // beyond it.
    TurnikeGecis pass;
    //! The server sent no direction: the row shows "X".
    bool noDirection = false;
    //! The member whose profile the name opens ("personId" as text).
    QString personId;
    //! The moment shown: the pass's own, else the moment of reading.
    QDateTime at;
};

// Reads one entry of "lastPass". `now` comes from the caller, so rows without a time of their own
// show the same moment.
GdPassRow gdReadPass(const QJsonObject &item, const QDateTime &now)
{
    GdPassRow row;
    const core::ServerRecord record = passRecord(item);
    row.pass = TurnikeGecis::read(record);
    // Looked up in the raw entry, because `isEntry()` answers just yes or no and would show a
    // missing direction as an entry or an exit.
    const QJsonValue direction = item.value(QLatin1String("direction"));
    row.noDirection = direction.isUndefined() || direction.isNull();
    // Read as text whatever JSON type the id has. When it is empty the pass's own person id steps
    // in; if that is empty too, pressing the name does nothing, as `gdOpenProfile` returns at
    // once.
    row.personId = core::jsonValueText(item.value(QLatin1String("personId")));
    if (row.personId.isEmpty())
        row.personId = row.pass.personId;
    row.at = row.pass.createdAt.isValid() ? row.pass.createdAt : now;
    return row;
}

// The check for a missing direction must come first: `isEntry()` has a value for such a row too,
// but it would mean nothing.
QString gdDirectionText(const GdPassRow &row)
{
    if (row.noDirection)
        return QStringLiteral("X");
    return Lang::txt(row.pass.isEntry() ? QStringLiteral("in") : QStringLiteral("out"));
}

// Green needs three things: the attempt was accepted, a direction was sent and it is an entry. A
// refused entry therefore reads "in" but is red, like an exit or an "X".
QColor gdDirectionColor(const GdPassRow &row)
{
    if (!row.pass.onError && !row.noDirection && row.pass.isEntry())
        return tmpl::Template::colorGreen();
    return tmpl::Template::colorRed();
}

// Puts two widgets under each other in a new box that takes them over. `bottom` may be null, which
// leaves a single line. An empty `alignment` lets the parts fill the width, which elided and
// wrapped labels need; a set one keeps them at their own size.
QWidget *gdStack(QWidget *top, QWidget *bottom, Qt::Alignment alignment)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(5, 6, 5, 6);
    column->setSpacing(2);
    column->addWidget(top, 0, alignment);
    if (bottom)
        column->addWidget(bottom, 0, alignment);
    return box;
}

// The cells of one row, in the order of the headers in `gdLatestPassesTable`. A cell has a plain
// text and a function that builds its widget. These functions capture copies, not `row` or
// `colors`, so they can run after this call has returned.
QList<widget::TableCell> gdPassCells(QWidget *context, const GdPassRow &row)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    QList<widget::TableCell> cells;

    // Time over the date.
    const QString time = row.at.toString(QStringLiteral("HH:mm"));
    const QString day = row.at.toString(QStringLiteral("dd-MM-yyyy"));
    widget::TableCell timeCell{time + u' ' + day, {}, start, {}};
    timeCell.widget = [time, day, faded = colors.onSurfaceVariant, text = colors.onSurface] {
        QWidget *box = gdStack(gdLine(time, 14, 500, text, nullptr),
                               gdLine(day, 11, 400, faded, nullptr), widget::lineStart());
        box->setObjectName(QStringLiteral("gecisZaman"));
        return box;
    };
    cells.append(timeCell);

    // Direction: green for an entry, red otherwise; a refused attempt struck through.
    const QString direction = gdDirectionText(row);
    const QColor directionColor = gdDirectionColor(row);
    const bool struck = row.pass.onError;
    widget::TableCell directionCell{
        direction, widget::TextStyle{14, 600, directionColor}, start, {}};
    directionCell.widget = [direction, directionColor, struck] {
        QLabel *label = gdLine(direction, 14, 600, directionColor, nullptr, struck);
        label->setObjectName(QStringLiteral("gecisYon"));
        label->setContentsMargins(5, 0, 5, 0);
        return label;
    };
    cells.append(directionCell);

    // Member: the picture and the name, which opens the profile.
    const QString name = row.pass.personName;
    const QString avatar = row.pass.avatar;
    const QString personId = row.personId;
    // Guarded, because the table may be gone between building the cell and the press;
    // `gdOpenProfile` then finds null and stops.
    const QPointer<QWidget> where(context);
    widget::TableCell memberCell{name, {}, start, {}};
    memberCell.widget = [name, avatar, personId, where] {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("gecisMusteri"));
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(5, 4, 5, 4);
        line->setSpacing(6);
        line->addWidget(new widget::SAvatar(avatar, name, false, kGdRowAvatar, kGdRowAvatar, box));
        QPushButton *button = gdNameButton(name, 13, 500);
        button->setObjectName(QStringLiteral("gecisMusteriAd"));
        // The button is also the receiver, so the connection ends with it. No title is passed
        // here, unlike in the long-stay rows.
        QObject::connect(button, &QPushButton::clicked, button, [where, personId] {
            core::fireAndForget(gdOpenProfile(where, personId, std::nullopt),
                                "member profile from the entry dashboard");
        });
        line->addWidget(button, 0, widget::lineStart());
        // Takes up the rest of the cell, so the name stays next to the picture.
        line->addStretch(1);
        return box;
    };
    cells.append(memberCell);

    // Operation: the package used; for a refused attempt the reason under it.
    const QString package = row.pass.packageName;
    // Left empty for an accepted pass, even if the record carries a message.
    const QString reason = row.pass.onError ? row.pass.errorMessage : QString();
    const bool refused = row.pass.onError;
    // The plain text follows what the widget shows: an accepted pass gives just the package, a
    // refused one the package, a line break and the reason.
    widget::TableCell operationCell{refused ? package + u'\n' + reason : package, {}, start, {}};
    operationCell.widget = [package, reason, refused, text = colors.onSurface] {
        QLabel *packageLabel = gdLine(package, 12, 700, text, nullptr);
        packageLabel->setObjectName(QStringLiteral("gecisPaket"));
        // A reason without a package starts on the first line.
        packageLabel->setVisible(!package.isEmpty());
        // Stays null for an accepted pass, and `gdStack` then adds no second line.
        QLabel *reasonLabel = nullptr;
        if (refused) {
            reasonLabel = gdLine(reason, 12, 400, tmpl::Template::colorRed(), nullptr);
            reasonLabel->setObjectName(QStringLiteral("gecisHata"));
            // The height limit below counts on wrapping. With a line spacing of 15 it is 2 * 15 +
            // 2 = 32 pixels, and text beyond that is cut off.
            reasonLabel->setWordWrap(true);
            // At most two lines.
            reasonLabel->setMaximumHeight(2 * reasonLabel->fontMetrics().lineSpacing() + 2);
            // `gdLine` centres vertically, which would cut a long reason at both ends. Aligned to
            // the top, its beginning stays readable.
            reasonLabel->setAlignment(widget::lineStart() | Qt::AlignTop);
        }
        QWidget *box = gdStack(packageLabel, reasonLabel, {});
        box->setObjectName(QStringLiteral("gecisIslem"));
        return box;
    };
    cells.append(operationCell);

    // Branch over the turnstile.
    const QString branch = row.pass.branchName;
    const QString turnstile = row.pass.turnstileName;
    widget::TableCell branchCell{branch + u'\n' + turnstile, {}, start, {}};
    branchCell.widget = [branch, turnstile, text = colors.onSurface,
                         faded = colors.onSurfaceVariant] {
        QWidget *box = gdStack(gdElidedLine(branch, 12, 500, text),
                               gdElidedLine(turnstile, 11, 400, faded), {});
        box->setObjectName(QStringLiteral("gecisSube"));
        return box;
    };
    cells.append(branchCell);
    return cells;
}

// The table of the latest passes, in the order the server sent them. The entries are read once
// here; the table gets indexes and asks for the cells of a row through the function at the end.
QWidget *gdLatestPassesTable(const QJsonArray &lastPass)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Shared with the row function below, which keeps the list alive for as long as the table
    // holds that function.
    auto rows = std::make_shared<QList<GdPassRow>>();
    QList<QVariant> items;
    for (const QJsonValue value : lastPass) {
        if (!value.isObject())
            continue;
        // The index is taken from `rows`, not from the position in the array, so skipped entries
        // leave no hole: an object, a null and an object give 0 and 1.
        items.append(int(rows->size()));
        rows->append(gdReadPass(value.toObject(), now));
    }
    const auto header = [](const char *key) {
        return widget::TableCell{Lang::txt(QString::fromLatin1(key)),
                                 widget::TextStyle{13, 700, QColor()},
                                 Qt::AlignLeading | Qt::AlignVCenter,
                                 {}};
    };
    // Headers, both size lists and the cells of `gdPassCells` are matched by position. A new or
    // moved column must be changed in all four places.
    const QList<widget::TableCell> headers{header("zaman"), header("yon"), header("musteri"),
                                           header("islem"), header("sube")};
    const QList<widget::TableSize> wide{widget::TableSize(100), widget::TableSize(70),
                                        widget::TableSize(250), widget::TableSize(0, 200),
                                        widget::TableSize(100)};
    const QList<widget::TableSize> narrow{widget::TableSize(100), widget::TableSize(70),
                                          widget::TableSize(200), widget::TableSize(250),
                                          widget::TableSize(100)};
    auto *table = new widget::ResponsiveTable(
        wide, headers, items, narrow,
        [rows](QWidget *context, const QVariant &item, int) -> QList<widget::TableCell> {
            // An index outside the list yields a row without cells instead of reading past the
            // end.
            const int index = item.toInt();
            if (index < 0 || index >= rows->size())
                return {};
            return gdPassCells(context, rows->at(index));
        });
    table->setObjectName(QStringLiteral("gecisSonGecislerTable"));
    return table;
}

// ---- long stays ------------------------------------------------------------------------------

QList<core::ServerRecord> gdLongStayRecords(const QJsonArray &list)
{
    // The number of records matters beyond this list: `getBody` drops the card and widens the
    // passes when there are none. Entries that are not objects are left out and so do not count.
    QList<core::ServerRecord> records;
    for (const QJsonValue value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        try {
            records.append(core::ApiRequest::toParseObject(entry));
        } catch (const std::exception &) {
            // An entry without its class is still a member.
            records.append(core::ServerRecord(QString(kUserClassName), entry));
        }
    }
    return records;
}

// How long the member has been inside, as text. When "lastPass" is missing, is not a string or
// cannot be read as a date, the text is empty and the row still shows the member.
QString gdLongStayElapsed(const core::ServerRecord &record, const QDateTime &now)
{
    const QJsonValue lastPass = record.get(QStringLiteral("lastPass"));
    if (!lastPass.isString())
        return QString();
    std::optional<QDateTime> since;
    try {
        // Can fail in three ways, handled alike: by throwing, by giving no value or by giving an
        // invalid date.
        since = tmpl::Template::date(lastPass.toString());
    } catch (const std::exception &) {
        return QString();
    }
    if (!since || !since->isValid())
        return QString();
    return dashboard::longStayText(*since, now);
}

// One member of the long stays: the picture, the name that opens the profile and the time inside
// in red. `now` is the moment the stay is measured against.
QWidget *gdLongStayRow(QWidget *context, const core::ServerRecord &record, const QDateTime &now)
{
    const QString objectId = record.objectId();
    const QString name = record.get(QStringLiteral("nameSurname")).toString();
    const QString avatarUrl = record.get(QStringLiteral("avatarUrl")).toString();
    const bool isWoman = record.get(QStringLiteral("isWoman")).toBool(false);

    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("gecisUzunKalan"));
    // The rows share one object name; the id tells them apart.
    row->setProperty("objectId", objectId);
    // The avatar keeps its own size beside the text: the card is a quarter of the row, too
    // narrow to give the avatar a column share of its own.
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(
        new widget::SAvatar(avatarUrl, name, isWoman, kGdStayAvatar, kGdStayAvatar, row), 0,
        Qt::AlignTop);

    auto *textBox = new QWidget(row);
    auto *lines = new QVBoxLayout(textBox);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    QPushButton *button = gdNameButton(name, 13, 600);
    button->setObjectName(QStringLiteral("gecisUzunKalanAd"));
    button->setParent(textBox);
    // Falls back to the row itself when no context is given, so the press still has a widget to
    // open the page from.
    const QPointer<QWidget> where(context ? context : row);
    // The pointer is tested here as well as in `gdOpenProfile`, because the width check needs a
    // living widget before that call. The width is looked up at the press, so a window resized
    // since the row was built gets the right title.
    QObject::connect(button, &QPushButton::clicked, button, [where, objectId, name] {
        if (!where)
            return;
        // The narrow shell shows the page full-width under a generic title.
        const QString title = core::Manager::isNarrowWindow(where.data())
                                  ? Lang::txt(QStringLiteral("profil_sayfasi"))
                                  : name;
        core::fireAndForget(gdOpenProfile(where, objectId, title),
                            "member profile from the long stays");
    });
    lines->addWidget(button, 0, widget::lineStart());
    QLabel *elapsed =
        gdLine(gdLongStayElapsed(record, now), 12, 500, tmpl::Template::colorRed(), textBox);
    elapsed->setObjectName(QStringLiteral("gecisUzunKalanSure"));
    lines->addWidget(elapsed);
    // The stretch gives the text the width the avatar leaves free.
    line->addWidget(textBox, 1);
    return row;
}

QWidget *gdLongStays(QWidget *context, const QList<core::ServerRecord> &records)
{
    // Read once, so the stays in the list are measured against the same moment. The texts do not
    // advance by themselves; they change when the body is built again.
    const QDateTime now = QDateTime::currentDateTime();
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGdGap);
    for (const core::ServerRecord &record : records)
        column->addWidget(gdLongStayRow(context, record, now));
    return list;
}

} // namespace

// Chart points of today's passes, from the counts under "bugun" with "total" as the key of the
// sum. An answer without "bugun" is treated as an empty map.
QList<ChartData> todayPassPoints(const QJsonObject &result)
{
    return genderCountPoints(gdMap(result, "bugun"), QStringLiteral("total"));
}

// Works like `todayPassPoints`, but the sum has another key here: "total_inside" within
// "tesisYogunluk". The result feeds `gdPaintRings`, which relies on its three points and their
// order.
QList<ChartData> insideNowPoints(const QJsonObject &result)
{
    return genderCountPoints(gdMap(result, "tesisYogunluk"), QStringLiteral("total_inside"));
}

GecisKontrolHomeContent::GecisKontrolHomeContent(QWidget *parent)
    : GecisKontrolHomeContent(core::BranchSelectorKey(), parent)
{}

GecisKontrolHomeContent::GecisKontrolHomeContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_provider(std::make_shared<GecisKontrolProvider>())
{
    setObjectName(QStringLiteral("gecisKontrolHomeContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The home page checks "homeContent" before it builds the dashboard; one built anyway for a
    // user without it shows the refusal and never asks the server.
    QWidget *content = nullptr;
    if (gdNotAuthorized(perm::homeContent)) {
        // The factory may be unset. `content` then stays null and the widget remains empty.
        if (const auto &noAuth = core::AppContext::instance().pageFactories.noAuthContent)
            content = noAuth();
    } else {
        // Runs after the member initialisers, so `m_provider` is already there for `query`.
        content = build();
    }
    if (content)
        layout->addWidget(content);
}

GecisKontrolHomeContent::~GecisKontrolHomeContent() = default;

QCoro::Task<core::RestResult>
GecisKontrolHomeContent::query(std::optional<core::ServerRecord> branch)
{
    // The provider travels in the frame: the content may go while the answer is on its way.
    std::shared_ptr<GecisKontrolProvider> provider = m_provider;
    auto request = provider->getHomePage(std::move(branch));
    // No member is used from here on, and the answer is handed back unchanged, a failed one
    // included.
    core::RestResult result = co_await std::move(request);
    co_return result;
}

// Builds a new body from one answer and returns it without a parent, so the caller has to take it
// over. A card whose right is missing is not built at all, and the grid closes up over it.
QWidget *GecisKontrolHomeContent::getBody(core::Context context, QJsonObject result)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("gecisKontrolHomeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, kGdGap, 0, 0);
    column->setSpacing(0);
    auto *gridHost = new QWidget(body);
    auto *grid = new widget::ResponsiveGridLayout(gridHost);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(kGdGap, kGdGap);

    // Of twelve columns: a full row on the narrowest windows, half a row from sm up. If one of the
    // two charts is left out, the other keeps its half.
    const widget::GridSpan half{.xs = 12, .sm = 6};
    if (!gdNotAuthorized(perm::guneGoreGecisler))
        grid->addWidget(chartCard(QStringLiteral("gecisBugunCard"),
                                  QStringLiteral("bugun_gecisler"),
                                  genderBarChart(QStringLiteral("gecisBugunChart"),
                                                 todayPassPoints(result), kGdChartHeight)),
                        half);
    if (!gdNotAuthorized(perm::saateGoreGecisler))
        grid->addWidget(chartCard(QStringLiteral("gecisTesisteCard"),
                                  QStringLiteral("suan_tesiste"),
                                  gdInsideChart(insideNowPoints(result))),
                        half);

    // Read before the passes card is placed, because that card's width depends on whether there
    // are long stays.
    const QList<core::ServerRecord> longStays =
        gdLongStayRecords(result.value(QLatin1String("uzunIceridekinler")).toArray());
    if (!gdNotAuthorized(perm::turnikeGecisleri)) {
        // Without long stays the passes fill the row at any width. With them they take 9 of 12
        // columns from md up and leave 3 for the card beside them; below md both cards take a full
        // row.
        const widget::GridSpan span =
            longStays.isEmpty() ? widget::GridSpan{.xs = 12} : widget::GridSpan{.xs = 12, .md = 9};
        grid->addWidget(
            chartCard(QStringLiteral("gecisSonGecislerCard"), QStringLiteral("son_15_gecis"),
                      gdLatestPassesTable(result.value(QLatin1String("lastPass")).toArray())),
            span);
    }
    // This card depends on the list alone: no entries means no card, rather than an empty one.
    if (!longStays.isEmpty())
        grid->addWidget(chartCard(QStringLiteral("gecisUzunKalanlarCard"),
                                  QStringLiteral("uzun_suredir_tesiste"),
                                  gdLongStays(context, longStays)),
                        widget::GridSpan{.xs = 12, .md = 3});
    column->addWidget(gridHost);
    // Takes the spare height, so the cards stay at the top instead of being spread over a tall
    // page.
    column->addStretch(1);
    return body;
}

void GecisKontrolHomeContent::reload()
{
    refresh();
}

// The content with a default branch key and no parent; the caller must place it in a layout or
// otherwise own it.
QWidget *createGecisKontrolHomeContent()
{
    return new GecisKontrolHomeContent();
}

} // namespace geciskontrol
