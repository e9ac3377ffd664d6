#pragma once

// The payment, instalment and plan dialogs of the document editors, over the document core.
// An editor's totals or payments panel opens them from its buttons:
//
//     co_await openPaymentDialog(this, notifier);       // "tahsilat_ekle"
//     co_await openInstalmentDialog(this, notifier);    // "taksit_ekle"
//     co_await openPlanBuilder(this, notifier);         // "plan_olusturucu"
//
// Each completes with true when it added something (the notifier has then recalculated and
// notified). The amount checks are plain functions, so an editor that takes amounts elsewhere
// (the wallet credit of the totals panel) refuses them the same way.

#include "core/money/money.h"
#include "module/muhasebe/notifier/fis_fatura_notifier.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace muhasebe {

//! A typed amount read for the document: the amount, or the translated reason it is refused.
struct AmountCheck
{
    std::optional<core::Money> amount;
    QString error;
    bool ok() const { return amount.has_value(); }
};

//! A payment or instalment amount: readable (the amount reader's message otherwise), above 0
//! ("tutar_sifirdan_buyuk_olmali") and not above the open amount ("tutar_acikta_meblagi_asiyor").
AmountCheck checkDocumentAmount(const QString &text, core::Money open);
//! The wallet credit: blank is 0; readable, not below 0 ("kredi_negatif_olamaz") and not above
//! the net payable ("kredi_odenecek_tutari_asiyor").
AmountCheck checkCredit(const QString &text, core::Money netPayable);
//! A single instalment: its amount as `checkDocumentAmount`, and a due date
//! ("vade_tarihi_secin").
AmountCheck checkInstalment(const QString &amountText, const std::optional<QDate> &due,
                            core::Money open);

//! The whole days from `now` to `due`, truncated toward zero (the plan builder's days field).
int daysUntil(const QDateTime &now, const QDateTime &due);

//! The add-payment dialog: source, amount (prefilled with the open amount), and the register,
//! or the bank and its account.
QCoro::Task<bool> openPaymentDialog(QWidget *context, FisFaturaParentNotifier &notifier);
//! The add-instalment dialog: amount (prefilled with the open amount) and due date, no day
//! before today; the due date stays from the last use.
QCoro::Task<bool> openInstalmentDialog(QWidget *context, FisFaturaParentNotifier &notifier);
//! The plan builder: amount, count and first due (31 days on, or a number of days), with a
//! preview of the temporary plan; "ekle" appends the preview to the instalments.
QCoro::Task<bool> openPlanBuilder(QWidget *context, FisFaturaParentNotifier &notifier);

//! The row under a new document's totals: the collections ("tahsilatlar", or the payments of a
//! purchase) with their add button, and for a sale the instalment plan ("taksitler") with its
//! single and plan-builder buttons; every entry has a remove button. Build it again when the
//! lists change; `owner` carries the dialogs and the connections.
QWidget *documentPaymentsBlock(QWidget *owner, FisFaturaParentNotifier &notifier, bool purchase);

} // namespace muhasebe
