/*
 * Tells the outcome of a change in a message dialog or in a toast found through the context
 * widget, with a look for errors and one for success.
 */
#include "page/record_list/record_notice.h"

#include "page/message_dialog.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"

namespace recordlist {

void showRecordNotice(const Notices &notices, QWidget *context, const QString &text, bool isError)
{
    if (notices.style == NoticeStyle::dialog) {
        core::MessageDialog::show(text, isError ? core::MessageDialogType::error
                                                : core::MessageDialogType::success);
        return;
    }
    // An unset colour is invalid, and the theme's primary then stands in for it.
    const QColor success =
        notices.successColor.isValid() ? notices.successColor : tmpl::getColors().primary;
    widget::ToastLayer::of(context)->show(text, isError ? tmpl::Template::colorRed() : success,
                                          kNoticeToastMs);
}

} // namespace recordlist
