#pragma once

// `OtomatLoglar`: the vending device log, a column report of what the club's machines reported
// to the server (vends, balance queries, loads and the like), one row per event, newest first
// as the server pages them. The page only reads. Its status and avatar cells are painted by the
// page's delegate from the row itself; every other cell is text.

#include "core/i18n/value_keys.h"
#include "module/otomat/api/otomat_api.h"
#include "page/manager.h"
#include "report/column/auto_report_column.h"
#include "report/page/core_auto_report_page.h"
#include "widget/display/visible_avatar_store.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace otomat {

//! The sign in a log line's status cell.
enum class LogStatusIcon {
    None,   //!< a line of any type but "sale" and "getBalance"
    Ok,     //!< a green check: the status is exactly "ok"
    Failed, //!< a red warning triangle: any other status, or none
};

//! The status sign of a log line: for "sale" and "getBalance", `Ok` when its "status" is "ok",
//! else `Failed`; `None` for every other type.
LogStatusIcon logStatusIcon(const QJsonObject &row);

//! The member a log line names, as the avatar cell draws it: the "avatar" record when it is one
//! and carries a "uname" that is not empty; none otherwise.
std::optional<QJsonObject> logAvatar(const QJsonObject &row);

//! The words of a log line's "type" (a vend, a balance query, a load) and "status" (the export's
//! text of the status sign); a value the tables do not know shows as the machine sent it.
const core::ValueKeys &logTypeKeys();
const core::ValueKeys &logStatusKeys();

//! The log's twelve columns in their order: status, avatar, createdAt, uname, devicename, raf,
//! productName, productPrice, eer, errorMessage, type, title.
QList<report::AutoReportColumn> otomatLogColumns();

class OtomatLoglar final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    //! Side of the member's picture in the avatar cell, in logical pixels.
    static constexpr int kAvatarSide = 32;

    explicit OtomatLoglar(QWidget *parent = nullptr);

    widget::VisibleAvatarStore *avatars() const { return m_avatars; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override { return otomatLogColumns(); }
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    OtomatApi m_api;
    QPointer<widget::VisibleAvatarStore> m_avatars;
};

//! A new device log page.
QWidget *createOtomatLoglar(QWidget *parent = nullptr);

} // namespace otomat
