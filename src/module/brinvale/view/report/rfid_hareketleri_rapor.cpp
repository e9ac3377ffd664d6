/*
 * Shows RFID card movements as a table report page with five columns and lets the user go from a
 * row to the member's profile. The constructor sets up the report model and branch source, then
 * mounts the page. Queries read branch, gender and paging from that model and pass them to the
 * API. The column builders turn each returned JSON row into screen cells and into plain text
 * values, sharing one text function per column so the two agree. A press comes back with the row
 * and the column name, and the name decides whether a profile opens.
 */
#include "module/brinvale/view/report/rfid_hareketleri_rapor.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/brinvale_constants.h"
#include "module/brinvale/brinvale_kart_constants.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "widget/branch/branch_notifier.h"

#include <QVBoxLayout>

namespace brinvale {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

QString hareketTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// A missing or non-object "customer" gives an empty object, so lookups on the result yield empty
// strings instead of failing.
QJsonObject hareketCustomer(const QJsonObject &row)
{
    return row.value(QStringLiteral("customer")).toObject();
}

// A column whose cell is a text the page reads from the row.
AutoReportColumn hareketTextColumn(const char *name, const char *titleKey, TableSize width,
                                   std::function<QString(const QJsonObject &row)> text)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.title = hareketTxt(titleKey);
    column.width = width;
    // Every text column gets this mobile width, whatever `width` the caller passes.
    column.mobileWidth = TableSize(200);
    column.align = Qt::AlignCenter;
    // Both builders capture `text` by value because they are stored in the column and run after
    // this function has returned.
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textCell(text(row));
    };
    // No whole row is available here, only a reader by key, so a small row is rebuilt for `text`.
    // It holds just the four keys listed below: a column whose text function reads another key
    // must add it to the list, or its value comes out empty while the screen cell is filled.
    column.valueBuilder = [text](const report::RowReader &read, const QJsonValue &) {
        QJsonObject row;
        for (const char *key : {"maskedRfid", "customer", "message", "direction"})
            row.insert(QLatin1String(key), read(QLatin1String(key)));
        return text(row);
    };
    return column;
}

} // namespace

RfidHareketleriRapor::RfidHareketleriRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rfidHareketleriRapor"));
    report::CoreReportModel::Params params;
    params.reportName = hareketTxt("rfid_hareketleri_rapor");
    params.showMultiBranch = true;
    params.showGenderFilter = true;
    params.disableTimeSelect = true;
    params.useStandartDate = false;
    // model() hands out this pointer, which is null until now, so it is set before the page is
    // mounted.
    m_model = std::make_shared<report::CoreReportModel>(params);

    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

QStringList RfidHareketleriRapor::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + kRfidHareketleri};
}

QList<AutoReportColumn> RfidHareketleriRapor::sColumns()
{
    AutoReportColumn picture = AutoReportColumn::named(QStringLiteral("resim"));
    picture.title = QString();
    picture.width = TableSize(50);
    picture.mobileWidth = TableSize(50);
    picture.viewBuilder = [](const QJsonObject &row, const QJsonValue &) {
        const QJsonObject customer = hareketCustomer(row);
        CellView view;
        view.kind = CellKind::Avatar;
        view.avatar.url = customer.value(QStringLiteral("avatarUrl")).toString();
        view.avatar.nameSurname = customer.value(QStringLiteral("nameSurname")).toString();
        view.avatar.isWoman = customer.value(QStringLiteral("isWoman")).toBool(false);
        return view;
    };
    // A picture has no text form, so its value is an empty string.
    picture.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };

    return {
        picture,
        hareketTextColumn("rfid", "rfid", TableSize(200),
                          [](const QJsonObject &row) {
                              return row.value(QStringLiteral("maskedRfid")).toString();
                          }),
        hareketTextColumn(
            "musteri", "musteri", TableSize(0, 200),
            [](const QJsonObject &row) {
                return hareketCustomer(row).value(QStringLiteral("nameSurname")).toString();
            }),
        hareketTextColumn(
            "mesaj", "mesaj", TableSize(0, 200),
            [](const QJsonObject &row) { return row.value(QStringLiteral("message")).toString(); }),
        // Translated here, once: the export reads the cells on a worker thread.
        hareketTextColumn("islem", "islem", TableSize(200),
                          [added = hareketTxt("eklendi"),
                           cancelled = hareketTxt("iptal_edildi")](const QJsonObject &row) {
                              // The comparison is exact: "add" gives the `added` text, and any
                              // other value, a missing one included, gives the `cancelled` text.
                              return row.value(QStringLiteral("direction")).toString() ==
                                             QLatin1String("add")
                                         ? added
                                         : cancelled;
                          }),
    };
}

QCoro::Task<core::RestResult> RfidHareketleriRapor::sOnQuery(report::ReportModelPtr model)
{
    const std::optional<QString> branch = model->getBranch();
    const std::optional<QString> gender = model->getGender();
    // Built from the same four values as the request below and stored before it is sent, so it is
    // kept even when the request fails.
    m_lastQuery = RfidHareketleriApi::query(branch, gender, model->limit, model->skip);
    return m_api.getRfidHareketleri(branch, gender, model->limit, model->skip);
}

void RfidHareketleriRapor::cellPressed(const QJsonObject &row, const QString &column)
{
    // `column` is the name given in sColumns(), not the translated title; renaming the column
    // there means changing it here too.
    if (column == QLatin1String("musteri"))
        openMember(row);
}

void RfidHareketleriRapor::openMember(const QJsonObject &row)
{
    // The id comes from the row's own "user" field, while the name comes from the nested customer.
    // A row without a user id opens nothing.
    const QString userId = row.value(QStringLiteral("user")).toString();
    if (userId.isEmpty())
        return;
    const QString title = hareketCustomer(row).value(QStringLiteral("nameSurname")).toString();
    // The lambda captures nothing and takes its state as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda object, which is destroyed at
    // the end of this statement while the coroutine may still be suspended.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            // The QPointer turns null if the page is destroyed, and then no profile is opened.
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(this, userId, title),
        "open member profile");
}

QWidget *createRfidHareketleriRapor(QWidget *parent)
{
    // The null notifier makes the constructor fall back to branch::branchNotifier().
    return new RfidHareketleriRapor(nullptr, parent);
}

} // namespace brinvale
