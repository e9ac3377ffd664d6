// The product lists over the stand-in: the cells of a row (branch price, stock control, unit,
// VAT), the columns of the seeded products, the products of a seeded warehouse with the dates
// left empty, the detail page that queries the list again when it closes, and the refusal.
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/module/module_manager.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/model/unit_entity.h"
#include "module/stock/stock_module.h"
#include "module/stock/view/page/stock_list_pages.h"
#include "report/model/report_row_model.h"
#include "report/page/report_page_base.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "support/signed_in_app.h"
#include "template/template.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace stock;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

constexpr int kWait = 10'000;

bool settled(StockListPageBase &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    return engine.ready && !engine.loading;
}

QStringList cellTexts(StockListPageBase &page, int column)
{
    QStringList texts;
    const report::ReportRowModel *rows = page.reportPage()->engine().rowModel();
    for (int row = 0; row < rows->rowCount(); ++row)
        texts.append(
            rows->index(row, column).data(report::ReportRowModel::CellTextRole).toString());
    return texts;
}

QStringList columnNames(StockListPageBase &page)
{
    QStringList names;
    for (const auto &column : page.reportPage()->engine().rowModel()->columns())
        names.append(column.name);
    return names;
}

// The failure view the program installs for reports; removed again when the result goes.
auto withErrorView()
{
    report::ReportPageBase::setErrorPanelFactory(
        [](core::RestResult result, QWidget *retryButton) -> QWidget * {
            return new shell::ApiErrorWidget(std::move(result), retryButton);
        });
    return qScopeGuard([] { report::ReportPageBase::setErrorPanelFactory({}); });
}

// The buttons labelled "tekrar_dene" that a user sees on `page`.
int visibleRetries(QWidget &page)
{
    int count = 0;
    for (QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == core::Lang::txt(QStringLiteral("tekrar_dene")))
            ++count;
    }
    return count;
}

} // namespace

class TestStockLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Lang::load(QStringLiteral("tr"));
    }
    void cleanup() { m_app.reset(); }

    // The cells read from a row: branch price, missing values, unit and VAT.
    void cells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<bool>("controlled");
        const QString adet = UnitEntity::getName(QStringLiteral("C62"));
        QTest::newRow("branch price")
            << QJsonObject{{"samebranchprice", false}, {"branchPrice", 150},
                           {"productPrice", 99},       {"quantity", 5},
                           {"unitCode", "C62"},        {"tax", 18},
                           {"stokKontrol", true}}
            << tmpl::Template::toMoney(150.0) << "5 " + adet << "%18" << true;
        QTest::newRow("no samebranchprice")
            << QJsonObject{{"productPrice", 99}, {"branchPrice", 150}, {"unitCode", "KGM"}}
            << tmpl::Template::toMoney(99.0) << "0 " + UnitEntity::getName(QStringLiteral("KGM"))
            << "%0" << false;
        QTest::newRow("empty row")
            << QJsonObject{} << tmpl::Template::toMoney(0.0) << "0 " + adet << "%0" << false;
    }
    void cells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, sale);
        QFETCH(QString, quantity);
        QFETCH(QString, tax);
        QFETCH(bool, controlled);
        QCOMPARE(listcell::salePriceText(row), sale);
        QCOMPARE(listcell::quantityWithUnit(row), quantity);
        QCOMPARE(listcell::taxText(row), tax);
        QCOMPARE(listcell::stockControlled(row), controlled);
        QCOMPARE(listcell::dateText(row), QString());
    }

    // The seeded products in the seven columns; the channel filter on the wire; paging.
    void allProducts()
    {
        TumUrunlerPage page;
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY2(!page.reportPage()->engine().error,
                 qPrintable(page.reportPage()->engine().error.value_or(QString())));
        QCOMPARE(columnNames(page),
                 (QStringList{"createdAt", "productName", "stokKontrol", "quantity", "tax",
                              "productAlisFiyat", "productPrice"}));
        QCOMPARE(page.lastQuery().saleSource, std::nullopt);
        QCOMPARE(page.lastQuery().skip, 0);
        const qint64 all = page.reportPage()->engine().totalCount;
        QVERIFY(all >= 6);
        QVERIFY(cellTexts(page, 1).contains(QStringLiteral("Protein Bar")));
        for (const QString &tax : cellTexts(page, 4))
            QVERIFY(tax.startsWith(u'%'));

        // Without a registered stock module there are no channels; the list works without.
        QVERIFY(page.saleChannels().isEmpty());
    }

    // With the stock module registered the sale channels are there from the start, the report
    // starts once (building the filters from its start hook used to start reports without end)
    // and choosing a channel sends it.
    void saleChannelsOfTheModule()
    {
        core::ModuleManager::append(std::make_unique<stock::StockModule>(
            QStringList{QStringLiteral("hizmet")},
            QStringList{QStringLiteral("market"), QStringLiteral("otomat")}));
        TumUrunlerPage page;
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.saleChannels().size(), 3);
        QCOMPARE(page.saleChannels().at(1).objectId, QStringLiteral("market"));
        page.chooseChannel(QStringLiteral("otomat"));
        page.refresh();
        QTRY_COMPARE_WITH_TIMEOUT(page.lastQuery().saleSource,
                                  std::optional<QString>(QStringLiteral("otomat")), kWait);
    }

    // A tap on a name opens the product; its closing queries the list again.
    void openProductRefreshes()
    {
        TumUrunlerPage page;
        QStringList opened;
        page.setOpenProductPage([&opened](QWidget *, QString id, QString title) -> QCoro::Task<> {
            opened << id << title;
            co_return;
        });
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        const int before = page.queryCount();
        const QJsonObject row = page.reportPage()->engine().items.first();
        page.openProduct(row);
        QTRY_VERIFY_WITH_TIMEOUT(page.queryCount() > before && settled(page), kWait);
        QCOMPARE(opened, (QStringList{row.value("objectId").toString(),
                                      row.value("productName").toString()}));
    }

    // The warehouses fill the filter; the dates start empty; one warehouse's products.
    void warehouse()
    {
        DepodakiUrunler page;
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && !page.warehouses().isEmpty(), kWait);
        QCOMPARE(columnNames(page),
                 (QStringList{"createdAt", "productName", "girisStok", "cikisStok", "quantity",
                              "productAlisFiyat", "productPrice"}));
        QCOMPARE(page.lastQuery().depoId, QString());
        QCOMPARE(page.lastQuery().startDate, std::nullopt);
        QCOMPARE(page.lastQuery().expiryDate, std::nullopt);
        std::optional<core::ServerRecord> depo;
        for (const core::ServerRecord &record : page.warehouses()) {
            if (record.objectId() == QStringLiteral("depoKdkAna"))
                depo = record;
        }
        QVERIFY(depo);
        page.chooseWarehouse(depo);
        page.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(
            page.lastQuery().depoId == QStringLiteral("depoKdkAna") && settled(page), kWait);
        QVERIFY2(!page.reportPage()->engine().error,
                 qPrintable(page.reportPage()->engine().error.value_or(QString())));
        QVERIFY(!page.reportPage()->engine().items.isEmpty());
        for (const QString &in : cellTexts(page, 2))
            QVERIFY(!in.isEmpty());
    }

    // Neither "stock-full" nor "stock-urunler": the refusal, no retry, also in the application's
    // error view (whose retry it offered).
    void refusal()
    {
        const auto unset = withErrorView();
        m_app.reset();
        m_app = SignedInApp::withServer(Staff().grant(QStringLiteral("stock-depoDurumlari")));
        QVERIFY(m_app->isReady());
        DepodakiUrunler page;
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.reportPage()->engine().error.has_value(), kWait);
        QVERIFY(page.reportPage()->engine().error->contains(QStringLiteral("stock-urunler")));
        QCOMPARE(page.queryCount(), 0);
        QVERIFY(page.retryButton());
        QTRY_VERIFY_WITH_TIMEOUT(!page.retryButton()->isVisible(), kWait);
        QCOMPARE(visibleRetries(page), 0);
    }

    // A failed query is shown once, in the application's error view, with its one retry; the
    // retry queries again.
    void failedQueryOffersOneRetry()
    {
        const auto unset = withErrorView();
        int asked = 0;
        TumUrunlerPage page(nullptr, [&asked](TumUrunlerQuery) -> QCoro::Task<core::RestResult> {
            co_return ++asked == 1 ? core::RestResult::failure(QStringLiteral("Sunucu hatası."))
                                   : core::RestResult::ok();
        });
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.reportPage()->engine().error.has_value() && settled(page),
                                 kWait);
        QVERIFY(page.findChild<shell::ApiErrorWidget *>());
        QCOMPARE(visibleRetries(page), 1);
        QVERIFY(page.retryButton() && page.retryButton()->isVisible());
        page.retryButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(asked == 2 && settled(page), kWait);
        QVERIFY(!page.reportPage()->engine().error);
        QCOMPARE(visibleRetries(page), 0);
    }
};

QTEST_MAIN(TestStockLists)
#include "tst_stock_lists.moc"
