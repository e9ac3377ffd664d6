#pragma once

// What the order detail shows, decided apart from the widgets that show it: the flags of the
// order (cancelled, credit or system, invoiceable), which actions the side column offers, a
// line's invoicing cell, and the painted rows of a payment, an instalment and an invoice. The
// page builds its widgets and its delegate's rows from these.

#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace muhasebe {

class SiparisDetayNotifier;

//! The order's flags; a missing order or field counts as false.
struct SiparisFlags
{
    bool cancelled = false;
    bool creditOrSystem = false;
    //! A line with something left to invoice that is not left out, the order is to be invoiced
    //! and is neither credit nor system.
    bool invoiceable = false;
    bool noInvoice = false;
    //! The lines' invoicing column: neither cancelled nor credit or system.
    bool invoicingColumn() const { return !cancelled && !creditOrSystem; }
};
SiparisFlags siparisFlagsOf(const std::optional<core::ServerRecord> &order,
                            const QList<core::ServerRecord> &items);

//! What the side column holds, in order.
struct SideColumn
{
    bool cancelledNotice = false;
    bool invoiceButton = false;
    bool actionsPanel = false;
    bool collect = false;
    bool instalment = false;
    //! The divider after the collection and instalment buttons.
    bool moneyDivider = false;
    bool credit = false;
    bool edit = false;
    bool cancel = false;
    bool invoicesPanel = false;
    bool summary = false;
};
//! `canCollect` and `canPlan`: the user holds "st_add_payment" and "st_cretate_order_taksit" of
//! "finans".
SideColumn sideColumnOf(const std::optional<core::ServerRecord> &order,
                        const QList<core::ServerRecord> &items,
                        const QList<core::ServerRecord> &invoices, core::Money openBalance,
                        bool canCollect, bool canPlan);

//! A line's invoicing cell.
enum class LineInvoicing {
    //! Left out: only the include button.
    include,
    //! Nothing invoiced yet: the amount left and the exclude button.
    amountAndExclude,
    //! Partly invoiced: the amount left alone.
    amount,
};
LineInvoicing lineInvoicingOf(const core::ServerRecord &line);

//! One text of a painted row.
struct RowText
{
    QString text;
    QColor color{};
    int size = 13;
    int weight = 400;
    bool struck = false;
};

//! A payment or instalment row as its delegate paints it: a frame (colour and ground), lines
//! of texts from the top, and a text at the right of the first line.
struct LinkRow
{
    QColor frame;
    QColor ground;
    QList<QList<RowText>> lines;
    RowText right;
    //! The id the row's tap opens.
    QString openId;
};

//! A payment link of the order `siparisId`, its money in `formatCurrency`'s words without the
//! symbol.
LinkRow paymentRow(const core::ServerRecord &link, const QString &siparisId);
//! An instalment link; overdue when its due moment lies before `now`.
LinkRow instalmentRow(const core::ServerRecord &link, const QString &siparisId,
                      const SiparisDetayNotifier &notifier, const QDateTime &now);
bool instalmentOverdue(const core::ServerRecord &link, const QDateTime &now);
//! The text size of each line of a payment's or an instalment's row, from the top, read
//! without building the row's texts: its list lays every row out by these and builds only the
//! rows it paints. They agree with `paymentRow` and `instalmentRow`.
QList<int> paymentLineSizes(const core::ServerRecord &link);
QList<int> instalmentLineSizes(const core::ServerRecord &link);

//! An invoice row of the side column.
struct InvoiceRow
{
    QString number;
    QString typeBadge;
    QColor badgeColor;
    QString date;
    //! Empty for a paper invoice.
    QString statusLabel;
    QColor statusColor;
    QString statusIcon;
    QString amount;
    QString objectId;
};
InvoiceRow invoiceRowOf(const core::ServerRecord &invoice);

} // namespace muhasebe
