/*
 * Shows one member's wallet statement in a report table: the direction of each movement, who
 * created it, when, its title and its signed amount. The constructor prepares the model and mounts
 * the table, sOnQuery fetches the rows window by window, sColumns supplies texts and views, and
 * cellOf paints direction, date and amount. The sign of an amount is settled in statementAmount
 * alone, which the amount column's builders and cellOf share.
 */
#include "module/finans/view/profile/user_sanal_cuzdan_extre.h"

#include "core/i18n/lang.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/view/report/sanal_cuzdan_raporlari.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QVBoxLayout>

namespace finans {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Anything but "in" counts as money out, so a row without a direction gets the red icon.
bool cuzdanExtreIn(const QJsonObject &row)
{
    return row.value(QStringLiteral("direction")).toString() == QLatin1String("in");
}

// A createdUser that isn't an object, such as null or a bare id, gives an empty name, which
// viewBuilder turns into an Empty cell.
QString cuzdanExtreUser(const QJsonValue &value)
{
    return value.isObject() ? value.toObject().value(QStringLiteral("nameSurname")).toString()
                            : QString();
}

} // namespace

namespace wallet_report {

// Applies the direction to the amount: 50 with "out" becomes -50, with "in" it stays 50. Only an
// exact "out" negates, and the sign is flipped, not forced, so -50 with "out" becomes 50.
QString statementAmount(const QJsonObject &row)
{
    const QJsonValue value = row.value(QStringLiteral("amount"));
    const bool out = row.value(QStringLiteral("direction")).toString() == QLatin1String("out");
    const std::optional<core::Money> amount = readServerAmount(value);
    // An amount that can't be read as Money goes to toMoney as it came, with no sign change.
    if (!amount)
        return tmpl::Template::toMoney(value);
    return tmpl::Template::toMoney(out ? -*amount : *amount);
}

} // namespace wallet_report

// The path is handed on to m_api, so the widget itself isn't tied to one;
// createUserSanalCuzdanExtre passes path::sanalCuzdan.
UserSanalCuzdanExtre::UserSanalCuzdanExtre(const core::ServerRecord &member, QString modulePath,
                                           QWidget *parent)
    : QWidget(parent)
    , m_userId(member.objectId())
    , m_api(std::move(modulePath))
{
    setObjectName(QStringLiteral("userSanalCuzdanExtre"));
    m_model = std::make_shared<report::CoreReportModel>(memberStatementParams());

    installWalletColumnCells(
        mount(this), this,
        [this](const QJsonObject &row, const QString &column) { return cellOf(row, column); });
}

QStringList UserSanalCuzdanExtre::sAuthorities()
{
    // The key the wallet tab is shown by: its holders see the rows.
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-st_cuzdan_page")};
}

QList<AutoReportColumn> UserSanalCuzdanExtre::sColumns()
{
    // Translated once, on the interface thread: the export reads the cells on a worker thread.
    const QString in = core::Lang::txt(QStringLiteral("r_in"));
    const QString out = core::Lang::txt(QStringLiteral("r_out"));
    AutoReportColumn direction = AutoReportColumn::named(QStringLiteral("direction"));
    direction.align = Qt::AlignCenter;
    // Gives a translated word where cellOf paints an arrow. Both words are captured by value, as
    // the lambda runs after this method's locals are gone.
    direction.valueBuilder = [in, out](const report::RowReader &read, const QJsonValue &) {
        return read(QStringLiteral("direction")).toString() == QLatin1String("in") ? in : out;
    };

    AutoReportColumn user = AutoReportColumn::named(QStringLiteral("createdUser"));
    user.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return cuzdanExtreUser(value);
    };
    user.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        view.text = cuzdanExtreUser(value);
        view.kind = view.text.isEmpty() ? CellKind::Empty : CellKind::Text;
        return view;
    };

    AutoReportColumn when = AutoReportColumn::named(QStringLiteral("efektifTarih"));
    // Wide enough for "dd-MM-yyyy HH:mm" whole; the default width cuts the minutes.
    when.width = TableSize(140);
    when.mobileWidth = TableSize(140);
    // Shared by both builders so that the value and the view carry the same text.
    const auto whenText = [](const QJsonValue &value) {
        return report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy HH:mm"));
    };
    when.valueBuilder = [whenText](const report::RowReader &, const QJsonValue &value) {
        return whenText(value);
    };
    when.viewBuilder = [whenText](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        view.text = whenText(value);
        view.kind = view.text.isEmpty() ? CellKind::Empty : CellKind::Date;
        return view;
    };

    AutoReportColumn title = AutoReportColumn::named(QStringLiteral("title"));
    title.width = TableSize(0, 200);
    // On a narrow window too the title takes the room the other columns leave.
    title.mobileWidth = TableSize(0, 200);

    AutoReportColumn amount = AutoReportColumn::named(QStringLiteral("amount"));
    // statementAmount needs the direction as well as the amount, so the two are put back into a
    // small row object; viewBuilder already has the whole row and passes it on.
    amount.valueBuilder = [](const report::RowReader &read, const QJsonValue &value) {
        return wallet_report::statementAmount(
            QJsonObject{{QStringLiteral("direction"), read(QStringLiteral("direction"))},
                        {QStringLiteral("amount"), value}});
    };
    amount.viewBuilder = [](const QJsonObject &row, const QJsonValue &) {
        CellView view;
        view.kind = CellKind::Number;
        view.text = wallet_report::statementAmount(row);
        return view;
    };
    return {direction, user, when, title, amount};
}

QCoro::Task<core::RestResult> UserSanalCuzdanExtre::sOnQuery(report::ReportModelPtr model)
{
    // Window and count are set before the wait, so they describe a request that is still running
    // or has failed too.
    m_lastWindow = PageWindow{int(model->limit), int(model->skip)};
    ++m_queries;
    co_return co_await m_api.profilCuzdanExtre(m_userId, m_lastWindow);
}

// The createdUser and title columns have no branch here and return the default WalletCell.
WalletCell UserSanalCuzdanExtre::cellOf(const QJsonObject &row, const QString &name) const
{
    WalletCell cell;
    if (name == QLatin1String("direction")) {
        // Money in points back to the member, money out away; mirrored with the layout.
        const bool in = cuzdanExtreIn(row);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        cell.kind = WalletCellKind::Icon;
        // In a left-to-right layout "in" gives arrow_back and "out" arrow_forward. In a
        // right-to-left one the two swap, since in != rtl is then false for "in" and true for
        // "out".
        cell.icon = (in != rtl) ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward");
        cell.colour = in ? tmpl::Template::colorGreen() : tmpl::Template::colorRed();
        cell.text = in ? QStringLiteral("in") : QStringLiteral("out");
    } else if (name == QLatin1String("efektifTarih")) {
        cell.kind = WalletCellKind::Text;
        cell.text = report::dateOrEmpty(row.value(name), QStringLiteral("dd-MM-yyyy HH:mm"));
        cell.colour = QColor(Qt::gray);
        cell.small = true;
        cell.leftToRight = true;
    } else if (name == QLatin1String("amount")) {
        // "-50,00" keeps its sign in front in a right-to-left table too.
        cell.kind = WalletCellKind::Text;
        cell.text = wallet_report::statementAmount(row);
        cell.align = Qt::AlignTrailing;
        cell.leftToRight = true;
    }
    return cell;
}

QWidget *createUserSanalCuzdanExtre(const core::ServerRecord &member, QWidget *parent)
{
    return new UserSanalCuzdanExtre(member, path::sanalCuzdan, parent);
}

} // namespace finans
