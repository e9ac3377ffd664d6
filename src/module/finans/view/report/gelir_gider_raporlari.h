#pragma once

// The finance module's cash-flow report (every income and expense of a period, narrowed by the
// income and expense filter row, with its summary dialog and chart) and the movements of the
// cash registers and of the bank accounts. All three are list reports of the framework whose
// cells `WalletCellDelegate` paints.

#include "module/finans/api/finans_wire.h"
#include "module/finans/public/gelir_gider_ozet.h"
#include "module/finans/view/report/liste_rapor_page.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>

namespace widget {
class SParseDropDown;
}

namespace finans {

//! The texts of the cash-flow report's cells and print rows.
namespace gelir_gider_rapor {

//! The amount under "gelir" (`income`) or "gider": the money text of "total" when the direction
//! matches (0 when missing), "-" otherwise.
QString screenAmount(const QJsonObject &row, bool income);
//! The translation of "b_" followed by "source"; empty without a source.
QString sourceText(const QJsonObject &row);
//! The bank account's name for "bank", the register's for "cash", empty otherwise.
QString accountText(const QJsonObject &row);
//! The print row: date, branch, member, note, staff, income, expense, source, account, document.
QStringList printRow(const QJsonObject &row);

} // namespace gelir_gider_rapor

//! The income and expense movements of a period ("gelir_gider"): every row a movement, the
//! filter row and the summary button among the filters, the summary's chart as the chart view.
class GenelGelirGiderHareketleriRaporPage final : public ListeRaporPage
{
    Q_OBJECT
public:
    using Query = std::function<QCoro::Task<core::RestResult>(GelirGiderQuery query)>;
    //! `query` answers the report's query (the server's by default; another in benchmarks).
    explicit GenelGelirGiderHareketleriRaporPage(widget::BranchNotifier *branches = nullptr,
                                                 QWidget *parent = nullptr, Query query = {});

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;

    //! The filters the next query sends; the filter row writes into it.
    const std::shared_ptr<GelirGiderFilterModel> &filter() const { return m_filter; }
    //! The summary of the rows last received (of no rows after a failed query).
    const GelirGiderOzeti &ozet() const { return m_ozet; }
    //! The query sent last.
    const std::optional<GelirGiderQuery> &lastQuery() const { return m_lastQuery; }
    //! Opens the summary dialog.
    void showOzet();

protected:
    QList<ListeColumn> columns() const override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    bool hasChartView() const override { return true; }
    QWidget *sGetChartView(report::ReportNotifier &engine) override;
    report::RowsDigest sRowsDigest() override;
    QString permissionKey() const override { return QStringLiteral("st_kasa_gelir_gider"); }

private:
    QCoro::Task<> openPayment(QString paymentId);

    Query m_query;
    std::shared_ptr<GelirGiderFilterModel> m_filter;
    GelirGiderOzeti m_ozet;
    std::optional<GelirGiderQuery> m_lastQuery;
};

//! The texts of the register and bank account movement reports.
namespace hareket_rapor {

//! "tahsilat" for "in", "harcama" for "out", another text as it is, "bilinmiyor" for none
//! (translated).
QString directionLabel(const QJsonObject &row);
//! The bank report's printed source: "nakit", "kart", "banka", "diger" (translated), another
//! text as it is, "bilinmiyor" for none.
QString sourceLabel(const QJsonObject &row);
//! The print row: member, register or account, amount, currency, direction, source, date (the
//! register report prints the day, the bank report the day and time).
QStringList printRow(const QJsonObject &row, bool bank);

} // namespace hareket_rapor

//! What the register and bank account movement reports share: the page of movements, the
//! direction and source filters, the member, the document number and the payment a row leads to.
class HareketRaporu : public ListeRaporPage
{
    Q_OBJECT
public:
    using Query = std::function<QCoro::Task<core::RestResult>(MovementQuery query)>;
    using SourceList = std::function<QCoro::Task<core::RestResult>()>;

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;

    //! The registers or bank accounts the source filter offers (loaded at start).
    const QList<core::ServerRecord> &sources() const { return m_sources; }
    //! The two direction options ("in", "out").
    const QList<core::ServerRecord> &directions() const { return m_directions; }
    //! Stores a choice for the next query (none: all); its drop-down shows it.
    void chooseDirection(std::optional<core::ServerRecord> direction);
    void chooseSource(std::optional<core::ServerRecord> source);
    const std::optional<MovementQuery> &lastQuery() const { return m_lastQuery; }
    bool isBank() const { return m_bank; }

signals:
    //! A member's name was pressed on a movement without a member: the warning, nothing opened.
    void profileMissing();

protected:
    HareketRaporu(bool bank, widget::BranchNotifier *branches, QWidget *parent, Query query,
                  SourceList sourceList);

    QList<ListeColumn> columns() const override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override;

private:
    void redrawFilters();
    QCoro::Task<> openPayment(QString paymentId);

    bool m_bank;
    Query m_query;
    SourceList m_sourceList;
    QList<core::ServerRecord> m_sources;
    QList<core::ServerRecord> m_directions;
    std::optional<core::ServerRecord> m_source;
    std::optional<core::ServerRecord> m_direction;
    std::optional<MovementQuery> m_lastQuery;
    QPointer<widget::SParseDropDown> m_directionDrop;
    QPointer<widget::SParseDropDown> m_sourceDrop;
};

//! The movements of the club's cash registers ("kasa_hareketleri_rapor").
class KasaHareketleriRaporu final : public HareketRaporu
{
    Q_OBJECT
public:
    explicit KasaHareketleriRaporu(widget::BranchNotifier *branches = nullptr,
                                   QWidget *parent = nullptr, Query query = {},
                                   SourceList sourceList = {});
};

//! The movements of the club's bank accounts ("banka_hareketleri_rapor").
class BankaHareketleriRaporu final : public HareketRaporu
{
    Q_OBJECT
public:
    explicit BankaHareketleriRaporu(widget::BranchNotifier *branches = nullptr,
                                    QWidget *parent = nullptr, Query query = {},
                                    SourceList sourceList = {});
};

//! The cash-flow report or the register or bank account movements of a finance page key; null
//! for any other key.
QWidget *createGelirGiderRapor(const QString &key);

} // namespace finans
