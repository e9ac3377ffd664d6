#pragma once

// The member account statement: the member's balances, the bar of finance operations on the
// member, the instalment schedule, the ledger of the page shown with the running balance after
// every row, and the pager. Opened from the member profile ("finans") and the web-view page
// "userfinans".
//
// The schedule lists the instalments of the last reply, filtered on the client by the two
// switches ("iptalleri_goster" reloads, since the server also leaves cancelled rows out of the
// ledger; "tamamlanan_vade_goster" only redraws). It is away while a load runs, so it never
// shows instalments of a reply the ledger has not caught up with.
//
// A load that fails, or whose reply cannot be read whole, leaves the figures and rows on screen
// and shows a notice with a retry above them; a failed first load shows the error panel.

#include "core/model/server_record.h"
#include "core/money/money.h"
#include "module/finans/model/statement_rules.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace widget {
class ResponsiveTable;
class SCheckbox;
struct TableCell;
} // namespace widget

namespace finans {

class UserHesapHareketNotifier;

//! What the statement opens. The payment, instalment and collection openers do nothing until
//! the module hands them the pages; the order page and the staff profile have their own.
//!
//! The operations bar's openers are empty by default: a button whose opener is empty is not
//! shown, nor is one whose permission the user lacks. Each runs with the page as `context` and
//! the member the page shows; "reloads" means the statement's own page is read again without a
//! balance recalculation.
struct HesapExtresiOpeners
{
    //! The payment page of a collection or payment row ("islem_id").
    std::function<QCoro::Task<>(QWidget *context, QString paymentId)> payment;
    //! The instalment page, from a ledger row or the schedule's info button; completes with true
    //! when the instalment changed, and only then the statement reloads.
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

    // ---- operations bar ----
    //! "cuzdandan_islemleri", shown to everybody: the wallet operations dialog titled
    //! "sanal_cuzdan_islemleri", as large as a dialog may be. Completes with true when the
    //! dialog closed with a result (a gift, a deduction, a load); the statement reloads only
    //! then, so a plain close reads nothing.
    std::function<QCoro::Task<bool>(QWidget *context, core::ServerRecord member)> wallet;
    //! "bakiye_ekle_cikar" ("finans" "st_add_payment"): the collection dialog in balance mode,
    //! proposing `amount` (the member's debt, 0 for a balance of 0 or more). True when it saved;
    //! the statement reloads only then.
    std::function<QCoro::Task<bool>(QWidget *context, core::ServerRecord member,
                                    core::Money amount)>
        collectBalance;
    //! "borclandir" (`direction` "out") and "alacaklandir" ("in"), both with "finans"
    //! "borclandirAlacaklandir": the debit and credit dialog. True when it saved; reloads then.
    std::function<QCoro::Task<bool>(QWidget *context, core::ServerRecord member, QString direction)>
        debitCredit;
    //! "bakiye_vadelendir" ("finans" "st_cretate_order_taksit"): the balance-scheduling dialog.
    //! True when it saved; reloads then.
    std::function<QCoro::Task<bool>(QWidget *context, core::ServerRecord member)> scheduleBalance;
    //! "yeni_satis" ("muhasebe" "satisKaydet"): the sales document editor, full-screen with the
    //! framework's app bar. The statement reloads whenever it closes. Empty until that editor
    //! exists, and then the button is not shown.
    std::function<QCoro::Task<>(QWidget *context, core::ServerRecord member)> newSale;
    //! "yeni_alim" ("muhasebe" "alisKaydet"): the purchase document editor, as `newSale`.
    std::function<QCoro::Task<>(QWidget *context, core::ServerRecord member)> newPurchase;

    // ---- instalment schedule ----
    //! The add-payment button of an open instalment ("finans" "st_add_payment"): the collection
    //! dialog titled "taksite_odeme_ekle" in balance mode onto `taksitId`, booked in the
    //! instalment's branch `branchId` ("" when its record names none). The statement reloads
    //! whenever it closes, saved or not. Without it the button is not shown.
    std::function<QCoro::Task<>(QWidget *context, core::ServerRecord member, QString taksitId,
                                QString branchId)>
        payInstalment;

    static HesapExtresiOpeners defaults();
};

//! The hook under which modules add elements to the statement's operations bar, after its own
//! buttons. The data map holds "user" (the member record as a map) and "refresh" (a
//! std::function<void()> that reloads the statement without recalculation); the callback takes
//! an optional std::function<void()> and runs it, then redraws the page.
inline const QString kStatementBarHook = QStringLiteral("user-finans-islem-butonlari");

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
    //! Replaces the openers; the operations bar shows the buttons whose opener is set.
    void setOpeners(HesapExtresiOpeners openers);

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
    //! The schedule's two switches ("iptalleri_goster", "tamamlanan_vade_goster").
    QCheckBox *iptalGosterToggle() const;
    QCheckBox *odenenGosterToggle() const;
    //! The operations bar and its button of label key `key` ("cuzdandan_islemleri", ...); null
    //! when the page has no such button. A button may exist and be hidden.
    QWidget *operationsBar() const { return m_bar; }
    QAbstractButton *barButton(const QString &key) const;
    //! The label keys of the bar's buttons that are shown, in their order.
    QStringList shownBarButtons() const;
    //! The instalment schedule (hidden while loading), its table and the text shown when the
    //! switches leave no instalment.
    QWidget *schedule() const { return m_schedule; }
    widget::ResponsiveTable *scheduleTable() const { return m_vadeTable; }
    QLabel *scheduleEmptyText() const { return m_vadeEmpty; }
    //! The instalments the schedule lists now, in their order.
    const QList<QJsonObject> &shownInstalments() const { return m_vadeler; }
    //! The clock the schedule's statuses are read against; the system clock unless replaced.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QToolButton *refreshButton() const { return m_refresh; }
    //! The header's figures by their label key ("bakiye", "kalan_taksit", "toplam_borc",
    //! "sanal_cuzdan_kredisi"); null for a cell not shown.
    QLabel *headerValue(const QString &key) const;

private:
    void rebuild();
    void rebuildRows();
    void buildOperationsBar();
    void updateOperationsBar();
    void buildSchedule();
    void rebuildSchedule();
    QList<widget::TableCell> instalmentCells(int index);
    void showError();
    void reload(bool calculateBalance = false);
    QList<widget::TableCell> rowCells(int index);
    QWidget *descriptionCell(const statement::StatementRow &row);
    QWidget *actionsCell(const statement::StatementRow &row);

    QCoro::Task<> openEdit(statement::StatementRow row);
    QCoro::Task<> openCollection(core::Money amount, QString orderId);
    QCoro::Task<> openProfile(QString userId, QString name);
    QCoro::Task<> runBarOperation(QString key);
    QCoro::Task<> openInstalment(QString taksitId);
    QCoro::Task<> payInstalment(QString taksitId, QString branchId);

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
    widget::SCheckbox *m_iptalGoster = nullptr;
    widget::SCheckbox *m_odenenGoster = nullptr;
    QWidget *m_bar = nullptr;
    QList<QPair<QString, QAbstractButton *>> m_barButtons;
    QWidget *m_schedule = nullptr;
    QLabel *m_vadeEmpty = nullptr;
    QWidget *m_vadeTableBox = nullptr;
    widget::ResponsiveTable *m_vadeTable = nullptr;
    QList<QJsonObject> m_vadeler;
    std::function<QDateTime()> m_clock;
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
