#pragma once

// The vending sales reports: every vend of a period (`OtomatSatislarRaporPage`) and what each
// product sold in it (`OtomatStokOzetRaporPage`), both on the paged list report frame, each
// with the vending products as a check list on its left.

#include "core/model/server_record.h"
#include "module/otomat/api/otomat_api.h"
#include "page/manager.h"
#include "report/page/report_dynamic_list_view_table.h"

#include <QJsonObject>
#include <QScrollArea>

class QVBoxLayout;

namespace otomat {

//! The keys the sales report asks for.
QStringList satisRaporuKeys();
//! The keys the stock summary asks for.
QStringList satisOzetiKeys();

//! A vending report's query from its frame's filters and the products ticked, in tick order.
SatisSorgu raporSorgusu(const report::ReportDynamicListViewTable &frame,
                        const QList<core::ServerRecord> &ticked);

//! The frame's answer for a report function's reply: its map, or a failure without a message
//! ("islem_basarisiz_oldu") when the server gave no reply.
core::RestResult raporCevabi(const QJsonValue &reply);
//! The same for a reply read into compact rows: a failure without a message (the provider
//! raises one with a message) fails with "islem_basarisiz_oldu" and no rows.
report::CompactReply raporCevabi(report::CompactReply reply);

//! The vending products (the product search without a text), one check box each; ticks are
//! kept in the order they were made.
class UrunCheckList : public QScrollArea
{
    Q_OBJECT
public:
    explicit UrunCheckList(QWidget *parent = nullptr);

    //! Shows `products` (each by its `productName`); ticks of products still listed stay.
    void setProducts(QList<core::ServerRecord> products);
    const QList<core::ServerRecord> &products() const { return m_products; }
    //! The ticked products, in the order they were ticked.
    const QList<core::ServerRecord> &ticked() const { return m_ticked; }
    //! Whether a product with `objectId` is ticked.
    bool getInputValue(const QString &objectId) const;
    //! Unticks the product with `product`'s `objectId`, or ticks `product` when none is.
    void addOrDeleteInputValue(const core::ServerRecord &product);

    //! Loads the vending products; a failure is shown and leaves the list as it was.
    QCoro::Task<> load();

signals:
    void changed();

private:
    void rebuild();

    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<core::ServerRecord> m_products;
    QList<core::ServerRecord> m_ticked;
};

//! The sales of the vending machines: one row per vend, newest first, with the number and
//! total of the whole query, print and Excel. Its reply is read while it arrives, into compact
//! rows: every sale of a long period at page size "all" opens without holding the interface.
class OtomatSatislarRaporPage : public report::ReportDynamicListViewTable, public core::Manager
{
    Q_OBJECT
public:
    explicit OtomatSatislarRaporPage(QWidget *parent = nullptr);

    UrunCheckList *urunler() const { return m_urunler; }

    //! The table's date-and-time text of a sale, as its print shows it.
    static QString satisZamani(const QJsonValue &createdAt);
    static QList<report::CellView> cellsOf(const QJsonObject &row);
    static QStringList printRowOf(const QJsonObject &row);

protected:
    bool isAuthority() const override;
    QStringList permissionKeys() const override { return satisRaporuKeys(); }
    QStringList tableHeader() override;
    QMap<int, report::TableWidth> columnWidths() override;
    QMap<int, report::TableWidth> mobileColumnWidths() override;
    QList<report::CellView> itemCells(const QJsonObject &row) override { return cellsOf(row); }
    QStringList printTableHeader() override;
    QStringList printerTableItem(const QJsonObject &row) override { return printRowOf(row); }
    QMap<int, report::TableWidth> a4Widths() override;
    QCoro::Task<> getPackets() override;
    void onCellPressed(const QJsonObject &row, int column) override;

private:
    std::shared_ptr<OtomatProvider> m_provider = std::make_shared<OtomatProvider>();
    UrunCheckList *m_urunler = nullptr;
};

//! What each vending product sold in a period and a branch, with the total of the whole query.
class OtomatStokOzetRaporPage : public report::ReportDynamicListViewTable, public core::Manager
{
    Q_OBJECT
public:
    explicit OtomatStokOzetRaporPage(QWidget *parent = nullptr);

    UrunCheckList *urunler() const { return m_urunler; }

    static QList<report::CellView> cellsOf(const QJsonObject &row);
    static QStringList printRowOf(const QJsonObject &row);

protected:
    bool isAuthority() const override;
    QStringList permissionKeys() const override { return satisOzetiKeys(); }
    QCoro::Task<core::RestResult> query() override;
    QStringList tableHeader() override;
    QMap<int, report::TableWidth> columnWidths() override;
    QMap<int, report::TableWidth> mobileColumnWidths() override;
    QList<report::CellView> itemCells(const QJsonObject &row) override { return cellsOf(row); }
    QStringList printerTableItem(const QJsonObject &row) override { return printRowOf(row); }
    QMap<int, report::TableWidth> a4Widths() override;
    QCoro::Task<> getPackets() override;
    bool hasStaffFilter() const override { return false; }

private:
    std::shared_ptr<OtomatProvider> m_provider = std::make_shared<OtomatProvider>();
    UrunCheckList *m_urunler = nullptr;
};

} // namespace otomat
