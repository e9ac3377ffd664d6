#include "module/tavelo/view/page/seans_pages.h"

#include "core/i18n/lang.h"
#include "module/tavelo/view/page/seans_detay_page.h"
#include "module/tavelo/view/page/seans_forms.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"

namespace tavelo {

QWidget *createSeansDetayPage(SeansKimlik kimlik)
{
    return new SeansDetayPage(std::move(kimlik));
}

QWidget *createSeansOlusturPage()
{
    return new SeansOlustur;
}

QCoro::Task<QVariant> openSessionDialog(QWidget *page, QWidget *context)
{
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("yeni_seans"));
    options.scrollable = true;
    // The wizard opens on its branch step or a spinner: sized by that, the card stays a
    // thumbnail the later steps scroll inside. It asks for the wizard's own minimum instead.
    options.autoSize = true;
    return core::Manager::openDialog([page](core::Context, core::DialogRefresh) { return page; },
                                     context, options);
}

bool closeOwnDialog(QWidget *widget, const QVariant &value)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
            dialog->closeWith(value);
            return true;
        }
    }
    return false;
}

} // namespace tavelo
