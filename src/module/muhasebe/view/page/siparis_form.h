#pragma once

// The order editor's pages: a new sales order (`YeniSatis`), a new purchase order (`YeniAlis`)
// and the edit of a stored order (`SiparisDuzenle`), each over its own state and one form,
// `SiparisForm`: branch and customer, the header (date, department, project, status, number,
// representative, currency and rate, stock), the shared lines table, the totals and, for a new
// order, its collections or payments and the instalment plan. A saved new order closes its page
// with the order's identifier; a sale then opens the order's detail in its place. A failed edit
// load shows why with a retry, never an endless loading page.

#include "module/muhasebe/notifier/siparis_notifier.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

namespace muhasebe {

class DocumentLinesTable;
class DocumentTotalsPanel;

class SiparisForm final : public QWidget
{
    Q_OBJECT
public:
    //! Opens the detail of a saved sales order in place of the form's page.
    using OpenSaved = std::function<void(QWidget *context, QString orderId)>;

    //! `edit` is the stored order's form: no payments, "guncelle" in place of "kaydet".
    SiparisForm(SiparisNotifier &notifier, bool edit, QWidget *parent = nullptr);
    ~SiparisForm() override;

    SiparisNotifier &notifier() const { return m_notifier; }
    DocumentLinesTable *linesTable() const;
    DocumentTotalsPanel *totalsPanel() const;
    void setOpenSaved(OpenSaved open) { m_openSaved = std::move(open); }

    // What the controls run.
    void chooseCustomer(std::optional<QJsonObject> customer);
    void chooseCurrency(const QString &currencyId);
    //! Saves a new order or updates the stored one; a refusal keeps every entry.
    QCoro::Task<bool> save();
    //! The identifier of the last successful save.
    const QString &savedId() const { return m_savedId; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QByteArray shape() const;
    void rebuild();
    QWidget *branchRow();
    QWidget *customerBox();
    QWidget *headerGrid();
    QWidget *loadFailure();
    void fitLinesHeight();

    SiparisNotifier &m_notifier;
    bool m_edit = false;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_busy = nullptr;
    QPointer<DocumentLinesTable> m_lines;
    QPointer<DocumentTotalsPanel> m_totals;
    QPointer<QWidget> m_payments;
    QByteArray m_shape;
    OpenSaved m_openSaved;
    QString m_savedId;
    bool m_saving = false;
};

//! The page of a new sales or purchase order; a given customer is fixed on it.
class YeniSiparisPage final : public QWidget
{
    Q_OBJECT
public:
    YeniSiparisPage(FaturaType direction, std::optional<QJsonObject> customer,
                    QList<QJsonObject> branches, QWidget *parent = nullptr);
    ~YeniSiparisPage() override;
    SiparisNotifier &notifier() { return *m_notifier; }
    SiparisForm *form() const { return m_form; }

private:
    std::unique_ptr<SiparisNotifier> m_notifier;
    SiparisForm *m_form = nullptr;
};

//! The edit page of a stored order.
class SiparisDuzenle final : public QWidget
{
    Q_OBJECT
public:
    SiparisDuzenle(QString orderId, QList<QJsonObject> branches, QWidget *parent = nullptr);
    ~SiparisDuzenle() override;
    SiparisDuzenleNotifier &notifier() { return *m_notifier; }
    SiparisForm *form() const { return m_form; }

private:
    std::unique_ptr<SiparisDuzenleNotifier> m_notifier;
    SiparisForm *m_form = nullptr;
};

//! The branches the signed-in user works in, as the editors take them.
QList<QJsonObject> userBranches();
//! A new document's branch among `branches`: the one chosen in the app bar when it is offered,
//! else the only one; none otherwise.
std::optional<QJsonObject> defaultBranch(const QList<QJsonObject> &branches);

} // namespace muhasebe
