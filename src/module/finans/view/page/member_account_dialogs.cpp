#include "module/finans/public/member_account_dialogs.h"

namespace finans {

QCoro::Task<bool> openBakiyeYukleDialog(QWidget *context, core::ServerRecord member)
{
    Q_UNUSED(context)
    Q_UNUSED(member)
    co_return false;
}

QCoro::Task<bool> openCuzdanKrediYukleDialog(QWidget *context, core::ServerRecord member)
{
    Q_UNUSED(context)
    Q_UNUSED(member)
    co_return false;
}

} // namespace finans
