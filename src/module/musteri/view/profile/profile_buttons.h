#pragma once

#include <QJsonObject>
#include <QList>
#include <functional>

class QWidget;

namespace musteri {

//! The buttons panel of the member profile's home tab, in this order: the edit button (when the
//! signed-in user may edit this member), the buttons other modules contribute through the hook
//! "musteriprofilebuttons", the member-card print button (always). `result` is the whole result
//! map of the profile reply (its "bilgiler" holds the member); `refreshPage` reloads the tab and
//! is called after an action that changed the member. The widgets are parented to `context`.
QList<QWidget *> profileButtons(QWidget *context, const QJsonObject &result,
                                std::function<void()> refreshPage);

} // namespace musteri
