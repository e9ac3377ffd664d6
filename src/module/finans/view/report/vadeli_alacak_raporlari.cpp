/*
 * Builds two list reports of instalment receivables, one for a chosen period and one without a
 * period. Each constructor gives the shared model its title and a print layout, then calls
 * `start()`; the query override later turns the page's arguments into a provider request. Each
 * returned row passes through `cells()` for the screen or through the print callback for paper,
 * and the two layouts are separate. Cells, columns and the indexes tested in `press()` are tied
 * together by position alone, so moving a column means changing all three.
 */
#include "module/finans/view/report/vadeli_alacak_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/view/page/taksit_detail_page.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QPointer>

namespace finans {

using core::Lang;
using report::TableSize;

namespace {

const QString kDayPattern = QStringLiteral("dd-MM-yyyy");

// Shared by the screen cells and the print rows of both reports, so a due date reads the same
// everywhere: 5 March 2024 becomes 05-03-2024.
QString dueText(const QJsonObject &row)
{
    return report::dateOrEmpty(row.value(QStringLiteral("vadeTarih")), kDayPattern);
}

QString branchNameOf(const QJsonObject &row)
{
    // A row without a `branch` object gives an empty name: `toObject()` yields an empty object for
    // a missing or differently typed value, and the lookup in it ends in an empty string.
    return row.value(QStringLiteral("branch"))
        .toObject()
        .value(QStringLiteral("branchName"))
        .toString();
}

WalletCell smallText(QString text)
{
    WalletCell cell = listeText(std::move(text));
    cell.small = true;
    cell.medium = true;
    cell.leftToRight = true;
    return cell;
}

} // namespace

// ---- receivables ----------------------------------------------------------------------------

namespace {

// The period stays selectable here, and the query passes it on through `datedBranchPageFor`.
report::CoreReportModel::Params receivableParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("vadeli_alacaklar"));
    params.showMultiBranch = true;
    return params;
}

} // namespace

VadeliAlacaklarRaporPage::VadeliAlacaklarRaporPage(widget::BranchNotifier *branches,
                                                   QWidget *parent)
    : ListeRaporPage(receivableParams(), branches, parent)
{
    setObjectName(QStringLiteral("vadeliAlacaklarRaporPage"));
    // The print callback is kept by the model and needs the page's clock, so it holds a guarded
    // pointer instead of a bare `this`.
    QPointer<VadeliAlacaklarRaporPage> self(this);
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("vadeli_alacaklar_raporu")); },
        [] {
            // Six widths, matching by position the six headers and the six texts of a printed row.
            // The screen's branch and action columns are not printed.
            return QList<TableSize>{TableSize(80), TableSize(0, 100), TableSize(60),
                                    TableSize(60), TableSize(60),     TableSize(60)};
        },
        [] {
            QStringList headers;
            for (const char *key : {"vade_tarihi", "musteri", "toplam", "odenen", "kalan", "durum"})
                headers.append(Lang::txt(QString::fromLatin1(key)));
            return headers;
        },
        [self](const QJsonObject &row) {
            // Uses the same test and clock as `cells()`, so paper and screen agree on what is
            // overdue. If the page is gone, the test is skipped and the row prints as active.
            const bool overdue = self && liste::isVadeGecmis(row, self->now());
            // A missing due date prints as nothing: printing today would date it.
            return QStringList{
                dueText(row),
                liste::text(row, "uname"),
                liste::moneyText(row.value(QStringLiteral("tutar"))),
                liste::moneyText(row.value(QStringLiteral("paymentTotal"))),
                liste::moneyText(row.value(QStringLiteral("kalanTutar"))),
                Lang::txt(overdue ? QStringLiteral("vadesi_gecmis") : QStringLiteral("aktif"))};
        });
    // Comes last, once the print data is in place. Called from this constructor, any virtual
    // function it reaches resolves to this class's overrides, which would not happen from the base
    // constructor.
    start();
}

QList<ListeColumn> VadeliAlacaklarRaporPage::columns() const
{
    // Nine columns, counted from zero, in the order in which `cells()` returns its values.
    // `press()` relies on the customer being 3 and the action being 8.
    return {{" ", TableSize(50), TableSize(50)},
            {"sube", TableSize(120), TableSize(120)},
            {"vade_tarihi", TableSize(120), TableSize(120)},
            {"musteri", TableSize(0, 250), TableSize(300), false},
            {"toplam", TableSize(180), TableSize(180)},
            {"odenen", TableSize(120), TableSize(120)},
            {"kalan", TableSize(120), TableSize(120)},
            {"durum", TableSize(100), TableSize(100)},
            {"islem", TableSize(100), TableSize(100)}};
}

QCoro::Task<core::RestResult> VadeliAlacaklarRaporPage::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    FinanceProvider provider;
    // Awaited here instead of handing the task on, because `provider` is a local: it lives in this
    // coroutine's frame and has to last until the reply has arrived.
    co_return co_await provider.getVadeliAlacaklarList(datedBranchPageFor(args));
}

QList<WalletCell> VadeliAlacaklarRaporPage::cells(const QJsonObject &row) const
{
    WalletCell branch = listeText(branchNameOf(row));
    branch.bold = true;
    // The member id, not the name, decides whether a name is shown: a row with a `uname` but no id
    // shows "-". `press()` gets the id from the same helper.
    const QString member = liste::receivableMember(row);
    const WalletCell name =
        member.isEmpty() ? listeText(QStringLiteral("-")) : listeName(liste::text(row, "uname"));
    // The remaining amount is taken from the row, not calculated. With `tutar` 1000,
    // `paymentTotal` 400 and `kalanTutar` 550, the screen shows 550. It is built first but stands
    // after total and paid in the returned list.
    WalletCell open = listeAmount(liste::moneyText(row.value(QStringLiteral("kalanTutar"))));
    open.bold = true;
    WalletCell total = listeAmount(liste::moneyText(row.value(QStringLiteral("tutar"))));
    total.bold = true;
    WalletCell paid = listeAmount(liste::moneyText(row.value(QStringLiteral("paymentTotal"))));
    paid.bold = true;
    const bool overdue = liste::isVadeGecmis(row, now());
    WalletCell status =
        listeText(Lang::txt(overdue ? QStringLiteral("gecmis") : QStringLiteral("aktif")));
    // Only an overdue row sets a colour; an active one keeps whatever `listeText` gave the cell.
    if (overdue)
        status.colour = tmpl::Template::colorRed();
    WalletCell action;
    action.action = true;
    // Only a JSON `true` selects the warning form. A missing value, or a number such as 1, falls
    // back to false and shows the plain edit icon. A press does the same in both forms.
    if (row.value(QStringLiteral("isRemove")).toBool(false)) {
        // The warning goes before the edit mark, both in one pressable cell.
        action.kind = WalletCellKind::IconText;
        action.icon = QStringLiteral("warning");
        action.colour = tmpl::Template::colorRed();
        action.text = QStringLiteral("✎");
    } else {
        action.kind = WalletCellKind::Icon;
        action.icon = QStringLiteral("edit");
    }
    // The empty first cell fills the blank-titled column; without it each value would move one
    // column to the left and the presses would hit the wrong cells.
    return {WalletCell{}, branch, smallText(dueText(row)), name, total, paid, open, status, action};
}

void VadeliAlacaklarRaporPage::press(const QJsonObject &row, int column)
{
    if (column == 3) {
        openProfile(liste::receivableMember(row), liste::text(row, "uname"));
    } else if (column == 8) {
        // A row without an id has no instalment to open, so the press is dropped before any page
        // is created.
        const QString id = liste::text(row, "objectId");
        if (!id.isEmpty())
            core::fireAndForget(openInstalment(id), "open receivable instalment");
    }
}

// Takes the id by value because `press()` does not wait: its local string is gone while this
// coroutine is still suspended on the open page.
QCoro::Task<> VadeliAlacaklarRaporPage::openInstalment(QString taksitId)
{
    QPointer<VadeliAlacaklarRaporPage> self(this);
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("taksit_detayi"));
    options.noAppBar = true;
    co_await openPage(createTaksitEditPage(taksitId, false), options);
    // This report may have been destroyed while the instalment page was open, so the guard taken
    // before the await is tested before the refresh.
    if (self)
        self->refresh();
}

// ---- overdue --------------------------------------------------------------------------------

namespace {

// The period choice is switched off to match the query, which builds its request with
// `branchPageFor`, without the dated variant used by the other report.
report::CoreReportModel::Params overdueParams()
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("vadesi_gecen_vadeli_alacaklar"));
    params.showMultiBranch = true;
    params.showBranch = true;
    params.disableTimeSelect = true;
    params.useStandartDate = false;
    return params;
}

// A count that formats to nothing is shown as "0", so the column is never blank on screen or on
// paper.
QString postponements(const QJsonObject &row)
{
    const QString shown = report::numberText(row.value(QStringLiteral("ertelemeSayisi")));
    return shown.isEmpty() ? QStringLiteral("0") : shown;
}

} // namespace

VadesiGecenVadeliAlacaklar::VadesiGecenVadeliAlacaklar(widget::BranchNotifier *branches,
                                                       QWidget *parent)
    : ListeRaporPage(overdueParams(), branches, parent)
{
    setObjectName(QStringLiteral("vadesiGecenVadeliAlacaklar"));
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("vadesi_gecen_vadeli_alacaklar")); },
        [] {
            // Seven widths for seven headers and seven row texts. The print order differs from the
            // screen: the due date comes first and the branch last.
            return QList<TableSize>{TableSize(80), TableSize(0, 50), TableSize(60), TableSize(60),
                                    TableSize(60), TableSize(60),    TableSize(60)};
        },
        [] {
            QStringList headers;
            for (const char *key :
                 {"vade_tarihi", "musteri", "tutar", "odenen", "kalan", "erteleme_sayisi", "sube"})
                headers.append(Lang::txt(QString::fromLatin1(key)));
            return headers;
        },
        [](const QJsonObject &row) {
            return QStringList{dueText(row),
                               liste::text(row, "uname"),
                               liste::moneyText(row.value(QStringLiteral("tutar"))),
                               liste::moneyText(row.value(QStringLiteral("paymentTotal"))),
                               liste::moneyText(row.value(QStringLiteral("kalanTutar"))),
                               postponements(row),
                               branchNameOf(row)};
        });
    start();
}

QList<ListeColumn> VadesiGecenVadeliAlacaklar::columns() const
{
    // Eight columns without an action column. The customer stands at index 2, where the other
    // report has its due date, so the two `press()` methods cannot share their indexes.
    return {{" ", TableSize(50), TableSize(50)},
            {"sube", TableSize(100), TableSize(100)},
            {"musteri", TableSize(0, 100), TableSize(200), false},
            {"vade_tarihi", TableSize(120), TableSize(100)},
            {"toplam", TableSize(120), TableSize(100)},
            {"odenen", TableSize(120), TableSize(100)},
            {"kalan", TableSize(80), TableSize(80)},
            {"erteleme_sayisi", TableSize(100), TableSize(100)}};
}

QCoro::Task<core::RestResult> VadesiGecenVadeliAlacaklar::sOnQuery(report::ReportModelPtr model)
{
    const FinansReportArgs args = takeArgs(model);
    FinanceProvider provider;
    // As in the other report, the await keeps the local provider alive until the reply is there.
    co_return co_await provider.getVadesiGecenVadeliAlacaklar(branchPageFor(args));
}

QList<WalletCell> VadesiGecenVadeliAlacaklar::cells(const QJsonObject &row) const
{
    WalletCell branch = listeText(branchNameOf(row), Qt::AlignLeading);
    branch.medium = true;
    WalletCell name;
    // The row's own `userId` is read here, not the helper the other report uses, and `press()`
    // passes on that same field. Without an id the cell shows "-" and gets no account icon, even
    // if the row has a name.
    if (liste::text(row, "userId").isEmpty()) {
        name = listeText(QStringLiteral("-"), Qt::AlignLeading);
    } else {
        name = listeName(liste::text(row, "uname"));
        name.kind = WalletCellKind::IconText;
        name.icon = QStringLiteral("account_circle");
    }
    return {WalletCell{},
            branch,
            name,
            smallText(dueText(row)),
            listeAmount(liste::moneyText(row.value(QStringLiteral("tutar")))),
            listeAmount(liste::moneyText(row.value(QStringLiteral("paymentTotal")))),
            listeAmount(liste::moneyText(row.value(QStringLiteral("kalanTutar")))),
            listeText(postponements(row))};
}

void VadesiGecenVadeliAlacaklar::press(const QJsonObject &row, int column)
{
    // Only the customer column reacts; this report does not open instalments.
    if (column == 2)
        openProfile(liste::text(row, "userId"), liste::text(row, "uname"));
}

} // namespace finans
