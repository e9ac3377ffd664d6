#pragma once

// `SiparisGoruntulePage`: one order of the order book. The main column holds its lines (with
// their invoicing state and the totals), and, unless it is cancelled, the payments and
// instalments linked to it; the side column its actions (invoice, collect, plan an instalment,
// set the wallet credit used, edit, cancel), its invoices, a summary and its id. The page draws
// its own app bar, whose back and close give `isChanged`; every change reloads the notifier.
// Payments and instalments are list views painted by a delegate, so a long order opens fast.

#include "core/model/rest_result.h"
#include "core/money/money.h"
#include "module/muhasebe/notifier/siparis_detay_notifier.h"
#include "module/muhasebe/view/siparis/siparis_detay_rows.h"
#include "widget/table/responsive_table.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace muhasebe {

//! Payment or instalment rows for their list view. A row's height comes from its line sizes;
//! its texts are built when it is first painted or read, so a long list costs its visible rows.
class LinkRowModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1 };
    using Build = std::function<LinkRow(const core::ServerRecord &link)>;
    using LineSizes = std::function<QList<int>(const core::ServerRecord &link)>;
    using QAbstractListModel::QAbstractListModel;
    void setLinks(QList<core::ServerRecord> links, Build build, const LineSizes &lineSizes);
    //! The row at `row` (in range), built on first use.
    const LinkRow &row(int row) const;
    //! The height a row of these line sizes is painted at.
    static int heightOf(const QList<int> &lineSizes);
    int rowHeight(int row) const { return m_heights.at(row); }
    //! All rows together, with `spacing` around each.
    int totalHeight(int spacing) const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<core::ServerRecord> m_links;
    Build m_build;
    QList<int> m_heights;
    int m_totalHeight = 0;
    mutable QList<std::optional<LinkRow>> m_built;
};

//! Paints a LinkRow in its rounded frame.
class LinkRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class SiparisGoruntulePage final : public QWidget
{
    Q_OBJECT
public:
    //! What the page asks of others; each defaults to the real call or page.
    struct Seams
    {
        SiparisDetayNotifier::Calls calls = SiparisDetayNotifier::serverCalls();
        //! PATCH a line's invoicing state.
        std::function<QCoro::Task<core::RestResult>(QString lineId, bool excluded)> lineState{};
        //! PATCH the wallet credit used, with the dialog's idempotency key.
        std::function<QCoro::Task<core::RestResult>(QString creditText, QString orderId,
                                                    QString key)>
            credit{};
        //! POST an invoice from the order, with the request's idempotency key.
        std::function<QCoro::Task<core::RestResult>(QString documentType, QString orderId,
                                                    QString key)>
            invoice{};
        //! The confirmation before a line's change and a cancellation.
        std::function<QCoro::Task<bool>(QWidget *context)> confirm{};
        //! Opens a page and completes with its value (`noAppBar`, `title`).
        std::function<QCoro::Task<QVariant>(QWidget *page, QWidget *context, bool noAppBar,
                                            std::optional<QString> title)>
            openPage{};
        //! The collection and instalment dialogs; true when something was booked.
        std::function<QCoro::Task<bool>(QWidget *context, QJsonObject order, core::Money amount,
                                        QString orderId)>
            collect{};
        std::function<QCoro::Task<bool>(QWidget *context, QJsonObject order, core::Money amount)>
            planInstalment{};
        //! The present moment, for "overdue".
        std::function<QDateTime()> now{};
        //! Whether the user holds a key of "finans".
        std::function<bool(const QString &key)> finansRight{};
    };
    static Seams defaultSeams();

    explicit SiparisGoruntulePage(QString siparisId, Seams seams = defaultSeams(),
                                  QWidget *parent = nullptr);
    ~SiparisGoruntulePage() override;

    SiparisDetayNotifier &notifier() { return *m_notifier; }
    //! The shown side column's parts, as last built.
    const SideColumn &sideColumn() const { return m_side; }
    widget::ResponsiveTable *linesTable() const { return m_lines; }
    LinkRowModel *paymentModel() const { return m_payments; }
    LinkRowModel *instalmentModel() const { return m_instalments; }
    QListView *paymentList() const { return m_paymentList; }
    QListView *instalmentList() const { return m_instalmentList; }
    //! Where the include or exclude button of the line at `item` is painted, in the lines
    //! table's viewport; empty when that line has none (or is not laid out).
    QRect lineButtonRect(int item) const;
    //! The button of a side-column action by its key ("tahsilat_ekle", ...); null when not shown.
    QWidget *actionButton(const QString &key) const;
    QWidget *errorView() const;

    // The flows of the side column and the lines, for the buttons and for tests.
    QCoro::Task<> changeLineState(QString lineId, bool excluded);
    QCoro::Task<> invoiceFromOrder(QString documentType);
    QCoro::Task<> collect();
    QCoro::Task<> planInstalment();
    //! Opens the credit dialog over the page; null when there is no order.
    QWidget *openCreditDialog();
    QCoro::Task<> edit();
    QCoro::Task<> cancelOrder();
    QCoro::Task<> openPayment(QString paymentId);
    QCoro::Task<> openInstalment(QString instalmentId);
    QCoro::Task<> openInvoice(QString invoiceId, std::optional<QString> title);

    //! Reads the credit dialog's text: none (with its message) unless it is an amount ≥ 0.
    static std::optional<core::Money> readCredit(const QString &text, QString *message);

signals:
    //! The page's own back or close was pressed; the value handed to the opener follows.
    void closeRequested(bool changed);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    QWidget *buildContent();
    QWidget *buildLinesPanel(QWidget *parent);
    QWidget *buildTotals(QWidget *parent);
    QWidget *buildLinksPanel(QWidget *parent, bool payments);
    QWidget *buildSideColumn(QWidget *parent);
    QWidget *buildInvoices(QWidget *parent);
    QWidget *buildSummary(QWidget *parent);
    void placeColumns();
    QCoro::Task<> reload();
    void close(bool changed);

    QString m_siparisId;
    Seams m_seams;
    SiparisDetayNotifier *m_notifier;
    SideColumn m_side;
    QVBoxLayout *m_outer = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_error;
    QBoxLayout *m_columns = nullptr;
    QPointer<widget::ResponsiveTable> m_lines;
    LinkRowModel *m_payments;
    LinkRowModel *m_instalments;
    QPointer<QListView> m_paymentList;
    QPointer<QListView> m_instalmentList;
    QHash<QString, QPointer<QWidget>> m_buttons;
    //! The flags of the order shown, computed once per build.
    SiparisFlags m_flags;
    //! The lines table's invoicing column; -1 when it is not shown.
    int m_invoicingColumn = -1;
    bool m_rebuildPending = false;
};

//! The page for `siparisId` with the real calls, for the module's registry.
QWidget *createSiparisGoruntule(const QString &siparisId);

} // namespace muhasebe
