/*
 * Lists one member's shop purchases as a column report. The column list is the single source: the
 * report draws from it, and a cell press translates its index into a name through columnNames, so
 * the press handler survives a change of the column order. Text columns use one function for both
 * the drawn cell and the plain value. The query combines the stored member's id with the dates and
 * paging of the report model.
 */
#include "module/market/view/profile/profil_market_hareketleri.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QPointer>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Makes a text column from `text`, which reads the whole row, not just the column's own value;
// this lets a column show a derived value such as the line price. `button` only changes the
// colour, the tap itself is handled in press.
AutoReportColumn pmhColumn(const char *name, const char *title,
                           std::function<QString(const QJsonObject &)> text, TableSize width,
                           std::optional<TableSize> narrow, bool centred, bool bold,
                           bool button = false)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.title = Lang::txt(QString::fromLatin1(title));
    column.width = width;
    column.mobileWidth = narrow;
    if (centred)
        column.align = Qt::AlignCenter;
    if (bold) {
        QFont font;
        font.setWeight(QFont::Bold);
        column.style = font;
    }
    column.viewBuilder = [text, centred, button](const QJsonObject &row, const QJsonValue &) {
        CellView view = report::textOrEmptyCell(text(row), centred);
        if (button)
            view.colour = tmpl::getColors().primary;
        return view;
    };
    // This builder gets a reader instead of the row, so the full row is fetched by its key and
    // handed to the same function as above; cell and value cannot drift apart.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text(row(report::kFullRowKey).toObject());
    };
    return column;
}

} // namespace

ProfilMarketHareketleri::ProfilMarketHareketleri(core::ServerRecord member,
                                                 widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
{
    setObjectName(QStringLiteral("profilMarketHareketleri"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("profil_market_hareketleri"));
    params.showMultiBranch = true;
    params.useStandartDate = false;
    // model() hands out this pointer, so it has to be set before the branch source and the mount
    // below.
    m_model = std::make_shared<report::CoreReportModel>(params);
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        const QStringList names = columnNames();
        // An index beyond this class's seven columns is ignored.
        if (column < names.size())
            press(row, names.at(column));
    });
}

// The value goes through its text, so a number and a numeric string are treated alike. A stored 4
// shows as minus 4. Text that is no number, or a number Money does not accept, leaves the optional
// empty and ends as zero; a real zero is passed on without the sign change.
QString ProfilMarketHareketleri::linePrice(const QJsonValue &price)
{
    bool number = false;
    const double value = report::valueText(price).toDouble(&number);
    const std::optional<core::Money> money =
        number ? core::Money::fromDouble(value) : std::optional<core::Money>();
    const core::Money shown = money ? (money->isZero() ? *money : -*money) : core::Money();
    return core::Manager::toMoney(shown);
}

// Derived from sColumns at each call, so the name at a position is the one of the column at that
// position.
QStringList ProfilMarketHareketleri::columnNames()
{
    QStringList names;
    for (const AutoReportColumn &column : sColumns())
        names.append(column.name);
    return names;
}

QList<AutoReportColumn> ProfilMarketHareketleri::sColumns()
{
    AutoReportColumn avatar = AutoReportColumn::named(QStringLiteral("profileAvatar"));
    avatar.title = Lang::txt(QStringLiteral("resim"));
    avatar.width = TableSize(50);
    avatar.mobileWidth = TableSize(50);
    avatar.viewBuilder = [](const QJsonObject &row, const QJsonValue &) {
        CellView view;
        view.kind = CellKind::Avatar;
        view.centred = true;
        const QStringList words =
            row.value(QStringLiteral("nameSurname")).toString().split(u' ', Qt::SkipEmptyParts);
        // The first letters of at most two words: "aa bb cc" gives "AB", one word gives one
        // letter, an empty name none. Repeated spaces add no empty words.
        for (const QString &word : words.mid(0, 2))
            view.initials += word.left(1).toUpper();
        return view;
    };
    // The picture has no text, so its value is empty while the column keeps its place.
    avatar.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    // The returned function keeps the bare pointer, so `key` must outlive the columns; the string
    // literals below do.
    const auto field = [](const char *key) {
        return [key](const QJsonObject &row) {
            return report::valueText(row.value(QLatin1String(key)));
        };
    };
    // The order here is the order of the indexes a press reports. "nameSurname" must keep its
    // name, since press compares against it. The unit price is shown as it came, only the line
    // price has its sign changed.
    return {
        avatar,
        pmhColumn("nameSurname", "nameSurname", field("nameSurname"), TableSize(0, 200),
                  TableSize(200), false, false, true),
        pmhColumn("itemName", "urun_adi", field("itemName"), TableSize(120), std::nullopt, true,
                  true),
        pmhColumn("amount", "adet", field("amount"), TableSize(120), std::nullopt, true, true),
        pmhColumn("productFixedPrice", "birim_fiyati", field("productFixedPrice"), TableSize(120),
                  std::nullopt, true, true),
        pmhColumn(
            "price", "urun_fiyati",
            [](const QJsonObject &row) { return linePrice(row.value(QStringLiteral("price"))); },
            TableSize(120), std::nullopt, true, true),
        pmhColumn(
            "createdAt", "islem_tarihi",
            [](const QJsonObject &row) {
                return report::dateTimeOrEmpty(row.value(QStringLiteral("createdAt")));
            },
            TableSize(0, 200), TableSize(200), false, false),
    };
}

QStringList ProfilMarketHareketleri::sAuthorities()
{
    return {QStringLiteral("market-full"),
            QStringLiteral("market-profilMarketHareketleriGoruntule")};
}

QCoro::Task<core::RestResult> ProfilMarketHareketleri::sOnQuery(report::ReportModelPtr model)
{
    // Converted to local time before the day is cut out: at UTC+3, 22:30 UTC on the 1st becomes
    // the 2nd. A bound that is not set is sent as an empty string.
    const auto day = [](const std::optional<QDateTime> &moment) {
        return moment ? moment->toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    return m_api.profilMarketHareketleri(m_member.objectId(), day(model->startDate),
                                         day(model->endDate), model->skip, model->limit);
}

void ProfilMarketHareketleri::press(const QJsonObject &row, const QString &column)
{
    if (column != QLatin1String("nameSurname"))
        return;
    // A missing "objectId" and one that is not a string both read as empty here and end the tap.
    const QString id = row.value(QStringLiteral("objectId")).toString();
    if (id.isEmpty())
        return;
    // The id and title are copied into the coroutine as parameters, so nothing refers to `row`
    // after press returns.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, id, row.value(QStringLiteral("nameSurname")).toString()),
        "shop movements profile");
}

} // namespace market
