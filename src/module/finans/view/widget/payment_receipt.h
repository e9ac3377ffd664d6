#pragma once

#include "core/money/money.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPageLayout>
#include <QPointer>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace finans {

//! One line of the receipt's details box: a translated label beside its value.
struct ReceiptDetailLine
{
    QString labelKey; //!< the catalogue key of the label, for tests and logs
    QString label;
    QString value;

    bool operator==(const ReceiptDetailLine &) const = default;
};

//! Everything the payment receipt prints, read from one payment record.
struct PaymentReceiptContent
{
    bool collection = true; //!< "direction" "in"; otherwise money paid out
    //! A cancelled record: the page offers no print for it, but a receipt made anyway says so.
    bool cancelled = false;
    QString title;      //!< the translated kind of transaction, in capitals
    QString branchName; //!< "branchName" of "sube"
    QString createdAt;  //!< "createdAt" as "dd-MM-yyyy HH:mm", local time
    QString amountLabel;
    core::Money amount; //!< "total" in the payment's currency
    QString currencySign;
    QString amountText; //!< the amount's money text, a blank and the currency sign
    QString sourceText; //!< cash, card or transfer; empty for any other source
    QString accountName;
    //! Date, member account, source, document number, note and identifier, in print order.
    QList<ReceiptDetailLine> details;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

//! The receipt of `payment` (a payment record as the payment detail call returns it) in the
//! active language; `direction` mirrors the page for right-to-left languages.
PaymentReceiptContent paymentReceiptContent(const QJsonObject &payment,
                                            Qt::LayoutDirection direction);
//! The same in the application's layout direction.
PaymentReceiptContent paymentReceiptContent(const QJsonObject &payment);

//! The paper the receipt is laid out for: A4 portrait with 40 points on every side.
QPageLayout paymentReceiptPageLayout();

//! Paints the receipt on the first page of `device`, into its paintable area; false when the
//! device cannot be painted on.
bool paintPaymentReceipt(QPagedPaintDevice &device, const PaymentReceiptContent &content);

//! The family the receipt is set in: Roboto when its files are found (beside the program or
//! among the system's fonts), else the application's font.
QString paymentReceiptFontFamily();

//! Prints the receipt of `payment` through the application's printer (the system print dialog
//! unless replaced) and tells the user the outcome: "makbuz_yazdirildi" once printed, the
//! print error when the record is missing or printing failed, nothing when the user closed the
//! dialog. True when the receipt was handed to the printer; never throws.
QCoro::Task<bool> printPaymentReceipt(QPointer<QWidget> context, QJsonObject payment);

} // namespace finans
