#pragma once

// The wallet reports over every member of the club: the movements report (loads and spends in a
// date range), the members whose wallets are in credit and those in debit. Each is a report of
// the framework whose rows the page describes cell by cell; `WalletCellDelegate` paints those
// cells (coloured texts, icons, pills, buttons) without a widget per row, and the member-profile
// wallet and account tabs paint theirs with it too.

#include "module/finans/api/sanal_cuzdan_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"
#include "report/page/core_report_page.h"
#include "report/view/report_cell_delegate.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
}

namespace finans {

// ---- cells ------------------------------------------------------------------------------------

//! What a wallet or account report cell shows.
enum class WalletCellKind {
    Default,  //!< painted by the framework from its own cell view (avatar, plain text)
    Empty,    //!< nothing
    Text,     //!< `text` in `colour`, up to `maxLines` lines
    IconText, //!< `icon` then `text`, both in `colour`
    Icon,     //!< `icon` alone, centred
    Pill,     //!< `text` (after `icon`, if any) on a rounded box filled with `background`
    Button,   //!< a flat text button labelled `text`
};

//! One cell of a row, painted by `WalletCellDelegate`.
struct WalletCell
{
    WalletCellKind kind = WalletCellKind::Default;
    QString text{};
    QColor colour{};     //!< none: the table's text colour
    QColor background{}; //!< the pill's fill
    QString icon{};      //!< Material icon name
    //! Of an Icon cell: a second icon beside the first (two buttons in one cell).
    QString secondIcon{};
    //! The hint shown over the cell (over its first button), and over the second button.
    QString toolTip{};
    QString secondToolTip{};
    //! Qt::AlignLeading, Qt::AlignHCenter or Qt::AlignTrailing; always centred vertically.
    Qt::Alignment align = Qt::AlignHCenter;
    //! The text reads left to right in every language (amounts, dates, phone numbers): "-10,00"
    //! keeps its sign in front in a right-to-left table.
    bool leftToRight = false;
    bool bold = false;
    bool medium = false;
    bool small = false;
    int maxLines = 1;
    //! Pressing the cell does something (a profile, a copy, a page).
    bool action = false;
};

//! The cell of `column` of `row`.
using WalletCellBuilder = std::function<WalletCell(const QJsonObject &row, int column)>;

//! Paints report cells from the row itself (`ReportRowModel::RowRole`); cells of kind Default
//! are left to the framework's painter. Mirrored for right-to-left.
class WalletCellDelegate : public report::ReportCellDelegate
{
    Q_OBJECT
public:
    explicit WalletCellDelegate(WalletCellBuilder cells, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    //! The cell the delegate paints at `index`.
    WalletCell cellAt(const QModelIndex &index) const;
    //! The cell's hint (of the button under the pointer, for a cell of two).
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    WalletCellBuilder m_cells;
};

//! Installs `WalletCellDelegate` on the report's table, with a hand cursor over cells that act
//! and `press` called with the row and column of a click.
void installWalletCells(report::ReportPageBase *page, WalletCellBuilder cells,
                        std::function<void(const QJsonObject &row, int column)> press);
//! The same for a page whose cells come a whole row at a time, one per column, from `host`
//! while it lives.
void installWalletRowCells(report::ReportPageBase *page, QPointer<QObject> host,
                           std::function<QList<WalletCell>(const QJsonObject &row)> cells,
                           std::function<void(const QJsonObject &row, int column)> press);
//! The same for a column report whose cells and presses go by the column's name, from `host`
//! while it lives; no `press`: the cells only paint.
void installWalletColumnCells(
    report::CoreAutoReportPage *page, QPointer<QObject> host,
    std::function<WalletCell(const QJsonObject &row, const QString &column)> cells,
    std::function<void(const QJsonObject &row, const QString &column)> press = {});
//! The report settings of a member profile's statement tabs (the wallet's and the account's):
//! no future dates, no "every date" choice, no branch and no back button.
report::CoreReportModel::Params memberStatementParams();
//! What the table's roles (and a screen reader) give for painted cells: their texts, and the
//! avatar of the row's "avatar" map as the framework draws it for a Default cell.
QList<report::CellView> walletCellViews(const QList<WalletCell> &cells, const QJsonObject &row);

// ---- rules --------------------------------------------------------------------------------------

namespace wallet_report {

//! The movement's amount under "yukleme" (`in`) or "harcama" (out): the number's text when the
//! direction matches, " - " otherwise.
QString screenAmount(const QJsonObject &row, bool in);
//! The same for print and export: the amount followed by " TL", "-" otherwise.
QString printAmount(const QJsonObject &row, bool in);
//! True when "isWoman" reads "true" (a boolean true or that text).
bool isWoman(const QJsonObject &row);
//! "Kadın" or "Erkek" (the literal texts of the gender cell).
QString genderText(const QJsonObject &row);
//! The registration date printed for a member: "createdAt" as "dd-MM-yyyy" when the row has a
//! "registerDate", else empty.
QString registerDateText(const QJsonObject &row);
//! The print and export row of a movement: date, member, operation, staff, load, spend.
QStringList movementPrintRow(const QJsonObject &row);
//! The print and export row of a member of the credits and debits reports.
QStringList memberPrintRow(const QJsonObject &row);

} // namespace wallet_report

// ---- pages --------------------------------------------------------------------------------------

//! What the reports share: the report page of the framework, its wallet client, the cells and
//! the member's profile.
class WalletReportPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! The cells of a row, one per column.
    virtual QList<WalletCell> cells(const QJsonObject &row) const = 0;
    //! What a press on `column` of `row` does.
    virtual void press(const QJsonObject &row, int column) = 0;
    //! The print and export texts of a row.
    QStringList printRow(const QJsonObject &row) const;
    //! The report's model (filters, paging, print data).
    report::ReportModelPtr reportModel() const { return m_model; }
    //! Opens the member profile of `userId` with `title` (nothing without an id).
    void openProfile(const QString &userId, const std::optional<QString> &title);

protected:
    WalletReportPage(QString modulePath, widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void start();

    report::ReportModelPtr model() override { return m_model; }
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QStringList sAuthorities() override;
    //! The permission key of module "finans" that admits the report's readers.
    virtual QString permissionKey() const = 0;

    report::ReportModelPtr m_model;
    SanalCuzdanApi m_api;
};

//! The wallet movements report: every load and spend of the members' wallets in the chosen
//! dates, branches and direction.
class SanalCuzdanRaporPage final : public WalletReportPage
{
    Q_OBJECT
public:
    //! `modulePath` is the wallet's (another only in benchmarks); `branches` the report's branch
    //! source, none: the window's branch state.
    explicit SanalCuzdanRaporPage(QString modulePath = path::sanalCuzdan,
                                  widget::BranchNotifier *branches = nullptr,
                                  QWidget *parent = nullptr);

    //! The chosen direction: "", "in" or "out".
    QString direction() const { return m_direction; }
    //! Chooses the direction (the next query sends it) and redraws the filter.
    void setDirection(const QString &direction);
    //! The query sent last.
    const WalletMovementQuery &lastQuery() const { return m_lastQuery; }
    int queryCount() const { return m_queries; }

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;

protected:
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override { return QStringLiteral("cuzdanHareketleri"); }

private:
    QString m_direction;
    WalletMovementQuery m_lastQuery;
    int m_queries = 0;
};

//! What the credits and debits reports share: the members, their gender, phone and balance.
class WalletMemberReport : public WalletReportPage
{
    Q_OBJECT
public:
    //! The query's branch value sent last.
    const std::optional<QString> &lastBranch() const { return m_lastBranch; }
    const PageWindow &lastWindow() const { return m_lastWindow; }
    int queryCount() const { return m_queries; }

    QList<WalletCell> cells(const QJsonObject &row) const override;
    void press(const QJsonObject &row, int column) override;
    //! Puts the row's "gsmNo" on the clipboard with a short notice; nothing for an empty one.
    void copyPhone(const QJsonObject &row);

protected:
    WalletMemberReport(bool credits, QString modulePath, widget::BranchNotifier *branches,
                       QWidget *parent);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QString permissionKey() const override;

private:
    bool m_credits;
    std::optional<QString> m_lastBranch;
    PageWindow m_lastWindow;
    int m_queries = 0;
};

//! The members whose wallets are in credit, balances in green.
class SanalCuzdanArtilarRapor final : public WalletMemberReport
{
    Q_OBJECT
public:
    explicit SanalCuzdanArtilarRapor(QString modulePath = path::sanalCuzdan,
                                     widget::BranchNotifier *branches = nullptr,
                                     QWidget *parent = nullptr);
};

//! The members whose wallets are in debit, balances in red.
class SanalCuzdanEksilerRapor final : public WalletMemberReport
{
    Q_OBJECT
public:
    explicit SanalCuzdanEksilerRapor(QString modulePath = path::sanalCuzdan,
                                     widget::BranchNotifier *branches = nullptr,
                                     QWidget *parent = nullptr);
};

//! The report of the finance home's wallet entries: "sanal_cuzdan_hareketleri",
//! "sanal_cuzdan_artilar" or "sanal_cuzdan_eksiler"; null for any other key.
QWidget *createSanalCuzdanReport(const QString &key);

} // namespace finans
