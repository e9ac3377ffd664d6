#pragma once

// The passes-by-day statistics: for the branch chosen in the window's branch selection and a
// range of days, the entries through the devices and the distinct persons, each split into
// women, men and the server's total, as two bar charts. The range runs from 00:00 of the start
// day to 23:59:59.999 of the end day (both today when the page opens); days chosen in the fields
// are held until "sorgu" or a change of branch queries with them. Only the latest query's reply
// is shown; a failure shows the request error panel with "tekrar_dene", which repeats the query
// with the same branch and days.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

namespace widget {
class BranchNotifier;
class BranchSelectorWidget;
class ColumnChart;
class SButton;
class SDateInput;
class TextController;
} // namespace widget

namespace geciskontrol {

//! The passes-by-day statistics page.
class GuneGoreGecisler : public QWidget
{
    Q_OBJECT
public:
    //! Asks for the statistics of `branch` (none: every branch) from `start` to `end`.
    using Query = std::function<QCoro::Task<core::RestResult>(
        std::optional<core::ServerRecord> branch, QDateTime start, QDateTime end)>;

    //! `branches` null: the window's branch state, or, without a window, none chosen. `query`
    //! empty: the day statistics of the page's own GecisKontrolProvider. The first query starts
    //! at once.
    explicit GuneGoreGecisler(widget::BranchNotifier *branches = nullptr, Query query = {},
                              QWidget *parent = nullptr);
    ~GuneGoreGecisler() override;

    //! The range of the next query.
    QDateTime startDate() const { return m_startDate; }
    QDateTime expiryDate() const { return m_expiryDate; }
    //! Holds `day` as the start (00:00) or the end (23:59:59.999) of the next query's range and
    //! shows it in its field, as a choice in the field does; queries nothing.
    void chooseStartDay(QDate day);
    void chooseEndDay(QDate day);
    //! Queries again with the held branch and range ("sorgu").
    void query();

    //! The frame that shows progress, the body or the error panel.
    widget::BranchSelectorWidget *frame() const { return m_frame; }
    //! The body's parts while the body is shown, else null.
    widget::SDateInput *startInput() const;
    widget::SDateInput *endInput() const;
    //! "sorgu".
    widget::SButton *queryButton() const;
    //! "toplam_cihaz_giris_sayisi" over "gun" and "tekil_kisi_sayisi" over "tekil".
    widget::ColumnChart *entriesChart() const;
    widget::ColumnChart *personsChart() const;
    //! The error panel's "tekrar_dene" while a failure is shown, else null.
    QAbstractButton *retryButton() const;

private:
    QWidget *buildBody(QWidget *context, const QJsonObject &result);

    GecisKontrolProvider m_provider;
    Query m_query;
    widget::TextController *m_startText = nullptr;
    widget::TextController *m_endText = nullptr;
    QDateTime m_startDate;
    QDateTime m_expiryDate;
    widget::BranchSelectorWidget *m_frame = nullptr;
    QPointer<widget::SDateInput> m_startInput;
    QPointer<widget::SDateInput> m_endInput;
    QPointer<widget::SButton> m_queryButton;
    QPointer<widget::ColumnChart> m_entriesChart;
    QPointer<widget::ColumnChart> m_personsChart;
};

//! The page as the module's routes and buttons open it.
QWidget *createGuneGoreGecisler();

} // namespace geciskontrol
