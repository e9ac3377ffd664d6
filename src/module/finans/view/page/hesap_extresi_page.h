#pragma once

// The member account statement: the member's balances, the ledger of the page shown with the
// running balance after every row, and the pager. Opened from the member profile ("finans")
// and the web-view page "userfinans".
//
// A load that fails, or whose reply cannot be read whole, leaves the figures and rows on screen
// and shows a notice with a retry above them; a failed first load shows the error panel.

#include "core/model/server_record.h"
#include "core/money/money.h"
#include "module/finans/model/statement_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace widget {
class ResponsiveTable;
struct TableCell;
} // namespace widget

namespace finans {

class UserHesapHareketNotifier;

//! What the statement opens. The payment, instalment and collection openers do nothing until
//! the module hands them the pages; the order page and the staff profile have their own.
struct HesapExtresiOpeners
{
    //! The payment page of a collection or payment row ("islem_id").
    std::function<QCoro::Task<>(QWidget *context, QString paymentId)> payment;
    //! The instalment page; completes with true when the instalment changed.
    std::function<QCoro::Task<bool>(QWidget *context, QString taksitId)> instalment;
    //! The collection dialog for the open part of an order.
    std::function<QCoro::Task<>(QWidget *context, core::ServerRecord member, core::Money amount,
                                QString orderId)>
        collectForOrder;
    //! The order page of an order, expense or wallet credit row.
    std::function<QCoro::Task<>(QWidget *context, statement::StatementRow row, QString symbol)>
        order;
    //! The profile of the staff user who made a row.
    std::function<QCoro::Task<>(QWidget *context, QString userId, QString name)> profile;

    static HesapExtresiOpeners defaults();
};

//! The pager: one number per page in a horizontally scrolling strip; a tap on a number (also
//! the current one) asks for that page. Painted, so thousands of pages cost nothing.
class ExtrePager final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCellWidth = 44;
    static constexpr int kHeight = 50;

    explicit ExtrePager(QWidget *parent = nullptr);

    //! `current` outside 1..`count` highlights no number.
    void setPages(int count, int current);
    int pageCount() const { return m_count; }
    int currentPage() const { return m_current; }
    //! Where number `page` is drawn, in this widget.
    QRect pageRect(int page) const;
    QSize sizeHint() const override;

signals:
    void pageTapped(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_count = 0;
    int m_current = 0;
};

//! The statement page of one member (a "_User" record).
class UserHesapExtre final : public QWidget
{
    Q_OBJECT
public:
    //! Without `notifier` the page makes its own; either way it owns it.
    explicit UserHesapExtre(core::ServerRecord member, UserHesapHareketNotifier *notifier = nullptr,
                            QWidget *parent = nullptr);
    ~UserHesapExtre() override;

    //! Reads the switches and loads the first page with a balance recalculation.
    void start();
    void setOpeners(HesapExtresiOpeners openers) { m_openers = std::move(openers); }

    UserHesapHareketNotifier &notifier() const { return *m_notifier; }
    //! The ledger; null for a user without "st_profile_report_page".
    widget::ResponsiveTable *table() const { return m_table; }
    ExtrePager *pager() const { return m_pager; }
    QWidget *pagerPanel() const { return m_pagerPanel; }
    //! The notice over the kept rows after a failed load.
    QWidget *failureNotice() const { return m_notice; }
    QLabel *failureText() const { return m_noticeText; }
    //! The error panel of a failed first load.
    QWidget *errorPanel() const { return m_errorPanel; }
    QProgressBar *progress() const { return m_progress; }
    QCheckBox *iptalGosterToggle() const { return m_iptalGoster; }
    QToolButton *refreshButton() const { return m_refresh; }
    //! The header's figures by their label key ("bakiye", "kalan_taksit", "toplam_borc",
    //! "sanal_cuzdan_kredisi"); null for a cell not shown.
    QLabel *headerValue(const QString &key) const;

private:
    void rebuild();
    void rebuildRows();
    void showError();
    void reload(bool calculateBalance = false);
    QList<widget::TableCell> rowCells(int index);
    QWidget *descriptionCell(const statement::StatementRow &row);
    QWidget *actionsCell(const statement::StatementRow &row);

    QCoro::Task<> openEdit(statement::StatementRow row);
    QCoro::Task<> openCollection(core::Money amount, QString orderId);
    QCoro::Task<> openProfile(QString userId, QString name);

    core::ServerRecord m_member;
    UserHesapHareketNotifier *m_notifier = nullptr;
    HesapExtresiOpeners m_openers;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_balance = nullptr;
    QLabel *m_instalments = nullptr;
    QLabel *m_debt = nullptr;
    QLabel *m_wallet = nullptr;
    QToolButton *m_refresh = nullptr;
    QCheckBox *m_iptalGoster = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_notice = nullptr;
    QLabel *m_noticeText = nullptr;
    QWidget *m_errorPanel = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QWidget *m_ledger = nullptr;
    widget::ResponsiveTable *m_table = nullptr;
    QWidget *m_pagerPanel = nullptr;
    ExtrePager *m_pager = nullptr;
    quint64 m_builtVersion = 0;
};

//! The statement page of `member`, loading at once; the module's profile button "finans" and
//! web-view page "userfinans" open it.
QWidget *createHesapExtresiPage(core::ServerRecord member,
                                HesapExtresiOpeners openers = HesapExtresiOpeners::defaults());

} // namespace finans
