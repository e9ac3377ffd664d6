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
#include "widget/display/busy_spinner.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvikmarket::salestyle {

widget::IconData icon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))};
}

QColor frameFill()
{
    return tmpl::getColors().primaryContainerOrPrimary();
}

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
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

ResultsArea resultsArea(QWidget *body, const QString &prefix, int spinnerSize, int rowSpacing)
{
    ResultsArea area;
    area.spinnerBox = new QWidget(body);
    area.spinnerBox->setObjectName(prefix + QStringLiteral("Spinner"));
    area.spinnerBox->setFixedHeight(50);
    auto *spinnerRow = new QHBoxLayout(area.spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new widget::BusySpinner(spinnerSize, area.spinnerBox), 0,
                          Qt::AlignCenter);
    area.scroll = new QScrollArea(body);
    area.scroll->setObjectName(prefix + QStringLiteral("Results"));
    area.scroll->setWidgetResizable(true);
    area.scroll->setFrameShape(QFrame::NoFrame);
    area.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.rows = new QWidget;
    area.rows->setObjectName(prefix + QStringLiteral("Rows"));
    area.rowsLayout = new QVBoxLayout(area.rows);
    area.rowsLayout->setContentsMargins(0, 0, 0, 0);
    area.rowsLayout->setSpacing(rowSpacing);
    area.scroll->setWidget(area.rows);
    return area;
}

SearchDialogFrame searchDialogFrame(core::OverlayDialog &dialog, QWidget *window,
                                    const QString &title, const QString &prefix)
{
    if (window) {
        // The whole window but the overlay's margin.
        const QSize size = window->size() - QSize(32, 32);
        dialog.setCardMaximumSize(size);
        dialog.card()->setFixedSize(size);
    }
    SearchDialogFrame frame;
    frame.body = new QWidget(dialog.card());
    frame.column = new QVBoxLayout(frame.body);
    frame.column->setContentsMargins(20, 14, 20, 16);
    frame.column->setSpacing(0);
    dialog.cardLayout()->addWidget(frame.body, 1);

    auto *titleRow = new QHBoxLayout;
    frame.title = new QLabel(title, frame.body);
    frame.title->setObjectName(prefix + QStringLiteral("Title"));
    frame.title->setFont(widget::style::font(22, 600));
    titleRow->addWidget(frame.title, 1);
    frame.close = iconButton("close", tmpl::getColors().onSurface, 26,
                             prefix + QStringLiteral("Close"), frame.body);
    QObject::connect(frame.close, &QToolButton::clicked, &dialog, &QDialog::reject);
    titleRow->addWidget(frame.close, 0, Qt::AlignTop);
    frame.column->addLayout(titleRow);
    frame.column->addSpacing(8);
    return frame;
}

void errorToast(QWidget *dialog, const QString &message)
{
    if (dialog && dialog->isVisible()) {
        widget::ToastLayer::of(dialog)->show(
            message, core::MessageDialog::typeColor(core::MessageDialogType::error), 3000);
        return;
    }
    ToastController::showToastAlert(message, QStringLiteral("error"));
}

core::OverlayDialog *dialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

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
    co_return value.toBool();
}

} // namespace norvikmarket::salestyle
