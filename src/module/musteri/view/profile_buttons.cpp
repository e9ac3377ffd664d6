// Stand-in until the buttons panel lands: no buttons.
#include "module/musteri/view/profile_buttons.h"

namespace musteri {

QList<QWidget *> profileButtons(QWidget *, const QJsonObject &, std::function<void()>)
{
    return {};
}

} // namespace musteri
