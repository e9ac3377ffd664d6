#pragma once

// The totals block under a document's lines: subtotal, line discounts, gross, stopaj, ÖTV,
// accommodation tax, VAT, the withheld VAT by share, the net payable and the stopaj rate
// choice; with the payment summary (new orders) also what was paid, the wallet credit used
// (sales only), the instalments (sales only) and what stays open. It computes nothing: it shows
// the notifier's last figures with the document currency's symbol and refreshes in place when
// the notifier changes, so the credit field keeps its focus while the user types.

#include "module/muhasebe/notifier/fis_fatura_notifier.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace widget {
class TextController;
} // namespace widget

namespace muhasebe {

struct TotalsPanelOptions
{
    //! Paid, credit, instalments and open amount in a column of their own.
    bool paymentSummary = false;
    //! A sales document: the summary has the credit field and the instalments.
    bool sales = true;
};

class DocumentTotalsPanel final : public QWidget
{
    Q_OBJECT
public:
    DocumentTotalsPanel(FisFaturaParentNotifier &notifier, TotalsPanelOptions options = {},
                        QWidget *parent = nullptr);

    //! The amount label of a row by its object name ("araToplam", "genelToplam", ...); null
    //! while the row is not shown.
    QLabel *amountLabel(const QString &name) const;
    //! The wallet credit as typed; its error shows under the field.
    QString creditText() const;
    void setCreditText(const QString &text);

private:
    void refresh();
    void addRow(QGridLayout *grid, int &row, const char *labelKey, const QString &amount,
                const char *name, int kind);

    FisFaturaParentNotifier &m_notifier;
    TotalsPanelOptions m_options;
    QWidget *m_sums = nullptr;
    QWidget *m_summary = nullptr;
    // The rows shown now; replaced ones wait for their deletion.
    QPointer<QWidget> m_sumsContent;
    QPointer<QWidget> m_summaryContent;
    QPointer<widget::TextController> m_credit;
    QLabel *m_creditError = nullptr;
};

} // namespace muhasebe
