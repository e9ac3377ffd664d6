/*
 * Lists one member's account movements by feeding a mounted report table: sOnQuery fetches the
 * rows window by window, sColumns gives the columns their texts, and cellOf decides how the
 * special cells are painted. The column builders and cellOf draw on the same small helpers, so
 * both say the same about a row. A press on a view button runs openRow, which picks an opener by
 * the row's type, waits until it closes and refreshes the listing if it reports a change.
 * hasViewButton and openRow test the same conditions and must be changed together.
 */
#include "module/finans/view/profile/user_hesap_full_dokum.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "module/finans/view/page/taksit_detail_page.h"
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

const QString kDokumDatePattern = QStringLiteral("dd-MM-yyyy HH:mm");
const QString kDokumPaymentInfo = QStringLiteral("showPaymentInfo");

QString dokumType(const QJsonObject &row)
{
    return row.value(QStringLiteral("type")).toString();
}

// Only a JSON true counts. A missing key, null, the number 1 or the string "true" all give false,
// because QJsonValue::toBool falls back to its default for other types.
bool dokumFlag(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toBool(false);
}

// The translated texts are taken once, on the interface thread: the export reads the cells on a
// worker thread.
struct DokumLabels
{
    QString iptal = core::Lang::txt(QStringLiteral("iptal"));
    QString aktif = core::Lang::txt(QStringLiteral("aktif"));
    QString taksit = core::Lang::txt(QStringLiteral("taksit"));
    QString alim = core::Lang::txt(QStringLiteral("alim"));
    QString satis = core::Lang::txt(QStringLiteral("satis"));
    QString tahsilat = core::Lang::txt(QStringLiteral("tahsilat"));
    QString odeme = core::Lang::txt(QStringLiteral("odeme"));
    QString goruntule = core::Lang::txt(QStringLiteral("goruntule"));
};

// PLAN ignores the direction; for the other two types anything but "in" counts as outgoing, a
// missing direction included. So ORDER with "in" gives the alim text, ORDER with "out" the satis
// text, and an unknown type an empty string.
QString dokumTypeLabel(const DokumLabels &labels, const QJsonObject &row)
{
    const QString type = dokumType(row);
    const bool in = row.value(QStringLiteral("direction")).toString() == QLatin1String("in");
    if (type == QLatin1String("PLAN"))
        return labels.taksit;
    if (type == QLatin1String("ORDER"))
        return in ? labels.alim : labels.satis;
    if (type == QLatin1String("PAYMENT"))
        return in ? labels.tahsilat : labels.odeme;
    return {};
}

bool dokumCancelled(const QJsonObject &row)
{
    return dokumFlag(row, "remove") || dokumFlag(row, "cancel");
}

QString dokumMoney(const QJsonValue &value)
{
    return tmpl::Template::toMoney(value);
}

// "odenen" and "kalan" mean nothing for a payment.
QString dokumPart(const QJsonObject &row, const QJsonValue &value)
{
    if (dokumType(row) == QLatin1String("PAYMENT"))
        return QStringLiteral(" - ");
    return dokumMoney(value);
}

// Rebuilds just enough of a row for the text functions when only a RowReader is at hand. A text
// function that starts reading another row field needs that key added here, or valueBuilder's text
// will differ from viewBuilder's.
QJsonObject dokumRowOf(const report::RowReader &read)
{
    QJsonObject row;
    for (const char *key : {"type", "direction", "cancel", "remove"})
        row.insert(QLatin1String(key), read(QLatin1String(key)));
    return row;
}

// Derives both builders from one text function, so that the value and the painted view can't drift
// apart. The function is captured by value because the builders outlive this call and may run on
// another thread; it should touch nothing but its arguments and its own captures.
AutoReportColumn
dokumColumn(const char *name,
            std::function<QString(const QJsonObject &row, const QJsonValue &value)> text,
            CellKind kind = CellKind::Text)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.valueBuilder = [text](const report::RowReader &read, const QJsonValue &value) {
        return text(dokumRowOf(read), value);
    };
    column.viewBuilder = [text, kind](const QJsonObject &row, const QJsonValue &value) {
        CellView view;
        view.text = text(row, value);
        // Empty text makes the cell Empty whatever kind was asked for. The " - " of a payment
        // isn't empty, so such a cell stays a Number.
        view.kind = view.text.isEmpty() ? CellKind::Empty : kind;
        return view;
    };
    return column;
}

AutoReportColumn dokumDateColumn(const char *name)
{
    // Wide enough for "dd-MM-yyyy HH:mm" whole; the default width cuts the minutes.
    AutoReportColumn column = dokumColumn(
        name,
        [](const QJsonObject &, const QJsonValue &value) {
            return report::dateOrEmpty(value, kDokumDatePattern);
        },
        CellKind::Date);
    column.width = TableSize(140);
    column.mobileWidth = TableSize(140);
    return column;
}

} // namespace

HesapDokumOpeners HesapDokumOpeners::defaults()
{
    HesapDokumOpeners openers;
    openers.instalment = [](QWidget *context, QString taksitId) {
        return openTaksitEditPage(context, std::move(taksitId));
    };
    openers.payment = [](QWidget *context, QString paymentId) {
        return PaymentEditPage::open(context, std::move(paymentId), linkedPaymentOpeners());
    };
    openers.order = [](QWidget *context, QString orderId) -> QCoro::Task<bool> {
        QCoro::Task<QVariant> shown = core::ModuleManager::execFunction(
            context, QStringLiteral("order"), QVariantMap{{QStringLiteral("id"), orderId}});
        // An invalid QVariant converts to false, and openRow then leaves the listing as it is.
        const QVariant result = co_await std::move(shown);
        co_return result.toBool();
    };
    return openers;
}

// A given hasOrderFunction wins over the registry's answer. The result is kept for the widget's
// life, so an order function registered later brings up no buttons in a listing already open.
UserHesapFullDokum::UserHesapFullDokum(const core::ServerRecord &member, HesapDokumOpeners openers,
                                       std::optional<bool> hasOrderFunction, QWidget *parent)
    : QWidget(parent)
    , m_userId(member.objectId())
    , m_openers(std::move(openers))
    , m_hasOrderFunction(
          hasOrderFunction.value_or(core::ModuleManager::issetFunction(QStringLiteral("order"))))
{
    setObjectName(QStringLiteral("userHesapFullDokum"));
    // Set before mount is called, since model() hands out this pointer.
    m_model = std::make_shared<report::CoreReportModel>(memberStatementParams());

    installWalletColumnCells(
        mount(this), this,
        [this](const QJsonObject &row, const QString &column) { return cellOf(row, column); },
        [this](const QJsonObject &row, const QString &) {
            // The press handler can't wait for a coroutine, so the task is detached; openRow
            // itself copes with the widget going away meanwhile.
            core::fireAndForget(openRow(row), "open account listing row");
        });
}

QStringList UserHesapFullDokum::sAuthorities()
{
    // The key the listing's profile button is shown by: its holders see the rows.
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-st_profile_report_page")};
}

QList<AutoReportColumn> UserHesapFullDokum::sColumns()
{
    const DokumLabels labels;
    AutoReportColumn durum =
        dokumColumn("durum", [labels](const QJsonObject &row, const QJsonValue &) {
            return dokumCancelled(row) ? labels.iptal : labels.aktif;
        });
    // The text is always empty here, because the button of this column is painted by cellOf.
    AutoReportColumn goruntule =
        dokumColumn("goruntule", [](const QJsonObject &, const QJsonValue &) { return QString(); });
    AutoReportColumn type =
        dokumColumn("type", [labels](const QJsonObject &row, const QJsonValue &) {
            return dokumTypeLabel(labels, row);
        });
    AutoReportColumn tutar = dokumColumn(
        "tutar", [](const QJsonObject &, const QJsonValue &value) { return dokumMoney(value); },
        CellKind::Number);
    AutoReportColumn detay = AutoReportColumn::named(QStringLiteral("detay"));
    detay.width = TableSize(300);
    detay.mobileWidth = TableSize(300);
    AutoReportColumn aciklama = AutoReportColumn::named(QStringLiteral("aciklama"));
    aciklama.width = TableSize(300);
    aciklama.mobileWidth = TableSize(300);
    const auto part = [](const QJsonObject &row, const QJsonValue &value) {
        return dokumPart(row, value);
    };
    return {dokumDateColumn("createdAt"),
            durum,
            goruntule,
            type,
            dokumDateColumn("tarih"),
            tutar,
            detay,
            aciklama,
            AutoReportColumn::named(QStringLiteral("belgeNo")),
            dokumColumn("odenen", part, CellKind::Number),
            dokumColumn("kalan", part, CellKind::Number)};
}

QCoro::Task<core::RestResult> UserHesapFullDokum::sOnQuery(report::ReportModelPtr model)
{
    // Kept in a member so that lastWindow() can report it. A limit of 50 with a skip of 100 asks
    // for rows 101 to 150. Window and count are both set before the wait, so a request that fails
    // is counted too.
    m_lastWindow = PageWindow{int(model->limit), int(model->skip)};
    ++m_queries;
    co_return co_await m_provider.hesapDokumu(m_userId, m_lastWindow);
}

bool UserHesapFullDokum::hasViewButton(const QJsonObject &row) const
{
    const QString type = dokumType(row);
    if (type == QLatin1String("PLAN"))
        return true;
    if (type == QLatin1String("ORDER"))
        return m_hasOrderFunction;
    // yetkiHatasi answers true when the permission is refused, hence the negation.
    if (type == QLatin1String("PAYMENT"))
        return !core::AccountService::yetkiHatasi(QString(kModuleName), kDokumPaymentInfo);
    return false;
}

// Paints the columns that need more than plain text. A column without a branch here, such as type
// or belgeNo, returns an untouched WalletCell.
WalletCell UserHesapFullDokum::cellOf(const QJsonObject &row, const QString &name) const
{
    WalletCell cell;
    if (name == QLatin1String("durum")) {
        const bool cancelled = dokumCancelled(row);
        cell.kind = WalletCellKind::Text;
        cell.text = core::Lang::txt(cancelled ? QStringLiteral("iptal") : QStringLiteral("aktif"));
        cell.colour = cancelled ? tmpl::Template::colorRed() : tmpl::Template::colorGreen();
        cell.medium = true;
    } else if (name == QLatin1String("createdAt") || name == QLatin1String("tarih")) {
        // Dates read left to right in every language, small enough for their column.
        cell.kind = WalletCellKind::Text;
        cell.text = report::dateOrEmpty(row.value(name), kDokumDatePattern);
        cell.colour = QColor(Qt::gray);
        cell.small = true;
        cell.leftToRight = true;
    } else if (name == QLatin1String("tutar") || name == QLatin1String("odenen") ||
               name == QLatin1String("kalan")) {
        cell.kind = WalletCellKind::Text;
        cell.text = name == QLatin1String("tutar") ? dokumMoney(row.value(name))
                                                   : dokumPart(row, row.value(name));
        cell.align = Qt::AlignTrailing;
        cell.leftToRight = true;
    } else if (name == QLatin1String("goruntule")) {
        if (hasViewButton(row)) {
            cell.kind = WalletCellKind::Button;
            cell.text = core::Lang::txt(QStringLiteral("goruntule"));
            cell.action = true;
        } else {
            cell.kind = WalletCellKind::Empty;
        }
    }
    return cell;
}

// The row is taken by value so that the coroutine frame owns it across the wait; a reference could
// dangle once the caller has returned.
QCoro::Task<> UserHesapFullDokum::openRow(QJsonObject row)
{
    // The widget may be destroyed while the opened page is up. The QPointer is then null and the
    // refresh is skipped.
    QPointer<UserHesapFullDokum> self(this);
    const QString type = dokumType(row);
    const QString id = row.value(QStringLiteral("objectId")).toString();
    // Holds a copy of the opener in the coroutine frame, so it stays alive even if the widget and
    // its m_openers go first.
    std::function<QCoro::Task<bool>(QWidget *, QString)> opener;
    if (type == QLatin1String("PLAN")) {
        opener = m_openers.instalment;
    } else if (type == QLatin1String("ORDER")) {
        if (m_hasOrderFunction)
            opener = m_openers.order;
    } else if (type == QLatin1String("PAYMENT")) {
        // Asked again at the press: the permission may have gone since the row was drawn.
        if (!core::AccountService::yetkiHatasi(QString(kModuleName), kDokumPaymentInfo))
            opener = m_openers.payment;
    }
    // The opener is still empty for an unknown type, a missing order function or a refused payment
    // permission; nothing opens then and nothing reloads.
    if (!opener || id.isEmpty())
        co_return;
    QCoro::Task<bool> shown = opener(this, id);
    const bool changed = co_await std::move(shown);
    if (self && changed)
        self->refresh();
}

// Passing std::nullopt leaves the order question to the module registry. With a null parent the
// caller owns the widget.
QWidget *createUserHesapFullDokum(const core::ServerRecord &member, QWidget *parent)
{
    return new UserHesapFullDokum(member, HesapDokumOpeners::defaults(), std::nullopt, parent);
}

} // namespace finans
