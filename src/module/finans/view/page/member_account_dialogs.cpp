#include "module/finans/public/member_account_dialogs.h"

#include "module/finans/view/page/sanal_cuzdan/sanal_kredi_yukle_page.h"
#include "module/finans/view/page/tahsilat_page.h"

#include <QPointer>

namespace finans {

QCoro::Task<bool> openBakiyeYukleDialog(QWidget *context, core::ServerRecord member)
{
    // A collection into the member's balance: direction "in", no order or instalment bound.
    TahsilatEkleArgs args;
    args.user = std::move(member);
    QCoro::Task<bool> shown =
        TahsilatEklePage::open(context, std::move(args), QStringLiteral("bakiye_yukle"));
    const bool booked = co_await std::move(shown);
    co_return booked;
}

QCoro::Task<bool> openCuzdanKrediYukleDialog(QWidget *context, core::ServerRecord member)
{
    // The wallet page's own dialog: dialog mode, "cuzdan_kredi_yukle", no outer scrolling.
    QCoro::Task<bool> shown =
        openSanalKrediYukleDialog(QPointer<QWidget>(context), std::move(member));
    const bool loaded = co_await std::move(shown);
    co_return loaded;
}

} // namespace finans
