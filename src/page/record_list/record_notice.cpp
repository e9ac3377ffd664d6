#include "page/record_list/record_notice.h"

#include "page/message_dialog.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"

namespace recordlist {

void showRecordNotice(const Descriptor &descriptor, QWidget *context, const QString &text,
                      bool isError)
{
    if (descriptor.notices == NoticeStyle::dialog) {
        core::MessageDialog::show(text, isError ? core::MessageDialogType::error
                                                : core::MessageDialogType::success);
        return;
    }
    const QColor success =
        descriptor.successColor.isValid() ? descriptor.successColor : tmpl::getColors().primary;
    widget::ToastLayer::of(context)->show(text, isError ? tmpl::Template::colorRed() : success,
                                          descriptor.toastMs);
}

} // namespace recordlist
