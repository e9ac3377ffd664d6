#pragma once

// The product lists of the stock module as paged column reports: every product and service of
// the chosen branches, optionally of one sale channel (`TumUrunlerPage`), and the products that
// moved through a warehouse in a date range (`DepodakiUrunler`). Both bring their own bar (the
// report's filter panel with its back button) and open a product's detail page from its name;
// the list is queried again when that page closes. A failed query shows the report's error view
// with its "tekrar_dene", which runs the same query again; a refusal shows no retry.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "report/page/core_auto_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

namespace widget {
class BranchNotifier;
}

namespace stock {

//! What the all-products list asks the server for.
struct TumUrunlerQuery
{
    QJsonValue branch;
    int limit = 0;
    std::optional<QString> saleSource;
    int skip = 0;
};

//! What the products-in-a-warehouse list asks the server for.
struct DepodakiUrunlerQuery
{
    QString depoId;
    std::optional<QString> startDate;
    std::optional<QString> expiryDate;
    int limit = 0;
    int skip = 0;
};

//! Opens the detail page of a product and completes when it is closed.
using OpenProductPage = std::function<QCoro::Task<>(QWidget *context, QString id, QString title)>;

//! The cells both lists share, as plain functions of a row.
namespace listcell {
//! "dd-MM-yyyy" of "createdAt"; empty when missing or unreadable.
QString dateText(const QJsonObject &row);
//! The sale price as money text: "branchPrice" when "samebranchprice" is false, else
//! "productPrice"; a missing amount counts as 0.
QString salePriceText(const QJsonObject &row);
//! The purchase price as money text (missing: 0).
QString purchasePriceText(const QJsonObject &row);
//! The quantity, a space and the name of the row's unit.
QString quantityWithUnit(const QJsonObject &row);
//! A number of the row as text (missing: 0).
QString numberText(const QJsonObject &row, const QString &key);
//! "%" and the VAT rate (missing: 0).
QString taxText(const QJsonObject &row);
//! Whether the product's stock is counted ("stokKontrol"; missing: no).
bool stockControlled(const QJsonObject &row);
} // namespace listcell

//! The base of both lists: the host widget, the retry button, the product opening and the
//! colours of the "stokKontrol" and name cells.
class StockListPageBase : public QWidget, public report::AutoReport
{
    Q_OBJECT
public:
    //! Replaces how a product's page is opened (tests); by default `createStokDetayPage` is
    //! pushed with the product's name as title.
    void setOpenProductPage(OpenProductPage open) { m_openProduct = std::move(open); }
    //! Queries sent so far.
    int queryCount() const { return m_queries; }
    //! Opens the product of the row (the name cell's tap) and queries again once it closes.
    void openProduct(const QJsonObject &row);
    //! The failed query's retry (the report's); null while no failure is shown.
    QAbstractButton *retryButton() const;

protected:
    explicit StockListPageBase(QWidget *parent);
    //! Builds the report page into the host; called by the subclass once its state is set.
    void buildReport(widget::BranchNotifier *branches);
    QStringList sAuthorities() override;
    bool sIncludeServerColumns() const override { return false; }
    int m_queries = 0;

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    void updateRetry();

    OpenProductPage m_openProduct;
};

//! Every product and service of the chosen branches with its stock control, quantity, VAT rate
//! and prices; the sale-channel filter lists the stock module's selling modules.
class TumUrunlerPage : public StockListPageBase
{
    Q_OBJECT
public:
    using Query = std::function<QCoro::Task<core::RestResult>(TumUrunlerQuery)>;

    //! `query`: how the rows are asked for; by default `StockApi::tumUrunler`.
    explicit TumUrunlerPage(widget::BranchNotifier *branches = nullptr, Query query = {},
                            QWidget *parent = nullptr);

    //! The sale-channel options: the empty one first, then one per selling module.
    const QList<widget::SDropDownModel> &saleChannels() const { return m_channels; }
    const std::optional<widget::SDropDownModel> &selectedChannel() const { return m_channel; }
    //! Chooses a channel by identifier (the empty one: none); takes effect at the next query.
    void chooseChannel(const QString &id);
    const TumUrunlerQuery &lastQuery() const { return m_lastQuery; }
    report::ReportModelPtr reportModel() const { return m_model; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    report::ReportModelPtr m_model;
    Query m_query;
    QList<widget::SDropDownModel> m_channels;
    std::optional<widget::SDropDownModel> m_channel;
    TumUrunlerQuery m_lastQuery;
};

//! The products that moved through the chosen warehouse in the chosen dates, with their
//! entries, exits, quantity and prices.
class DepodakiUrunler : public StockListPageBase
{
    Q_OBJECT
public:
    using Query = std::function<QCoro::Task<core::RestResult>(DepodakiUrunlerQuery)>;

    explicit DepodakiUrunler(Query query = {}, QWidget *parent = nullptr);

    const QList<core::ServerRecord> &warehouses() const { return m_depolar; }
    const std::optional<core::ServerRecord> &selectedWarehouse() const { return m_depo; }
    //! Chooses a warehouse (none: all); takes effect at the next query.
    void chooseWarehouse(std::optional<core::ServerRecord> depo);
    const DepodakiUrunlerQuery &lastQuery() const { return m_lastQuery; }
    report::ReportModelPtr reportModel() const { return m_model; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    report::ReportModelPtr m_model;
    Query m_query;
    QList<core::ServerRecord> m_depolar;
    std::optional<core::ServerRecord> m_depo;
    DepodakiUrunlerQuery m_lastQuery;
};

//! The all-products list ("hizmet_ve_urunler"), with its own bar.
QWidget *createTumUrunlerPage();
//! The products-in-a-warehouse list ("depo_durumlari"), with its own bar.
QWidget *createDepodakiUrunler();

} // namespace stock
