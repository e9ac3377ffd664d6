/*
 * Holds the two steps around the package form: a dialog that asks for the package kind and a
 * coroutine that shows the form as an external page. Neither calls the other here. The dialog
 * reports through its closing value, while the coroutine reports only that the page has closed.
 */
#include "module/abonelik/view/page/abonelik_paketleri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/view/page/paket_olustur_page.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "report/view/report_page_bar.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace abonelik {

using core::Lang;

// ---- kind question ----------------------------------------------------------------------------

PackageTypeDialog::PackageTypeDialog(QWidget *window)
    : core::OverlayDialog(window, true)
{
    setObjectName(QStringLiteral("packageTypeDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The card is 40 narrower than the window, kept within 280 to 420: a window of 400 gives 360,
    // one of 1000 gives 420 and one of 300 gives 280. Without a window the width counts as 420,
    // which gives 380.
    card()->setFixedWidth(std::clamp((window ? window->width() : 420) - 40, 280, 420));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(10);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("paket_turu")), 18, true,
                                    colors.onSurface, card());
    title->setObjectName(QStringLiteral("packageTypeTitle"));
    title->setAlignment(widget::lineStart());
    column->addWidget(title);
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("paket_türü_seciniz")), 14, false,
                                   widget::style::withOpacity(colors.onSurface, 0.8), card());
    text->setObjectName(QStringLiteral("packageTypeText"));
    text->setAlignment(widget::lineStart());
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_session = widget::flatButton(Lang::txt(QStringLiteral("seanslik")), colors.primary,
                                   colors.onPrimary, card());
    m_session->setObjectName(QStringLiteral("packageTypeSession"));
    // False is a real answer here, the one the other button gives, so a caller has to tell it
    // apart from a dialog closed without a value.
    connect(m_session, &QPushButton::clicked, this, [this] { closeWith(true); });
    m_time = widget::flatButton(Lang::txt(QStringLiteral("abonelik")), colors.primary,
                                colors.onPrimary, card());
    m_time->setObjectName(QStringLiteral("packageTypeTime"));
    connect(m_time, &QPushButton::clicked, this, [this] { closeWith(false); });
    buttons->addWidget(m_session, 1);
    buttons->addWidget(m_time, 1);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// The request is taken by value so that its copy lives in the coroutine frame while the page is
// open; a reference could outlive the caller's object.
QCoro::Task<> openPackageFormPage(QWidget *context, PackageFormRequest request)
{
    auto *form = new PaketOlusturPage(request.packet, request.isCreditable, request.onSaved);
    core::PageOptions options;
    options.title = request.title;
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(form, context, options);
    // Waits until the page's task completes and drops its QVariant. The caller cannot tell from
    // this task whether anything was saved; request.onSaved, handed to the form above, is there
    // for that.
    co_await std::move(shown);
}

} // namespace abonelik
