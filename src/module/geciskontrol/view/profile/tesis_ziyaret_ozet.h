#pragma once

// The member's facility visit summary, the body of the visit-history dialog: the chosen month
// as a grid of numbered day cells (visited green, a past day without a visit red, days to come
// in the primary tint) over a drop-down of the last thirteen months. The server says which days
// were visited; the grid only lays the month out on the summary's clock. Only the reply of the
// latest month asked for is shown, so a late reply of a month chosen before never replaces the
// current one; a failed load shows its error with a retry, never a month of red days.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/model/member_entry_rules.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class SDropDown;
}

namespace geciskontrol {

//! The month grid: painted cells, no widget per day; mirrored right to left.
class VisitMonthGrid : public QWidget
{
    Q_OBJECT
public:
    explicit VisitMonthGrid(QWidget *parent = nullptr);

    void setCells(QList<VisitDay> cells);
    const QList<VisitDay> &cells() const { return m_cells; }
    //! Where cell `index` (0-based) is drawn.
    QRect cellRect(int index) const;
    QSize sizeHint() const override;
    //! The size of the longest month (four rows): the room the dialog keeps for the grid, so a
    //! dialog sized while the spinner shows does not cut the month off.
    static QSize largestSize();
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<VisitDay> m_cells;
};

class TesisZiyaretOzet : public QWidget
{
    Q_OBJECT
public:
    //! One month's request: the first day of the month at 00:00 local time and the member.
    using MonthCall = std::function<QCoro::Task<core::RestResult>(QDateTime start, QString userId)>;

    //! `now` is the summary's clock (default: the present moment); `call` replaces the server
    //! request (default: `GecisKontrolProvider::tesisZiyaretOzet` of the summary's own client).
    explicit TesisZiyaretOzet(QString userId, std::function<QDateTime()> now = {},
                              MonthCall call = {}, QWidget *parent = nullptr);

    const QList<QDate> &months() const { return m_months; }
    const QDate &selectedMonth() const { return m_selected; }
    bool isLoading() const { return m_loading; }
    //! Why the last load failed; none after a success.
    const std::optional<QString> &failure() const { return m_failure; }
    const QJsonArray &days() const { return m_days; }

    //! Makes `month` the selected month and loads it, as the drop-down does.
    void selectMonth(const QDate &month);
    //! Loads the selected month; completes when its reply was shown or dropped.
    QCoro::Task<> load();

signals:
    //! A load ended and its outcome is shown.
    void loaded();

private:
    void rebuild();

    QString m_userId;
    std::function<QDateTime()> m_now;
    MonthCall m_call;
    GecisKontrolProvider m_provider;
    QList<QDate> m_months;
    QDate m_selected;
    bool m_loading = true;
    std::optional<QString> m_failure;
    QJsonArray m_days;
    core::LatestRequest m_loads;
    QVBoxLayout *m_body = nullptr;
    widget::SDropDown *m_monthDrop = nullptr;
};

} // namespace geciskontrol
