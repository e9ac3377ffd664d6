/*
 * Hosts the widgets of the routine-class pages and shows how a batch went. openPageOrDialog puts a
 * widget into a page or a dialog and waits for it; closeHost is the way out from inside, finding
 * by itself which of the two hosts the widget sits in. A BatchSummary becomes either a banner
 * inside a dialog or a toast outside it, and both take their figures from batchCounts so that they
 * read alike. No state is kept between calls.
 */
#include "module/tavelo/view/page/rutin/rutin_parts.h"

#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavelo::rutin {

using core::Lang;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

QColor errorColour()
{
    const QColor error = tmpl::getColors().error;
    return error.isValid() ? error : colour::red;
}

// yetkiHatasi reports an obstacle, so the right is held when it yields nothing.
bool may(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(key));
}

QString T(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// The minimum size of a dialog body shrinks with the window of `context`: a window of 700 by 600
// gives min(760, 636) by min(560, 440), so 636 by 440. Without a context the full 760 by 560
// applies.
QCoro::Task<QVariant> openPageOrDialog(QWidget *page, QWidget *context, QString titleKey,
                                       bool dialog)
{
    if (dialog) {
        core::DialogOptions options;
        options.title = Lang::txt(titleKey);
        options.scrollable = false;
        // A page as a dialog's body takes the dialog's whole room.
        page->setMinimumSize(std::min(760, context ? context->window()->width() - 64 : 760),
                             std::min(560, context ? context->window()->height() - 160 : 560));
        QCoro::Task<QVariant> shown = core::Manager::openDialog(
            [page](core::Context, core::DialogRefresh) { return page; }, context, options);
        co_return co_await std::move(shown);
    }
    QCoro::Task<QVariant> shown =
        core::Manager::openExtrenalPage(page, context, {.title = Lang::txt(titleKey)});
    co_return co_await std::move(shown);
}

void closeHost(QWidget *page, QVariant result)
{
    // The walk starts at `page` itself and ends at the nearest dialog, so of nested dialogs only
    // the inner one closes. The return is needed: `result` has been moved from by then, and going
    // on would also pop the page.
    for (QWidget *widget = page; widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(widget)) {
            dialog->closeWith(std::move(result));
            return;
        }
    }
    core::Navigator::popFrom(page, std::move(result));
}

QString countedLabel(const char *key, qsizetype count)
{
    return T(key) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

QString batchCounts(const BatchSummary &summary)
{
    return QString::number(summary.succeeded) + QLatin1Char(' ') + T("basarili") +
           QStringLiteral(" · ") + QString::number(summary.failed) + QLatin1Char(' ') +
           T("basarisiz");
}

QWidget *batchBanner(const BatchSummary &summary, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QColor tone = colour::green;
    QString icon = QStringLiteral("check_circle");
    switch (summary.tone()) {
    case OzetTonu::success:
        break;
    case OzetTonu::partial:
        tone = colour::orange;
        icon = QStringLiteral("warning");
        break;
    case OzetTonu::failed:
        tone = colors.error.isValid() ? colors.error : colour::red;
        icon = QStringLiteral("error");
        break;
    }
    auto *banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("sonucBanner"));
    // The faint fill is a copy, because `tone` is still needed opaque for the border, the icon and
    // the title.
    QColor fill = tone;
    fill.setAlphaF(0.10);
    // The rule is tied to the object name. A bare QFrame selector would also give the labels
    // inside a background and border, since QLabel derives from QFrame.
    banner->setStyleSheet(QStringLiteral("#sonucBanner{background:%1;border:1px solid %2;"
                                         "border-radius:8px;}")
                              .arg(widget::cssColor(fill), widget::cssColor(tone)));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(widget::iconLabel(icon, tone, 28, banner));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = widget::textLabel(Lang::txt(summary.titleKey()), 15, true, tone, banner);
    title->setObjectName(QStringLiteral("sonucBaslik"));
    texts->addWidget(title);
    auto *counts =
        widget::textLabel(batchCounts(summary), 12, false,
                          colors.onSurface.isValid() ? colors.onSurface : Qt::gray, banner);
    counts->setObjectName(QStringLiteral("sonucSayilar"));
    texts->addWidget(counts);
    row->addLayout(texts, 1);
    return banner;
}

// A single failure is enough for the alert: 9 succeeded and 1 failed still alerts.
void toastBatch(const BatchSummary &summary)
{
    core::MessageDialog::show(
        QString(Lang::txt(summary.titleKey()) + QStringLiteral(": ") + batchCounts(summary)),
        summary.failed == 0 ? core::MessageDialogType::success : core::MessageDialogType::alert);
}

} // namespace tavelo::rutin
