#pragma once

// Two read-only views of one statement row: the row detail dialog that the receipt icon of
// every ledger row opens, and the order page that the edit icon of an order, expense or wallet
// credit row opens with the row's own figures.
//
// The detail dialog's texts are fixed Turkish texts in every language, as the staff know them
// from the ledger's printed form; the order page goes through the translation keys.

#include "module/finans/model/statement_rules.h"
#include "page/overlay_dialog.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace finans {

//! What the detail dialog shows for a row's "islem_turu".
struct ExtreRowType
{
    QColor header;    //!< the header band's colour (material shade 700)
    QString iconName; //!< the header's material icon
    QString title;    //!< the dialog's title
    QString typeText; //!< the "İşlem Türü" value
};
//! The type of a row: "siparis", "masraf", "tahsilat", "odeme", else the grey "İşlem Detayı"
//! with the raw value as the type text.
ExtreRowType extreRowType(const QJsonValue &islemTuru);
//! An amount of the dialog: two decimals, a point, no grouping, then " TL"; "0.00 TL" when
//! missing or unreadable. -25.5 is "-25.50 TL".
QString extreAmountText(const QJsonValue &value);
//! The payment kind: "-" when missing or empty; "credit", "cash", "card" in any case as
//! "Kredi", "Nakit", "Kart"; any other value as it came.
QString extrePaymentTypeText(const QJsonValue &optype);

//! The read-only detail of one statement row, over the window (a tap outside closes it).
class ExtreRowDetail final : public core::OverlayDialog
{
    Q_OBJECT
public:
    ExtreRowDetail(QWidget *window, QJsonObject row);

    //! Opens the dialog for `row` over the window of `context` and returns at once.
    static QPointer<ExtreRowDetail> showFor(QWidget *context, QJsonObject row);

    //! The value shown beside `label` ("Tutar", "İşlem ID", ...); none when that line is absent.
    std::optional<QString> valueOf(const QString &label) const;
    //! The colour of the value beside `label`.
    QColor valueColor(const QString &label) const;
    //! The titles of the cards shown, in order.
    QStringList cardTitles() const;
    //! The status chips shown ("Askıda", "Gecikmeli Ödendi").
    QStringList chips() const;
    QString title() const;
    QColor headerColor() const { return m_type.header; }
    QToolButton *closeButton() const { return m_close; }
    QPushButton *kapatButton() const { return m_kapat; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToWindow();

    QJsonObject m_row;
    ExtreRowType m_type;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QPushButton *m_kapat = nullptr;
    QWidget *m_body = nullptr;
};

//! The order page reached from the statement: the figures the ledger row holds about the order
//! (number, date, description, amount, wallet credit used, open part, part covered by
//! instalments, state). Closes through its own app bar.
class SiparisGoruntulePage final : public QWidget
{
    Q_OBJECT
public:
    //! `symbol` is the account currency's, written after every amount.
    SiparisGoruntulePage(const statement::StatementRow &row, const QString &symbol,
                         QWidget *parent = nullptr);

    //! The value beside the translated label of `key`; none when that line is absent.
    std::optional<QString> valueOf(const QString &key) const;

private:
    QHash<QString, QLabel *> m_values;
};

} // namespace finans
