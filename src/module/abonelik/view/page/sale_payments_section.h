#pragma once

// The payments part of the sale page: the money collected at the sale (cash into a register,
// card through a bank's POS, transfer into an account) and the instalment plan, with the three
// dialogs that add to them. The lists and every rule belong to the page state; a refused
// amount or an undated instalment is shown in the dialog, which then stays open.
//
// While the monthly card plan is on, the card plan owns the instalments: the table shows its
// schedule and nothing here adds or removes one.

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace widget {
class ResponsiveTable;
class TextController;
} // namespace widget

namespace abonelik {

class AbonePaketTanimlaNotifier;

//! `_odemeler`: the collections and the instalment plan of the sale page.
class SalePaymentsSection : public QWidget
{
    Q_OBJECT
public:
    explicit SalePaymentsSection(AbonePaketTanimlaNotifier *state, QWidget *parent = nullptr);
    ~SalePaymentsSection() override;

    widget::ResponsiveTable *collectionsTable() const { return m_collections; }
    widget::ResponsiveTable *instalmentsTable() const { return m_instalments; }
    QPushButton *addCollectionButton() const { return m_addCollection; }
    QPushButton *addInstalmentButton() const { return m_addInstalment; }
    QPushButton *planButton() const { return m_plan; }

    //! The three dialogs, as their buttons open them; each completes when it has closed.
    QCoro::Task<> openCollectionDialog();
    QCoro::Task<> openInstalmentDialog();
    QCoro::Task<> openPlanDialog();

private:
    void scheduleSync();
    void sync();

    QPointer<AbonePaketTanimlaNotifier> m_state;
    widget::ResponsiveTable *m_collections = nullptr;
    widget::ResponsiveTable *m_instalments = nullptr;
    QPushButton *m_addCollection = nullptr;
    QPushButton *m_addInstalment = nullptr;
    QPushButton *m_plan = nullptr;
    bool m_syncPending = false;
    //! The single-instalment dialog keeps its date between uses.
    std::optional<QDateTime> m_yeniVadeTarihi;
    widget::TextController *m_vadeTarihiText = nullptr;
};

} // namespace abonelik
