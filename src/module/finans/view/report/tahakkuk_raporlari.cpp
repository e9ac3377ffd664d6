/*
 * Lists records whose accrual failed, with the error of each, and lets the reader open the payment
 * or send it again. Two reports share the code: m_collection, set at construction, chooses the
 * title, the list fetched, the field the error is read from and the call that resends. Rows go
 * from sOnQuery() to cells(); the last column holds two icons whose clicks arrive apart, the first
 * in press() and the second in pressSecond().
 */
#include "module/finans/view/report/tahakkuk_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QPointer>

namespace finans {

using core::Lang;
using report::TableSize;

namespace {

QString titleKey(bool collection)
{
    return collection ? QStringLiteral("tahakkuk_tahsilat_hatalari")
                      : QStringLiteral("tahakkuk_hatalari");
}

report::CoreReportModel::Params accrualParams(bool collection)
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(titleKey(collection));
    params.disableTimeSelect = true;
    // Off although the table has a branch column: that text comes from the row's own branch
    // object.
    params.showBranch = false;
    return params;
}

} // namespace

// Leaves start() to the final classes, which call it once m_collection is set.
TahakkukHataRaporu::TahakkukHataRaporu(bool collection, widget::BranchNotifier *branches,
                                       QWidget *parent)
    : ListeRaporPage(accrualParams(collection), branches, parent)
    , m_collection(collection)
{}

QList<ListeColumn> TahakkukHataRaporu::columns() const
{
    // press() acts on columns 3 and 6 and pressSecond() on 6, so a column inserted before them
    // shifts the numbers both methods test.
    return {{nullptr, TableSize(50), TableSize(50)},
            {"sube", TableSize(120), TableSize(120)},
            {"tarih", TableSize(120), TableSize(120)},
            {"musteri_adi", TableSize(0, 200), TableSize(250), false},
            {"hata", TableSize(0, 200), TableSize(170)},
            {"meblağ", TableSize(100), TableSize(100)},
            {"islem", TableSize(80), TableSize(80)}};
}

QCoro::Task<core::RestResult> TahakkukHataRaporu::sOnQuery(report::ReportModelPtr model)
{
    // Only the window is passed on; neither call is given a date or a branch.
    const FinansReportArgs args = takeArgs(model);
    FinansApi api;
    if (m_collection)
        co_return co_await api.getTahakkukTahsilatHatalari(args.window);
    co_return co_await api.getTahakkukHatalari(args.window);
}

QList<WalletCell> TahakkukHataRaporu::cells(const QJsonObject &row) const
{
    // A missing branch object ends as an empty text, since toObject() and toString() fall back to
    // empty values.
    const QString branch = row.value(QStringLiteral("branch"))
                               .toObject()
                               .value(QStringLiteral("branchName"))
                               .toString();
    WalletCell date = listeText(report::dateOrEmpty(row.value(QStringLiteral("tarih")),
                                                    QStringLiteral("dd-MM-yyyy  HH:mm")));
    date.leftToRight = true;
    WalletCell name = listeName(liste::text(row, "uname"));
    // The two lists carry their error under different names. A row without one gets a fixed text,
    // so the red cell is not blank.
    QString error = liste::text(row, m_collection ? "tahakkukTahsilatError" : "tahakkukError");
    if (error.isEmpty())
        error = QStringLiteral("Bilinmeyen Hata");
    WalletCell errorCell = listeText(error, Qt::AlignLeading);
    errorCell.maxLines = 2;
    errorCell.colour = tmpl::Template::colorRed();
    WalletCell amount = listeAmount(liste::moneyTextOrZero(row.value(QStringLiteral("amount"))));
    amount.bold = true;
    // One cell with two buttons: edit opens the payment and refresh resends it. The hints pair
    // with the icons by position, so swapping the icons alone would label each button with the
    // other's action.
    WalletCell actions;
    actions.kind = WalletCellKind::Icon;
    actions.icon = QStringLiteral("edit");
    actions.secondIcon = QStringLiteral("refresh");
    actions.toolTip = Lang::txt(QStringLiteral("detaylari_goster"));
    actions.secondToolTip = Lang::txt(QStringLiteral("tekrar_dene"));
    actions.action = true;
    return {WalletCell{}, listeText(branch), date, name, errorCell, amount, actions};
}

void TahakkukHataRaporu::press(const QJsonObject &row, int column)
{
    if (column == 3) {
        const QString name = liste::text(row, "uname");
        const QString userId = liste::text(row, "userId");
        // Both are needed, the id to open the profile and the name to title it, so a row with an
        // id but no name warns too.
        if (name.isEmpty() || userId.isEmpty()) {
            warn(QStringLiteral("musteri_profili_bulunamadi"));
            return;
        }
        openProfile(userId, profileTitle(name));
    } else if (column == 6) {
        // Without an id there is no payment to open, and the click is dropped without a notice.
        const QString id = liste::text(row, "objectId");
        if (!id.isEmpty())
            core::fireAndForget(openPayment(id), "open accrual error payment");
    }
}

void TahakkukHataRaporu::pressSecond(const QJsonObject &row, int column)
{
    // Column 6 is the only one with a second icon.
    if (column != 6)
        return;
    const QString id = liste::text(row, "objectId");
    if (!id.isEmpty())
        core::fireAndForget(resend(id), "resend accrual record");
}

// Nothing of this report is used after the wait, so no guarded pointer is needed here, unlike in
// resend().
QCoro::Task<> TahakkukHataRaporu::openPayment(QString paymentId)
{
    core::PageOptions options;
    options.noAppBar = true;
    co_await openPage(createPaymentDetailPage(paymentId, false, linkedPaymentOpeners()), options);
}

QCoro::Task<> TahakkukHataRaporu::resend(QString paymentId)
{
    // The report may be closed while the dialog is up, so it is tested again before refresh().
    QPointer<TahakkukHataRaporu> self(this);
    // One key for the dialog's tries: a retry after a lost answer books nothing twice.
    const QString key = core::ApiRequest::newIdempotencyKey();
    // Copied so that the callback does not reach into the report, which may be gone when a later
    // try runs.
    const bool collection = m_collection;
    core::LoaderDialogOptions options;
    options.onExec = [paymentId, key, collection]() -> QCoro::Task<core::RestResult> {
        return sendKeyed<FinansApi>(key, [paymentId, collection](FinansApi &api) {
            return collection ? api.tahakkukTahsilatYenidenGonder(paymentId)
                              : api.tahakkukYenidenGonder(paymentId);
        });
    };
    co_await runLoader(std::move(options));
    // The dialog's result is not looked at: the table reloads whether the resend went through or
    // not.
    if (self)
        self->refresh();
}

// The false flag selects the accrual list and its resend call; start() follows once the base is
// constructed.
TahakkukHatalariRaporPage::TahakkukHatalariRaporPage(widget::BranchNotifier *branches,
                                                     QWidget *parent)
    : TahakkukHataRaporu(false, branches, parent)
{
    setObjectName(QStringLiteral("tahakkukHatalariRaporPage"));
    start();
}

// The true flag selects the collection list, its error field and its resend call.
TahakkukTahsilatHatalariRaporPage::TahakkukTahsilatHatalariRaporPage(
    widget::BranchNotifier *branches, QWidget *parent)
    : TahakkukHataRaporu(true, branches, parent)
{
    setObjectName(QStringLiteral("tahakkukTahsilatHatalariRaporPage"));
    start();
}

} // namespace finans
