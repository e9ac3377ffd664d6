#pragma once

// What the routine-class pages share: the permission check, the way they open a page or a dialog
// body and load again after it, closing their host, and the banner over a batch's results.

#include "module/tavelo/model/rutin_rules.h"

#include <QColor>
#include <QCoroTask>
#include <QLatin1StringView>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace tavelo::rutin {

//! `colour` at `alpha` opacity.
QColor withAlpha(QColor colour, double alpha);
//! The theme's error colour, red where the theme has none.
QColor errorColour();

//! True when the signed-in user holds `key` of module "tavelo".
bool may(QLatin1StringView key);
//! The text of a key.
QString T(const char *key);

//! Opens `page` as a full-screen page under the title key, or as the body of a framed dialog
//! (`dialog`); completes when it closed.
QCoro::Task<QVariant> openPageOrDialog(QWidget *page, QWidget *context, QString titleKey,
                                       bool dialog);

//! Awaits `opened` (a page, a dialog, a loader) and then `reload` of `owner`, while it is there:
//! what is opened from a page loads the page again when it closes, however it closes.
template <typename Owner, typename T>
QCoro::Task<> thenReload(QPointer<Owner> owner, QCoro::Task<T> opened,
                         QCoro::Task<> (Owner::*reload)())
{
    co_await std::move(opened);
    if (!owner)
        co_return;
    QCoro::Task<> reloading = ((*owner).*reload)();
    co_await std::move(reloading);
}

//! Closes what `page` is shown in with `result`: the dialog around it, else its page.
void closeHost(QWidget *page, QVariant result = {});

//! A button's text with its count: "Kaydet (3)".
QString countedLabel(const char *key, qsizetype count);

//! The summary over a batch's results: all, some or none succeeded, and the counts.
QWidget *batchBanner(const BatchSummary &summary, QWidget *parent = nullptr);
//! "2 basarili · 1 basarisiz".
QString batchCounts(const BatchSummary &summary);
//! Tells the summary of a batch whose dialog was closed before it ended: a success toast, an
//! alert when any failed.
void toastBatch(const BatchSummary &summary);

} // namespace tavelo::rutin
