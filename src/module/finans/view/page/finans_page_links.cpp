/*
 * Connects the finance pages by filling their opener structures with functions that open the next
 * page. linkedPaymentOpeners() and linkedStatementOpeners() return new sets for their callers,
 * while installFinansPageLinks() registers the instalment page's set as the default. The sale and
 * purchase editors come from one shared set, which setStatementDocumentEditors() must fill before
 * the statement's openers are built, because these copy the factories. Pages that lead to each
 * other are linked inside the callbacks, so building a set opens nothing.
 */
#include "module/finans/view/page/finans_page_links.h"

#include "module/finans/public/statement_editors.h"
#include "module/finans/view/page/bakiye_vadelendir_page.h"
#include "module/finans/view/page/borclandir_alacaklandir_page.h"
#include "module/finans/view/page/sanal_cuzdan/sanal_cuzdan_islemleri.h"
#include "module/finans/view/page/tahsilat_page.h"
#include "module/finans/view/page/taksit_detail_page.h"
#include "page/manager.h"

namespace finans {

namespace {

// The collection onto one instalment, from the statement's schedule and the instalment page.
QCoro::Task<bool> openInstalmentCollection(QWidget *context, core::ServerRecord member,
                                           QString taksitId, QString branchId)
{
    TahsilatEkleArgs args;
    args.user = std::move(member);
    args.balanceMode = true;
    args.taksitId = std::move(taksitId);
    // An empty branch id leaves the field at its default instead of storing an empty value.
    if (!branchId.isEmpty())
        args.taksitBranchId = std::move(branchId);
    // This is a plain function, not a coroutine: it hands on the task from open(), including its
    // bool result.
    return TahsilatEklePage::open(context, std::move(args), QStringLiteral("taksite_odeme_ekle"));
}

StatementDocumentEditors &statementEditors()
{
    // Created at the first call and shared by the whole process, so it does not depend on the
    // order in which static objects start.
    static StatementDocumentEditors editors;
    return editors;
}

// The editor full-screen under the framework's app bar, without a title; the statement reloads
// when it closes, saved or not.
std::function<QCoro::Task<>(QWidget *, core::ServerRecord)>
editorOpener(StatementEditorFactory factory)
{
    // No factory gives an empty function, which a caller can test for, instead of one that would
    // throw when called.
    if (!factory)
        return {};
    return [factory = std::move(factory)](QWidget *context,
                                          core::ServerRecord member) -> QCoro::Task<> {
        // Checked before the factory runs, so no editor is created without a context.
        if (!context)
            co_return;
        // The captured factory is used only before the wait. Captures live in the function object,
        // not in the coroutine frame, so nothing after the co_await should read them.
        QCoro::Task<QVariant> opened =
            core::Manager::openExtrenalPage(factory(member.fields()), context, {});
        co_await std::move(opened);
    };
}

} // namespace

void setStatementDocumentEditors(StatementDocumentEditors editors)
{
    // Replaces the whole set: a factory left empty in the new one removes the earlier one.
    statementEditors() = std::move(editors);
}

const StatementDocumentEditors &statementDocumentEditors()
{
    return statementEditors();
}

PaymentPageOpeners linkedPaymentOpeners()
{
    // Only the instalment link is set; the other fields keep the structure's defaults.
    PaymentPageOpeners openers;
    openers.instalment = [](QWidget *context, QString taksitId) -> QCoro::Task<> {
        co_await openTaksitEditPage(context, std::move(taksitId));
    };
    return openers;
}

HesapExtresiOpeners linkedStatementOpeners()
{
    // Starts from the defaults, so an opener not assigned below keeps its standard behaviour.
    HesapExtresiOpeners openers = HesapExtresiOpeners::defaults();
    openers.payment = [](QWidget *context, QString paymentId) -> QCoro::Task<> {
        // The payment's openers are made at the moment of opening, which lets the payment lead on
        // to its instalments.
        co_await PaymentEditPage::open(context, std::move(paymentId), linkedPaymentOpeners());
    };
    openers.instalment = [](QWidget *context, QString taksitId) {
        return openTaksitEditPage(context, std::move(taksitId));
    };
    openers.collectForOrder = [](QWidget *context, core::ServerRecord member, core::Money amount,
                                 QString orderId) -> QCoro::Task<> {
        TahsilatEkleArgs args;
        args.user = std::move(member);
        // The collection is tied to the order by its id, with the given amount, and does not use
        // balance mode.
        args.amount = amount;
        args.orderId = std::move(orderId);
        co_await TahsilatEklePage::open(context, std::move(args),
                                        QStringLiteral("siparise_nakit_ekle"));
    };
    openers.wallet = [](QWidget *context, core::ServerRecord member) {
        return openSanalCuzdanIslemleri(context, std::move(member));
    };
    openers.collectBalance = [](QWidget *context, core::ServerRecord member, core::Money amount) {
        TahsilatEkleArgs args;
        args.user = std::move(member);
        args.amount = amount;
        // Balance mode with an amount but no instalment id; openInstalmentCollection() sets the id
        // and no amount.
        args.balanceMode = true;
        return TahsilatEklePage::open(context, std::move(args),
                                      QStringLiteral("bakiye_ekle_cikar"));
    };
    openers.debitCredit = [](QWidget *context, core::ServerRecord member, QString direction) {
        return openBorclandirAlacaklandir(context, std::move(member), std::move(direction));
    };
    openers.scheduleBalance = [](QWidget *context, core::ServerRecord member) {
        return openBakiyeVadelendir(context, std::move(member));
    };
    // The factories are copied now. Editors set later reach only openers that are built after
    // that.
    openers.newSale = editorOpener(statementEditors().newSale);
    openers.newPurchase = editorOpener(statementEditors().newPurchase);
    openers.payInstalment = [](QWidget *context, core::ServerRecord member, QString taksitId,
                               QString branchId) -> QCoro::Task<> {
        // Awaiting inside a coroutine of its own drops the bool, since this opener returns a task
        // without a value.
        co_await openInstalmentCollection(context, std::move(member), std::move(taksitId),
                                          std::move(branchId));
    };
    return openers;
}

void installFinansPageLinks()
{
    TaksitEditOpeners openers;
    openers.collection = [](QWidget *context, QJsonObject customer, QString taksitId,
                            QString branchId) -> QCoro::Task<> {
        // The instalment page passes its customer as JSON, while the collection needs a record.
        co_await openInstalmentCollection(context, core::ServerRecord::fromJson(customer),
                                          std::move(taksitId), std::move(branchId));
    };
    openers.payment = [](QWidget *context, QString paymentId) -> QCoro::Task<> {
        co_await PaymentEditPage::open(context, std::move(paymentId), linkedPaymentOpeners());
    };
    setDefaultTaksitEditOpeners(std::move(openers));
}

} // namespace finans
