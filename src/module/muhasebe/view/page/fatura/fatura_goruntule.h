#pragma once

// The invoice view: one stored invoice read and, while it is a draft, completed: line amounts
// and quantities corrected within what the order line has free, lines removed (never the last),
// missing order lines added, the billing party chosen, and an e-invoice or e-archive draft
// handed over for sending. Amounts are read and written in kuruş with the invoice's currency.
// The lines are a list model painted by a delegate, so a long invoice opens as fast as a short
// one. Every change reloads the invoice; a failed reload keeps what was shown.

#include "core/async/latest_request.h"
#include "module/muhasebe/api/fatura_api.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QWidget>
#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace muhasebe {

//! The invoice's lines for the list.
class FaturaKalemModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1, PositionRole, AmountRole, DetailRole };
    using QAbstractListModel::QAbstractListModel;

    void setLines(QList<QJsonObject> lines, QString currencyCode, bool draft);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    const QList<QJsonObject> &lines() const { return m_lines; }
    bool isDraft() const { return m_draft; }

private:
    QList<QJsonObject> m_lines;
    QString m_currency;
    bool m_draft = false;
};

class FaturaGoruntule final : public QWidget
{
    Q_OBJECT
public:
    enum class View { Loading, NotFound, Invoice };
    using Confirm = std::function<QCoro::Task<bool>(QWidget *context, QString title)>;
    //! The detail call; the invoice client's `faturaDetay` unless a benchmark answers itself.
    using DetailCall = std::function<QCoro::Task<core::RestResult>(QString objectId)>;

    explicit FaturaGoruntule(QString objectId, DetailCall detail = {}, QWidget *parent = nullptr);

    View view() const { return m_view; }
    bool isDraft() const { return m_draft; }
    bool isBusy() const { return m_busy; }
    const QJsonObject &fatura() const { return m_fatura; }
    const std::optional<QJsonObject> &selectedParty() const { return m_selectedParty; }
    const QList<QPair<QString, QString>> &partyCheck() const { return m_partyCheck; }
    FaturaKalemModel *lineModel() const { return m_lineModel; }
    QListView *lineList() const { return m_lineList; }
    //! The amount and quantity fields of the line being edited; null while none is.
    QLineEdit *editAmount() const { return m_editAmount; }
    QLineEdit *editQuantity() const { return m_editQuantity; }
    QPushButton *sendButton() const { return m_sendButton; }
    //! The amount field of a missing line.
    QLineEdit *missingAmount(const QString &id) const { return m_missingFields.value(id); }
    //! The confirmation asked before deletions and sending (a dialog unless a test sets one).
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    QCoro::Task<> load();
    void startEdit(int row);
    void cancelEdit();
    QCoro::Task<> saveEdit();
    QCoro::Task<> deleteLine(int row);
    QCoro::Task<> deleteInvoice();
    void setMissingSelected(const QString &id, bool selected);
    QCoro::Task<> addMissingLines();
    //! Chooses the party; a refusal puts the previous choice back.
    QCoro::Task<> chooseParty(QJsonObject party);
    //! Opens the party form for a new party (none) or the given one; a saved party is chosen.
    void openPartyForm(std::optional<QJsonObject> party);
    //! The customer's parties: choose, edit, delete another one, or add a new one.
    QDialog *openPartyChooser();
    //! The sending dialog of an e-invoice or e-archive draft.
    QDialog *openSending();
    //! Fetches the PDF with the session and shows it in a dialog; null when it could not be had.
    QCoro::Task<QDialog *> openPdf();
    //! Writes the shown PDF to `path`; false (and a notice) when it could not be written.
    bool savePdf(const QString &path);
    //! Money text of an amount in the invoice's currency.
    QString money(double amount) const;

signals:
    void loaded();
    void closeRequested();

private:
    void buildContent();
    QWidget *headerCard();
    QWidget *linesCard();
    QWidget *totalsCard();
    QWidget *statusCard();
    QWidget *sendingCard();
    QWidget *missingCard();
    QWidget *editPanel();
    void setBusy(bool busy);
    QCoro::Task<> send(QDialog *dialog, GonderimSecimi secim, bool archive);
    //! One change of the draft: busy while it runs, its refusal shown, a reload after success.
    QCoro::Task<bool> change(std::function<QCoro::Task<core::RestResult>()> call,
                             const char *successKey);

    QString m_objectId;
    FaturaApi m_api;
    EfaturaGidenApi m_gidenApi;
    core::LatestRequest m_loads;
    Confirm m_confirm;
    DetailCall m_detail;
    View m_view = View::Loading;
    bool m_busy = false;
    bool m_draft = false;
    bool m_eFaturaActive = false;
    QJsonObject m_fatura;
    std::optional<QJsonObject> m_customer;
    QList<QJsonObject> m_lines;
    QList<QJsonObject> m_parties;
    QList<QJsonObject> m_missing;
    std::optional<QJsonObject> m_selectedParty;
    QList<QPair<QString, QString>> m_partyCheck;
    QHash<QString, bool> m_missingSelected;
    int m_editing = -1;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    FaturaKalemModel *m_lineModel = nullptr;
    QListView *m_lineList = nullptr;
    QLineEdit *m_editAmount = nullptr;
    QLineEdit *m_editQuantity = nullptr;
    QPushButton *m_sendButton = nullptr;
    QHash<QString, QLineEdit *> m_missingFields;
    QByteArray m_pdfBytes;
};

} // namespace muhasebe
