#pragma once

// The follow button of a customer row and its follow dialog. The button shows the host's
// "followed" or "not followed" face, or nothing for a user without the right of that change
// ("takipEkleme" to follow, "takipIptal" to release); a tap opens the dialog, which reads the
// customer's follow-up detail afresh each time it opens, offers the representatives as followers
// and follows or releases the customer. After a change the host's callback runs.
//
// A report whose cells the table paints has no widget per row: it shows `cellView` and opens
// `openFollowDialog` on a press, the same dialog the button opens.

#include "core/model/server_record.h"
#include "report/column/auto_report_column.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace crm {

class TakipSistemiApi;

//! What the follow dialog shows and holds while it is open.
struct TakipDialogState
{
    bool loading = true;
    bool requested = false;
    //! The failed detail request, shown with a retry button in place of the form.
    std::optional<core::RestResult> failure;
    //! The customer's current follow-up; empty when the customer is not followed.
    QJsonObject takip;
    QList<core::ServerRecord> temsilciler;
    std::optional<core::ServerRecord> follower;
};

class TakipWidget : public QWidget
{
    Q_OBJECT
public:
    //! Makes one face of the button (the host's look of each state).
    using ContentBuilder = std::function<QWidget *()>;

    //! `takipData`: the host row's follow-up record; null or absent when not followed.
    TakipWidget(QString customerId, QString displayName, QJsonValue takipData,
                ContentBuilder notFollowed, ContentBuilder followed, std::function<void()> onChange,
                QWidget *parent = nullptr);

    bool isFollowed() const { return m_followed; }
    //! Opens the dialog as a tap does; true when it ended in a change (the callback has run).
    QCoro::Task<bool> tap();

    //! Whether a host's row data counts as followed.
    static bool followedBy(const QJsonValue &takipData);
    //! Whether the signed-in user sees the button of a customer in that state.
    static bool visibleFor(bool followed);
    //! The follow cell of a painted report row: the "takibe_al" or "takibi_iptal" action, or an
    //! empty cell for a user who may not make that change.
    static report::CellView cellView(bool followed);
    //! The follow dialog for one customer: true when the customer was followed or released.
    static QCoro::Task<bool> openFollowDialog(QWidget *context, QString customerId,
                                              QString displayName);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_customerId;
    QString m_name;
    bool m_followed = false;
    std::function<void()> m_onChange;
    bool m_open = false;
};

} // namespace crm
