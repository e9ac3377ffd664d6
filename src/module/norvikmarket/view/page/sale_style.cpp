/*
 * Gives the parts of the sale screen a common look and a few dialog helpers: frame colours, icon
 * buttons, money texts, error toasts and a danger question. The style functions read the theme
 * when called, so a style sheet made earlier keeps its old colour until it is built again.
 */
#include "module/norvikmarket/view/page/sale_style.h"

#include "core/i18n/lang.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace norvikmarket::salestyle {

widget::IconData icon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))};
}

QColor frameFill()
{
    return tmpl::getColors().primaryContainerOrPrimary();
}

// The selector keeps the border from spreading to child widgets, as a rule without one would. The
// colour is written as #AARRGGBB, so a translucent fill stays translucent.
QString frameStyle(const QString &selector)
{
    return QStringLiteral("%1 { background: %2; border: 0.3px solid black; border-radius: 5px; }")
        .arg(selector, frameFill().name(QColor::HexArgb));
}

QString money(core::Money amount)
{
    return core::Manager::toMoney(amount);
}

QToolButton *iconButton(const char *icon, const QColor &colour, int size, const QString &name,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(QSize(size, size));
    button->setIcon(tmpl::MaterialIcon::icon(QString::fromLatin1(icon), colour, size));
    button->setCursor(Qt::PointingHandCursor);
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void errorToast(QWidget *dialog, const QString &message)
{
    // The toast goes onto the dialog itself while that is visible; with a null or hidden dialog it
    // goes through the general toast controller.
    if (dialog && dialog->isVisible()) {
        widget::ToastLayer::of(dialog)->show(
            message, core::MessageDialog::typeColor(core::MessageDialogType::error), 3000);
        return;
    }
    ToastController::showToastAlert(message, QStringLiteral("error"));
}

// The search starts with the widget itself and climbs its parents, so the nearest enclosing dialog
// wins. Null in gives null out.
core::OverlayDialog *dialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// The keys are taken by value and copied into the builders, which therefore do not depend on the
// caller's strings.
QCoro::Task<bool> askDanger(QWidget *context, QString messageKey, QString buttonKey)
{
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("dikkat"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("warning_amber"), Qt::white, 24);
    options.mode = core::DialogMode::danger;
    options.autoSize = true;
    options.onBottomWidget = [buttonKey](core::Context, core::DialogRefresh) {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->addStretch(1);
        widget::SButton::Options look;
        look.bgColor = QColor(Qt::red);
        QPointer<QWidget> where = footer;
        // The dialog is looked up at the click, not here, because the footer has no parent yet
        // while it is being built. If the footer is gone by then, `where` is null and nothing
        // happens.
        look.onTab = [where] {
            if (core::OverlayDialog *dialog = dialogOf(where))
                dialog->closeWith(true);
        };
        auto *button = new widget::SButton(core::Lang::txt(buttonKey), look, footer);
        button->setObjectName(QStringLiteral("dangerConfirm"));
        row->addWidget(button);
        row->addStretch(1);
        return footer;
    };
    core::DialogBodyBuilder body = [messageKey](core::Context, core::DialogRefresh) -> QWidget * {
        auto *alert = new tmpl::SAlert(core::Lang::txt(messageKey), tmpl::AlertType::danger);
        alert->setObjectName(QStringLiteral("dangerMessage"));
        return alert;
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), context, std::move(options));
    const QVariant value = co_await std::move(shown);
    // The confirm button closes with true. A dialog closed without a value leaves an invalid
    // `QVariant`, which converts to false, so only a clear yes counts as consent.
    co_return value.toBool();
}

} // namespace norvikmarket::salestyle
