#pragma once

// The till's order receipt: the cart's lines with quantity and unit price, and the total, laid
// out on A4 and handed to the printer seam (the system print dialog; PDF files in tests). The
// receipt is made of the cart as it stood when printing was asked for: the sale screen empties
// the cart right after a sale, before the dialog has been answered.

#include "core/money/money.h"

#include <QCoroTask>
#include <QList>
#include <QPageLayout>
#include <QPointer>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace norvikmarket {

struct CartModel;

//! One row of the receipt, texts as printed.
struct ReceiptLine
{
    QString productName;
    //! The quantity and the unit price after discount: "3.0 Adet * 12.50TL".
    QString quantityAndPrice;
};

//! What a receipt shows, made of a cart at one moment.
struct ReceiptContent
{
    QString title;
    QList<ReceiptLine> lines;
    //! Each line's unit price times its quantity, rounded to the kuruş, summed.
    core::Money total;
};

//! An amount with two decimals and a point, no grouping, no currency: "37.50".
QString receiptAmountText(core::Money amount);

//! The receipt of `cart` as it stands now; every text already passed through `fixLang`.
ReceiptContent receiptContent(const CartModel &cart);

//! A4 portrait with 2 cm margins on every side.
QPageLayout receiptPageLayout();

//! Lays the receipt out on `device`, which is set to `receiptPageLayout` whatever it offered;
//! the rows flow onto further pages. False when the device refused to paint or to add a page.
bool paintReceipt(QPagedPaintDevice &device, const ReceiptContent &content);

//! Prints the receipt of `content` through the printer seam under the job name "order_id_#";
//! true when the printer took the job, false when the dialog was cancelled or printing failed.
QCoro::Task<bool> printReceipt(QPointer<QWidget> context, ReceiptContent content);

//! The receipt printing of a sale screen.
class Printer
{
public:
    virtual ~Printer() = default;

    //! Prints the receipt of `cart` as it stands now; returns at once, the print dialog opens
    //! and the outcome is only logged (a cancelled or failed receipt leaves the sale as it is).
    void printPdf(const CartModel &cart, QWidget *context = nullptr);

    //! The empty text when `text` is empty or blank, otherwise `tofixLang` of it.
    static QString fixLang(const QString &text);
    //! `text` with ş Ş ı İ ö Ö ç Ç ğ Ğ ü Ü written as s S i I o O c C g G u U.
    static QString tofixLang(const QString &text);
};

} // namespace norvikmarket
