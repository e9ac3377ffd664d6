#pragma once

// The three document reports on the report framework: documents missing a file
// ("dosyasi_eksik_evraklar"), document alerts ("evrak_uyarilari") and expired documents
// ("suresi_dolan_evraklar"). Each row is one member document with its member, special code and
// file joined in; its cells are painted by `EvrakCellDelegate`, no widget per row. The member's
// name opens the profile, the info button the details dialog, which shows the document's rows,
// its file with a view button and its id with a copy button; an active alert that is past can
// be confirmed there, locally: nothing is stored and nothing is sent. The rules of a row are
// those of evrak_rules.h, asked with the page's clock.

#include "module/evraktakip/api/evrak_takip_rapor_api.h"
#include "module/evraktakip/model/evrak_rules.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"
#include "report/view/report_cell_delegate.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
class VisibleAvatarStore;
} // namespace widget

namespace evraktakip {

//! How a column of a document report is painted beyond the framework's own cells.
enum class EvrakCell {
    plain,      //!< the framework's cell (text, badge, icon button)
    avatar,     //!< the member's picture, else the initials on the gender's colour
    document,   //!< the file's icon and the name in bold over the description
    pastDate,   //!< a warning sign before a past date, the time below
    alertBadge, //!< the alert badge, an error sign after the label of a past active alert
    message,    //!< the alert message in a light box, italic when there is none
    days,       //!< the expired days in a box of the urgency colour over "gun"
};

//! Paints the document reports' cells from the `CellView` the page built for them.
class EvrakCellDelegate final : public report::ReportCellDelegate
{
    Q_OBJECT
public:
    //! `avatars` gives the members' pictures of the rows on screen (none: initials only).
    EvrakCellDelegate(QList<EvrakCell> kinds, widget::VisibleAvatarStore *avatars,
                      QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QList<EvrakCell> m_kinds;
    QPointer<widget::VisibleAvatarStore> m_avatars;
};

class EvrakRaporPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    //! `clock` gives the current instant (the system's when unset).
    explicit EvrakRaporPage(EvrakReport kind, Clock clock = {},
                            widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);

    EvrakReport kind() const { return m_kind; }
    QDateTime now() const { return m_clock(); }
    //! The cells of one row, one per column.
    QList<report::CellView> cellsOf(const QJsonObject &row) const;
    //! How each column is painted.
    QList<EvrakCell> cellKinds() const;
    //! The members' pictures of the rows on screen; null for the expired report (initials).
    widget::VisibleAvatarStore *avatars() const { return m_avatars; }
    //! The query sent last, in its wire order (for the tests).
    const core::WireQuery &lastQuery() const { return m_lastQuery; }

    //! Opens the member's profile; nothing for a row without "userId".
    void openMember(const QJsonObject &row);
    //! The details dialog of `row`; after "uyariyi_onayla" the confirmation follows.
    QCoro::Task<> showDetails(QJsonObject row);
    //! The alert's confirmation: "onayla" tells "uyari_onaylandi" and changes nothing.
    QCoro::Task<> confirmAlert(QJsonObject row);

    //! The column of the member's name and of the details button.
    static constexpr int kMemberColumn = 1;
    int detailsColumn() const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override { return cellsOf(row); }

private:
    QWidget *detailsBody(const QJsonObject &row) const;

    EvrakReport m_kind;
    Clock m_clock;
    report::ReportModelPtr m_model;
    EvrakTakipRaporApi m_api;
    core::WireQuery m_lastQuery;
    widget::VisibleAvatarStore *m_avatars = nullptr;
};

} // namespace evraktakip
