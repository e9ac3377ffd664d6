/*
 * Opens pages and dialogs as coroutines whose callers await the value the page or dialog was
 * closed with. Named, profile and external pages meet in `pushInShell`, which refreshes the app
 * bar height, picks a navigator and wraps the content in a `PageShell`. Dialogs are built over the
 * caller's window, run through `execOpen`, and are read for their value right after it. The main
 * context and the app bar height live in `AppContext` and are shared by all callers; the one
 * per-object state is the key list a failed `yetkili` leaves for the no-permission panel.
 */
#include "page/manager.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/busy_bar.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

namespace {

// The scroll area takes ownership of `content` and is returned without a parent, so the caller has
// to place it. The content follows the viewport's width; with the horizontal bar off, anything
// wider than that is cut off instead of scrolled to.
QScrollArea *verticalScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// Falls back to the main context's window when the caller has no context. With neither, the result
// is null and a dialog built on it has no parent.
QWidget *windowOf(Context context)
{
    if (context)
        return context->window();
    if (QWidget *main = AppContext::instance().mainContext)
        return main->window();
    return nullptr;
}

// Pushes `content` in the page shell on the navigator the narrow-window rule picks.
QCoro::Task<QVariant> pushInShell(QWidget *content, Context context, std::optional<QString> title,
                                  bool noAppBar)
{
    // Runs before the shell is built, so a preference changed since the last push is already in
    // `AppContext`.
    Manager::updatePageAppBarHeight();
    Navigator *navigator = Manager::pageNavigator(context);
    // `content` was handed over by the caller and no shell will own it, so it is deleted here. The
    // caller must not touch its pointer after the call, whichever way it ends.
    if (!navigator) {
        delete content;
        co_return QVariant();
    }
    co_return co_await navigator->push(new PageShell(content, title, noAppBar));
}

// Waits until the dialog finishes; the dialog is gone afterwards.
QCoro::Task<int> execOpen(QPointer<QDialog> dialog)
{
    // `open` returns at once, and the wait is the `co_await` below, so no nested event loop runs.
    // The dialog can be destroyed meanwhile, for example with its parent window, hence the
    // `QPointer` test afterwards.
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // `deleteLater` has only queued the deletion, so a caller resumed from here can still read the
    // dialog's value before the event loop runs again. A plain delete would lose it.
    co_return code;
}

} // namespace

bool Manager::isNarrowWindow(Context context)
{
    const qreal width = tmpl::Template::windowWidth(context);
    return tmpl::Template::isResponsiveSize(width, QStringLiteral("xs")) ||
           tmpl::Template::isResponsiveSize(width, QStringLiteral("sm"));
}

// In a narrow window the navigator of the main context comes first, so the page covers more than
// the caller's own area. If there is none, or the window is wide, the navigator found from
// `context` is used. It can be null, which callers check.
Navigator *Manager::pageNavigator(Context context)
{
    if (isNarrowWindow(context)) {
        if (Navigator *main = Navigator::of(mainContext()))
            return main;
    }
    return Navigator::of(context);
}

int Manager::updatePageAppBarHeight()
{
    // A preference that was never saved counts as true, which gives 60.
    const bool leftNavMode = AppContext::instance()
                                 .preferences()
                                 .value(QStringLiteral("pelvaro_left_nav_mode"), true)
                                 .toBool();
    AppContext::instance().pageAppBarHeight = leftNavMode ? 60 : 50;
    return AppContext::instance().pageAppBarHeight;
}

int Manager::pageAppBarHeight()
{
    return AppContext::instance().pageAppBarHeight;
}

QWidget *Manager::mainContext()
{
    return AppContext::instance().mainContext;
}

void Manager::setMainContext(QWidget *context)
{
    AppContext::instance().mainContext = context;
}

QCoro::Task<QVariant> Manager::openExtrenalPage(QWidget *content, Context context,
                                                PageOptions options)
{
    // An unset `noAppBar` means the page gets its app bar.
    return pushInShell(content, context, options.title, options.noAppBar.value_or(false));
}

QCoro::Task<QVariant> Manager::openNamedPage(Context context, QString name, PageOptions options)
{
    const std::optional<CoreNamedRouter> route = ModuleManager::getNamedPage(name);
    if (!route || !route->builder)
        co_return QVariant();
    const bool noAppBar = route->opensWithoutAppBar(options.noAppBar);
    // The caller's title wins, even an empty one; then a non-empty route title; otherwise the
    // shell gets none. With options "A" and route "B" the page is titled "A".
    const std::optional<QString> title =
        options.title ? options.title
                      : (route->title.isEmpty() ? std::nullopt : std::optional(route->title));
    // The builder gets the navigator the page will go on as its context, or the caller's own when
    // there is none. `pushInShell` then repeats the lookup by the same rule, and deletes the built
    // content if it finds no navigator.
    Navigator *navigator = pageNavigator(context);
    QWidget *content = route->builder(navigator ? navigator : context);
    co_return co_await pushInShell(content, context, title, noAppBar);
}

QCoro::Task<QVariant> Manager::openProfilePage(Context context, QString objectId,
                                               std::optional<QString> title)
{
    const auto &factory = AppContext::instance().getUserPage;
    if (!factory)
        co_return QVariant();
    co_return co_await pushInShell(factory(objectId), context, title, false);
}

QCoro::Task<QVariant> Manager::openPopupPage(QWidget *content, Context context, QString title)
{
    // `true` lets a tap outside or Escape close the popup.
    QPointer<OverlayDialog> dialog = new OverlayDialog(windowOf(context), true);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 8, 8, 8);
    auto *label = new QLabel(title, dialog->card());
    label->setObjectName(QStringLiteral("popupTitle"));
    titleRow->addWidget(label, 1);
    auto *close = new QToolButton(dialog->card());
    close->setObjectName(QStringLiteral("popupClose"));
    close->setAutoRaise(true);
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), tmpl::getColors().onSurface));
    // Rejecting sets no value, so closing with this button completes the popup with a null variant
    // unless a value was set before.
    QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
    titleRow->addWidget(close);
    dialog->cardLayout()->addLayout(titleRow);
    // The title row stays in place while the content below it scrolls. The content now belongs to
    // the dialog and goes with it.
    dialog->cardLayout()->addWidget(verticalScroll(content), 1);
    co_await execOpen(QPointer<QDialog>(dialog.data()));
    co_return dialog ? dialog->value() : QVariant();
}

QWidget *Manager::getAppBar(Context context, QVariant result, const QString &title)
{
    auto *bar = new PageAppBar(title, std::move(result));
    // The width is taken once, when the bar is made; it does not follow later resizes of the
    // window.
    if (QWidget *window = windowOf(context))
        bar->setMinimumWidth(window->width());
    const QColor secondary = tmpl::getColors().secondary;
    // The rule is appended, so it overrides an earlier background for the same selector and keeps
    // the bar's other styles. `HexArgb` preserves the colour's alpha.
    bar->setStyleSheet(
        bar->styleSheet() +
        QStringLiteral("#pageAppBar{background:%1;}").arg(secondary.name(QColor::HexArgb)));
    return bar;
}

QWidget *Manager::getPage(Context context, QWidget *body, bool permissionError)
{
    // `body` is owned by this method either way: it is deleted here or moved into the scroll view.
    // The panel names the keys remembered by this object, so the `yetkili` call has to be made on
    // the same object beforehand.
    if (permissionError) {
        delete body;
        return yetkisizIslemWidget(context);
    }
    return verticalScroll(body);
}

QCoro::Task<QVariant> Manager::openDialog(DialogBodyBuilder body, Context context,
                                          DialogOptions options)
{
    QPointer<FramedDialog> dialog =
        new FramedDialog(windowOf(context), std::move(body), std::move(options));
    co_await execOpen(QPointer<QDialog>(dialog.data()));
    co_return dialog ? dialog->value() : QVariant();
}

QCoro::Task<bool> Manager::loaderDialog(Context context, LoaderDialogOptions options)
{
    QPointer<LoaderDialog> dialog = new LoaderDialog(windowOf(context), std::move(options));
    co_await execOpen(QPointer<QDialog>(dialog.data()));
    // A dialog that was destroyed, or closed without a value, counts as false.
    co_return dialog && dialog->value().toBool();
}

QCoro::Task<std::optional<bool>> Manager::openDialogLoader(DialogLoaderContentBuilder content,
                                                           Context context,
                                                           DialogLoaderOperation operation)
{
    LoaderDialogOptions options;
    options.autoCloseDuration = 500;
    options.barrierDismissible = true;
    // The caller's widget may be gone by the time the operation runs; the `QPointer` then hands it
    // null instead of a dangling pointer.
    options.onExec = [operation, context = QPointer<QWidget>(context)] {
        return operation(context.data(), QVariant());
    };
    // The builder's callback does nothing here. Without a builder, or when it returns null, a
    // small busy bar fills the success view.
    options.successContent = [content](Context dialogContext, RestResult result) -> QWidget * {
        QWidget *built = content ? content(dialogContext, result, [] {}) : nullptr;
        if (!built) {
            auto *spinner = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
            spinner->setFixedSize(48, 6);
            return spinner;
        }
        return verticalScroll(built);
    };
    QPointer<LoaderDialog> dialog = new LoaderDialog(windowOf(context), std::move(options));
    const int code = co_await execOpen(QPointer<QDialog>(dialog.data()));
    // Keeps "dismissed" apart from "answered": a rejected or destroyed dialog gives no value,
    // while one accepted through `closeWith(false)` gives false.
    if (code != QDialog::Accepted || !dialog)
        co_return std::nullopt;
    co_return dialog->value().toBool();
}

QString Manager::toMoney(const QVariant &value)
{
    // An absent amount gives a bare "0" that skips the money format; a real zero still goes
    // through it.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("0");
    return tmpl::Template::toMoney(value);
}

QString Manager::toMoney(Money value)
{
    return tmpl::Template::toMoney(value);
}

bool Manager::yetkili(const QStringList &keys)
{
    const auto &account = AppContext::instance().currentAccount;
    if (!account)
        return false;
    // Managers and admins pass before the keys are looked at, so the list does not matter for
    // them.
    if (AccountService::isManager() || AccountService::isAdmin())
        return true;
    if (AccountService::issetRemoteUserRoleMultiple(account->userData, keys))
        return true;
    // Stays until another failure replaces it; a later success does not clear it.
    m_missingPermissions = keys;
    return false;
}

QWidget *Manager::yetkisizIslemWidget(Context context) const
{
    return yetkisizIslemWidget(context, m_missingPermissions);
}

QWidget *Manager::yetkisizIslemWidget(Context context,
                                      const std::optional<QStringList> &missingPermissions)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("yetkisizIslem"));
    // The panel is made as tall as the window so that the two stretches centre the text in it.
    if (QWidget *window = windowOf(context))
        panel->setMinimumHeight(window->height());
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    auto *heading = new QLabel(Lang::txt(QStringLiteral("yetkiniz_bulunmuyor")), panel);
    heading->setObjectName(QStringLiteral("yetkisizBaslik"));
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setPixelSize(20);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color:%1;").arg(tmpl::Template::colorOrange().name()));
    column->addWidget(heading);
    // No list leaves just the heading; an empty list still shows the label, with nothing below it.
    if (missingPermissions) {
        auto *label = new QLabel(Lang::txt(QStringLiteral("gerekli_yetkiler")) + u": ", panel);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        for (const QString &key : *missingPermissions) {
            auto *item = new QLabel(Lang::txt(key), panel);
            item->setAlignment(Qt::AlignCenter);
            column->addWidget(item);
        }
    }
    column->addStretch();
    return panel;
}

} // namespace core
