#include "module/finans/view/page/finans_page_links.h"

#include "module/finans/view/page/tahsilat_page.h"
#include "module/finans/view/page/taksit_detail_page.h"

namespace finans {

PaymentPageOpeners linkedPaymentOpeners()
{
    PaymentPageOpeners openers;
    openers.instalment = [](QWidget *context, QString taksitId) -> QCoro::Task<> {
        co_await openTaksitEditPage(context, std::move(taksitId));
    };
    return openers;
}

HesapExtresiOpeners linkedStatementOpeners()
{
    HesapExtresiOpeners openers = HesapExtresiOpeners::defaults();
    openers.payment = [](QWidget *context, QString paymentId) -> QCoro::Task<> {
        co_await PaymentEditPage::open(context, std::move(paymentId), linkedPaymentOpeners());
    };
    openers.instalment = [](QWidget *context, QString taksitId) {
        return openTaksitEditPage(context, std::move(taksitId));
    };
    openers.collectForOrder = [](QWidget *context, core::ServerRecord member, core::Money amount,
                                 QString orderId) -> QCoro::Task<> {
        TahsilatEkleArgs args;
        args.user = std::move(member);
        args.amount = amount;
        args.orderId = std::move(orderId);
        co_await TahsilatEklePage::open(context, std::move(args),
                                        QStringLiteral("siparise_nakit_ekle"));
    };
    return openers;
}

void installFinansPageLinks()
{
    TaksitEditOpeners openers;
    openers.collection = [](QWidget *context, QJsonObject customer,
                            QString taksitId) -> QCoro::Task<> {
        TahsilatEkleArgs args;
        args.user = core::ServerRecord::fromJson(customer);
        args.balanceMode = true;
        args.taksitId = std::move(taksitId);
        co_await TahsilatEklePage::open(context, std::move(args),
                                        QStringLiteral("taksite_odeme_ekle"));
    };
    openers.payment = [](QWidget *context, QString paymentId) -> QCoro::Task<> {
        co_await PaymentEditPage::open(context, std::move(paymentId), linkedPaymentOpeners());
    };
    setDefaultTaksitEditOpeners(std::move(openers));
}

} // namespace finans
