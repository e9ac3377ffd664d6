/*
 * A click on the trigger opens a modal-style picker dialog whose content is a fresh storage page.
 * The page's tap callback hides the dialog, emits the file as JSON and then closes the dialog with
 * the same JSON as its result. Guarded pointers link widget, dialog and callback, since any of
 * them can be destroyed while the others remain.
 */
#include "module/storage/public/storage_select.h"

#include "core/i18n/lang.h"
#include "module/storage/view/page/storage_home_page.h"
#include "page/framed_dialog.h"
#include "template/icon/material_icon.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace storage {

namespace {

// The picker fills most of the window, within the dialog's 800 × 700.
QSize pickerSize(const QWidget *window)
{
    // A missing window counts as 1024 × 768, which gives 760 × 600: 944 and 618 are both cut to
    // the upper bounds. A window 300 wide gives 220, raised to 280.
    const QSize available = window ? window->size() : QSize(1024, 768);
    return {std::clamp(available.width() - 80, 280, 760),
            std::clamp(available.height() - 150, 300, 600)};
}

} // namespace

StorageSelectWidget::StorageSelectWidget(QAbstractButton *trigger, QWidget *parent)
    : QWidget(parent)
    , m_trigger(trigger)
{
    setObjectName(QStringLiteral("storageSelect"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_trigger) {
        layout->addWidget(m_trigger);
        connect(m_trigger, &QAbstractButton::clicked, this, &StorageSelectWidget::open);
    }
}

StorageSelectWidget::~StorageSelectWidget()
{
    // The dialog belongs to the window; without its trigger nobody would hear its pick.
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

QWidget *StorageSelectWidget::openDialog() const
{
    return m_dialog.data();
}

void StorageSelectWidget::open()
{
    // The guarded pointer turns null once the dialog is deleted, so a second click cannot stack
    // another picker.
    if (m_dialog)
        return;
    QWidget *host = window();
    QPointer<StorageSelectWidget> self = this;
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("dosya_secin"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("photo"), Qt::white, 24);
    options.constraints = QSize(800, 700);
    options.scrollable = false;
    const QSize size = pickerSize(host);
    auto *dialog = new core::FramedDialog(
        host,
        [self, size](core::Context, core::DialogRefresh) -> QWidget * {
            // A new page and state on every opening: folders load afresh, none selected.
            auto *page = new StorageHomePage([self](const core::ServerRecord &file) {
                if (!self || !self->m_dialog || !self->m_dialog->isVisible())
                    return;
                // Slots of the signal may destroy this widget or the dialog, so the close below
                // goes through its own guarded pointer and not through the widget.
                QPointer<core::OverlayDialog> open =
                    qobject_cast<core::OverlayDialog *>(self->m_dialog.data());
                // Hidden first, so that a second tap picks nothing.
                if (open)
                    open->hide();
                emit self->selected(file.toJson());
                if (open)
                    open->closeWith(QVariant(file.toJson()));
            });
            page->setMinimumSize(size);
            return page;
        },
        std::move(options));
    dialog->setObjectName(QStringLiteral("storagePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->open();
}

} // namespace storage
