/*
 * Returns a bare, empty widget under `parent` and does not call `onSaved`.
 */
#include "module/market/public/hesap_bilgileri_fix.h"

namespace market {

QWidget *createHesapBilgileriFix(std::function<void()> onSaved, QWidget *parent)
{
    Q_UNUSED(onSaved)
    return new QWidget(parent);
}

} // namespace market
