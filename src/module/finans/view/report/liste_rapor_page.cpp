/*
 * Carries the shared frame of the finance list reports and the builders for their cells. A derived
 * page supplies columns(), cells(), press() and a permission key, and this base turns them into
 * headers, widths, cell views and press routing. The constructor creates the model and sets the
 * branch source, but start() mounts the table, so a derived constructor has to call it. The free
 * functions at the end also serve pages outside this class, such as the account listing.
 */
#include "module/finans/view/report/liste_rapor_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/finans_constants.h"
#include "report/column/cell_builders.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "widget/dialog/toast.h"
#include "widget/style/style.h"

#include <QCursor>
#include <QPointer>
#include <QVBoxLayout>

namespace finans {

ListeRaporPage::ListeRaporPage(report::CoreReportModel::Params params,
                               widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_model(std::make_shared<report::CoreReportModel>(std::move(params)))
{
    setBranchSource(branches ? branches : branch::branchNotifier());
}

void ListeRaporPage::start()
{
    // The lambdas reach the derived overrides through `this`. A press builds the row's cells again
    // to learn whether the pressed one has a second icon; a column beyond that list skips the test
    // and goes straight to press().
    installWalletRowCells(
        mount(this), this, [this](const QJsonObject &row) { return cells(row); },
        [this](const QJsonObject &row, int column) {
            const QList<WalletCell> rowCells = cells(row);
            if (column < rowCells.size() && !rowCells.at(column).secondIcon.isEmpty() &&
                pressedSecondHalf(column)) {
                pressSecond(row, column);
                return;
            }
            press(row, column);
        });
}

// Works from where the cursor is now, not from the press itself. For a cell that starts at x = 200
// and is 100 wide the centre is 249, so 249 and up hits the second button, or 248 and below in a
// right-to-left table. If the cursor has left the cell the answer is false, and the press goes to
// press().
bool ListeRaporPage::pressedSecondHalf(int column) const
{
    report::CoreReportPage *page = reportPage();
    if (!page)
        return false;
    const QAbstractItemView *table = page->table();
    const QPoint at = table->viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex index = table->indexAt(at);
    if (!index.isValid() || index.column() != column)
        return false;
    const QRect cell = table->visualRect(index);
    const bool secondHalf = at.x() >= cell.center().x();
    // The second button stands at the line's end: on the left in a right-to-left table.
    return table->layoutDirection() == Qt::RightToLeft ? !secondHalf : secondHalf;
}

QCoro::Task<bool> ListeRaporPage::runLoader(core::LoaderDialogOptions options)
{
    // One branch of the conditional runs, so the options are moved from once.
    QCoro::Task<bool> shown = m_loaderRunner
                                  ? m_loaderRunner(this, std::move(options))
                                  : core::Manager::loaderDialog(this, std::move(options));
    co_return co_await std::move(shown);
}

void ListeRaporPage::warn(const QString &key)
{
    // The signal goes out even when the page has no toast layer to show the text.
    emit warned(key);
    if (widget::ToastLayer *layer = widget::ToastLayer::of(this))
        layer->show(core::Lang::txt(key), tmpl::Template::colorOrange(), 3000);
}

QStringList ListeRaporPage::printRow(const QJsonObject &row) const
{
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

QString ListeRaporPage::profileTitle(const QString &name) const
{
    return reportProfileTitle(const_cast<ListeRaporPage *>(this), name);
}

// Counts as well as converts, so a second call within one query would put m_queries out by one.
FinansReportArgs ListeRaporPage::takeArgs(const report::ReportModelPtr &model)
{
    FinansReportArgs args = finansReportArgs(*model);
    m_lastArgs = args;
    ++m_queries;
    return args;
}

void ListeRaporPage::openProfile(const QString &userId, const std::optional<QString> &title)
{
    // Without an id there is no member to open, and listeners of profileOpened are not told
    // either.
    if (userId.isEmpty())
        return;
    emit profileOpened(userId, title);
    openReportProfile(this, userId, title, "open finance report member profile");
}

QCoro::Task<QVariant> ListeRaporPage::openPage(QWidget *page, core::PageOptions options)
{
    QCoro::Task<QVariant> shown =
        m_pageOpener ? m_pageOpener(page, this, std::move(options))
                     : core::Manager::openExtrenalPage(page, this, std::move(options));
    co_return co_await std::move(shown);
}

// Headers and both width lists are read from columns(), so they agree in length and order; cells()
// is a separate list and has to be kept in step by hand.
QList<report::ReportHeaderCell> ListeRaporPage::sTableHeader()
{
    QList<report::ReportHeaderCell> header;
    for (const ListeColumn &column : columns())
        header.append(report::alignedHeaderCell(column.header, column.centred));
    return header;
}

QList<report::TableSize> ListeRaporPage::sColumnWidths()
{
    QList<report::TableSize> widths;
    for (const ListeColumn &column : columns())
        widths.append(column.width);
    return widths;
}

QList<report::TableSize> ListeRaporPage::sMobileColumnWidths()
{
    QList<report::TableSize> widths;
    for (const ListeColumn &column : columns())
        widths.append(column.mobile);
    return widths;
}

QList<report::CellView> ListeRaporPage::sItemCells(const QJsonObject &row)
{
    return walletCellViews(cells(row), row);
}

QStringList ListeRaporPage::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + permissionKey()};
}

QString reportProfileTitle(QWidget *page, const QString &name)
{
    return core::Manager::isNarrowWindow(page) ? core::Lang::txt(QStringLiteral("profil_sayfasi"))
                                               : name;
}

void openReportProfile(QWidget *page, const QString &userId, std::optional<QString> title,
                       const char *label)
{
    if (userId.isEmpty())
        return;
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda object, which is gone at the
    // end of this statement while the coroutine may still be waiting.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, std::optional<QString> name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(page, userId, std::move(title)),
        label);
}

// One `text` function feeds both the shown cell and the column's value, so the two cannot differ.
// An unset function gives an empty text, and a null title becomes a single space.
report::AutoReportColumn listeColumn(const char *name, const char *title, report::TableSize width,
                                     report::TableSize mobile,
                                     std::function<QString(const QJsonObject &)> text, bool centred)
{
    report::AutoReportColumn column = report::AutoReportColumn::named(QString::fromLatin1(name));
    column.title = title ? core::Lang::txt(QString::fromUtf8(title)) : QStringLiteral(" ");
    column.width = width;
    column.mobileWidth = mobile;
    if (centred)
        column.align = Qt::AlignCenter;
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        report::CellView view;
        view.text = text ? text(row) : QString();
        view.kind = view.text.isEmpty() ? report::CellKind::Empty : report::CellKind::Text;
        return view;
    };
    // The column's own value is ignored: the function gets the full row, because a text may depend
    // on several fields, as the name does on the user id.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text ? text(row(report::kFullRowKey).toObject()) : QString();
    };
    return column;
}

WalletCell listeText(QString text, Qt::Alignment align)
{
    WalletCell cell;
    cell.kind = WalletCellKind::Text;
    cell.text = std::move(text);
    cell.align = align;
    return cell;
}

WalletCell listeName(QString text, Qt::Alignment align)
{
    WalletCell cell = listeText(std::move(text), align);
    cell.colour = widget::style::scheme().primary;
    cell.medium = true;
    cell.action = true;
    return cell;
}

WalletCell listeAmount(QString text)
{
    WalletCell cell = listeText(std::move(text));
    cell.leftToRight = true;
    return cell;
}

WalletCell listePill(QString text, const QColor &colour)
{
    WalletCell cell;
    cell.kind = WalletCellKind::Pill;
    cell.text = std::move(text);
    cell.colour = colour;
    // The tint is a copy, so cell.colour stays opaque as passed while the background gets 15 per
    // cent opacity.
    QColor tint = colour;
    tint.setAlphaF(0.15);
    cell.background = tint;
    cell.bold = true;
    cell.leftToRight = true;
    return cell;
}

} // namespace finans
