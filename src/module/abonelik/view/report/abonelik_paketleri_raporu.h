#pragma once

// The package catalogue (`AbonelikPaketleriPage`, "paketler_ve_ayarlari") and the deleted
// packages (`SilinmisAbonelikPaketleri`) on the report framework. Both list "GymPackets" records
// by branch and kind; the catalogue's rows change the price and VAT rate (a dialog, the price
// read by `Money::parse`), open or close the sale, open the product in the stock detail and the
// package in its form, and a button opens the deleted packages, whose rows are restored. Every
// change is made on the server and shown by querying again.

#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/view/page/abonelik_paketleri_page.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "report/page/core_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widget {
class BranchNotifier;
class SDropDown;
} // namespace widget

namespace abonelik {

//! The price change: the sale price as typed and the VAT rate from the five choices; closes with
//! {"price", "tax"} on "guncelle", refusing (beside the field) a blank, unreadable or ambiguous
//! price and one not above 0; a tap outside or "iptal" closes it without a value.
class PackagePriceDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    PackagePriceDialog(QWidget *window, const QString &price, const QString &tax);

    QLineEdit *priceInput() const { return m_price; }
    widget::SDropDown *taxChoice() const { return m_taxChoice; }
    QLabel *refusal() const { return m_refusal; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *cancelButton() const { return m_cancel; }
    QString tax() const { return m_tax; }
    //! The "guncelle" button: closes with the values, or says why not.
    void confirm();

private:
    QLineEdit *m_price = nullptr;
    widget::SDropDown *m_taxChoice = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_tax;
};

//! What the two reports share: the model (multi-branch, no dates), the query-type choice
//! ("hepsi", "seanslar", "aboneler"; it applies from the next query on), the permission keys and
//! the query.
class PackageListReport : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    const QList<widget::SDropDownModel> &queryTypes() const { return m_types; }
    const std::optional<widget::SDropDownModel> &selectedType() const { return m_selected; }
    //! Chooses the query type of value `value` ("", "seans", "abone"); no query runs.
    void selectType(const QString &value);
    //! The kind filter of the last query sent; none before the first.
    const std::optional<CatalogueQuery> &lastQuery() const { return m_lastQuery; }
    //! How many queries were sent.
    int sentQueries() const { return m_sent; }
    //! What a tap on the cell of `column` of `row` does.
    virtual void press(const QJsonObject &row, int column) = 0;

    QList<report::TableSize> sColumnWidths() override = 0;

protected:
    PackageListReport(bool deleted, widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void mount(widget::BranchNotifier *branches);
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    //! The query-type choice of the filter bar.
    QWidget *queryTypeFilter();

    bool m_deleted;
    std::shared_ptr<AbonelikApi> m_api = std::make_shared<AbonelikApi>();
    report::ReportModelPtr m_model;
    QList<widget::SDropDownModel> m_types;
    std::optional<widget::SDropDownModel> m_selected;
    std::optional<CatalogueQuery> m_lastQuery;
    int m_sent = 0;
    QPointer<widget::SDropDown> m_typeChoice;
};

class AbonelikPaketleriPage final : public PackageListReport
{
    Q_OBJECT
public:
    //! Opens the deleted packages and completes when they are closed.
    using DeletedOpener = std::function<QCoro::Task<>(QWidget *context)>;
    //! Opens the stock detail of the product `productId`.
    using StockOpener = std::function<void(QWidget *context, QString productId)>;

    explicit AbonelikPaketleriPage(widget::BranchNotifier *branches = nullptr,
                                   QWidget *parent = nullptr);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    //! The price cell (7) opens the price dialog, 11 the sale switch, 12 the product, 13 the
    //! package form.
    void press(const QJsonObject &row, int column) override;

    //! Replace how the package form, the deleted packages and the stock detail are opened.
    void setFormOpener(PackageFormOpener opener) { m_formOpener = std::move(opener); }
    void setDeletedOpener(DeletedOpener opener) { m_deletedOpener = std::move(opener); }
    void setStockOpener(StockOpener opener) { m_stockOpener = std::move(opener); }

    //! The row actions and buttons, each to its end (the dialogs they ask answered or closed).
    QCoro::Task<> toggleSaleStatus(QJsonObject row);
    QCoro::Task<> showPriceChangeDialog(QJsonObject row);
    QCoro::Task<> updatePrice(QJsonObject row, QString price, QString tax);
    QCoro::Task<> editPackage(QJsonObject row);
    QCoro::Task<> newPackage();
    QCoro::Task<> openDeletedPackages();
    void openProduct(const QJsonObject &row);

protected:
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    PackageFormOpener m_formOpener;
    DeletedOpener m_deletedOpener;
    StockOpener m_stockOpener;
};

class SilinmisAbonelikPaketleri final : public PackageListReport
{
    Q_OBJECT
public:
    explicit SilinmisAbonelikPaketleri(widget::BranchNotifier *branches = nullptr,
                                       QWidget *parent = nullptr);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    //! The last cell (5) restores the package.
    void press(const QJsonObject &row, int column) override;

    //! Asks, restores and says so (a success in the success style), then queries again.
    QCoro::Task<> restore(QJsonObject row);

protected:
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
};

//! The package catalogue ("paketler_ve_ayarlari"); its report brings its own back control.
QWidget *createAbonelikPaketleriPage(bool ownAppBar);

} // namespace abonelik
