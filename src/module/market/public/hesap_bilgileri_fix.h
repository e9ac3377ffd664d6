#pragma once

// The cashier-account panel the point of sale shows an administrator whose shop has no cashier
// account yet: a warning and a button that defines an account for the signed-in user.

#include <QWidget>
#include <functional>

namespace market {

//! Shows nothing to users who are not administrators. `onSaved` runs after each account that
//! was created or updated.
QWidget *createHesapBilgileriFix(std::function<void()> onSaved, QWidget *parent = nullptr);

} // namespace market
