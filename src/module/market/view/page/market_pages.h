#pragma once

// The shop's pages by key, for the module's entries and the home's navigation: "urun_gruplari",
// "kasiyerler", "market_nakit_akisi", "market_satislari", "market_alimlari",
// "urun_satis_ozeti". The key is also the title key.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace market {

//! A new page for `key`; null for a key the shop does not know.
QWidget *createMarketPage(const QString &key);
//! Opens the page of `key` over `context` without the framework's app bar, titled with the
//! translation of `title` when given (the pages bring their own header).
void openMarketPage(QPointer<QWidget> context, QString key, QString title = {});

} // namespace market
