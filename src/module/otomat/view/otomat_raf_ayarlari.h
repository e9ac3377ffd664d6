#pragma once

// `OtomatRafAyarlari`: the shelf settings of one vending machine, a column report of its
// shelves whose cells carry the daily operations: loading and unloading stock, the capacity, the
// critical limit and the shelf price, the shelf price, the stock control and the shelf itself
// on and off, and the shelf's product (assigned from the groups or the product search, or
// cleared). A refused product change keeps its dialog open with the server's message; of the
// searches only the latest reply counts.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/otomat/api/otomat_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"
#include "widget/search/urun_ara_panel.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class QFontMetrics;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class TextController;
}

namespace otomat {

//! One part of a shelf settings cell, in reading order: a button (`action` set) drawn as an
//! icon, or a text.
struct RafCellPart
{
    QString action;
    QString icon;
    QColor colour;
    QString text;
};

//! The parts of the cell of `column` for a shelf row; none for the cells drawn as text.
QList<RafCellPart> rafCellParts(const QString &column, const QJsonObject &row);
//! Where each part lies in `cell`: centred, in reading order (right to left for Arabic).
QList<QRect> rafPartRects(const QList<RafCellPart> &parts, const QRect &cell,
                          const QFontMetrics &metrics, Qt::LayoutDirection direction);
//! The action of the button at `point`; empty when no button is there.
QString rafActionAt(const QList<RafCellPart> &parts, const QRect &cell, const QFontMetrics &metrics,
                    Qt::LayoutDirection direction, QPoint point);

class OtomatRafAyarlari final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    //! `search` asks for products by name (default: `OtomatApi::searchProduct`).
    explicit OtomatRafAyarlari(widget::UrunAraPanel::Search search = {}, QWidget *parent = nullptr);

    const QJsonArray &machines() const { return m_machines; }
    std::optional<QJsonObject> selectedMachine() const { return m_selected; }
    void selectMachine(const QJsonObject &machine);
    const QJsonArray &productGroups() const { return m_groups; }
    std::optional<QJsonObject> selectedGroup() const { return m_selectedGroup; }

    //! Runs a cell's operation for a shelf row: "stokKontrol", "durum", "kritikStok",
    //! "kapasite", "fiyat", "fiyatDurum", "urunTemizle", "stokEkle", "stokCikar", "urunDegistir".
    //! Completes when its dialog closed and the report was asked again.
    QCoro::Task<> act(QJsonObject row, QString action);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    //! A quick edit behind the loader dialog: "guncellendi" on success, the refusal with a
    //! retry; the report is asked again whatever came of it.
    QCoro::Task<> quickEdit(std::function<QCoro::Task<core::RestResult>()> call);
    QCoro::Task<> valueEdit(QJsonObject row, QString labelKey, QString current,
                            std::function<QCoro::Task<core::RestResult>(QString)> call);
    QCoro::Task<> stokEkleCikar(QString yon, QJsonObject row);
    QCoro::Task<> rafUrunDegistir(QJsonObject row);
    QCoro::Task<> loadGroupProducts();
    QWidget *productBody(QStackedWidget *stack, QString rafId);
    void showGroupProducts();
    QWidget *productCard(const QJsonObject &product, bool search, std::function<void()> choose,
                         QWidget *parent);
    void chooseProduct(QString rafId, QString productId, QPointer<QStackedWidget> stack);

    report::ReportModelPtr m_model;
    OtomatApi m_api;
    widget::UrunAraPanel::Search m_search;
    QJsonArray m_machines;
    std::optional<QJsonObject> m_selected;
    QJsonArray m_groups;
    std::optional<QJsonObject> m_selectedGroup;
    QJsonArray m_groupProducts;
    bool m_groupProductsRequested = false;
    bool m_groupProductsLoading = true;
    bool m_saving = false;
    core::LatestRequest m_groupRequests;
    QString m_searchText;
    widget::TextController *m_adet = nullptr;
    widget::TextController *m_aciklama = nullptr;
    QPoint m_lastPress;

    // The open product dialog's parts.
    QPointer<QWidget> m_groupArea;
    QPointer<QWidget> m_chips;
    QPointer<QVBoxLayout> m_productRows;
    QPointer<QWidget> m_productBusy;
    QString m_dialogRafId;
    QPointer<QStackedWidget> m_dialogStack;
};

} // namespace otomat
