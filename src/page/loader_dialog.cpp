#include "page/loader_dialog.h"

#include "core/async/fire_and_forget.h"
#include "template/icon/material_icon.h"
#include "widget/display/busy_bar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace core {

namespace {

QLabel *centredText(const QString &text, QWidget *parent, const QColor &color = {})
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    return label;
}

QLabel *iconLabel(const QString &name, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, 48));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

LoaderDialog::LoaderDialog(QWidget *window, LoaderDialogOptions options)
    : OverlayDialog(window, options.barrierDismissible)
    , m_options(std::move(options))
{
    setCardMaximumSize(QSize(400, 700));
    cardLayout()->setContentsMargins(24, 24, 24, 24);
    setState(LoaderDialogState::loading);
}

void LoaderDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        fireAndForget(run(this), "loader dialog");
    }
}

void LoaderDialog::retry()
{
    m_errorText.reset();
    m_result.reset();
    setState(LoaderDialogState::loading);
    fireAndForget(run(this), "loader dialog retry");
}

QCoro::Task<> LoaderDialog::run(QPointer<LoaderDialog> self)
{
    // The callbacks run even when the dialog closed meanwhile, so they are taken out first.
    const LoaderDialogOptions options = self->m_options;
    std::optional<RestResult> result;
    std::optional<QString> thrown;
    try {
        if (options.onExecWithContext)
            result = co_await options.onExecWithContext(self.data());
        else if (options.onExec)
            result = co_await options.onExec();
        else
            result = RestResult::ok();
    } catch (const std::exception &e) {
        thrown = QString::fromUtf8(e.what());
    }
    if (thrown) {
        if (options.onError)
            options.onError(*thrown);
        if (self && self->isVisible()) {
            self->m_errorText = *thrown;
            self->setState(LoaderDialogState::error);
        }
        co_return;
    }
    if (self)
        self->m_result = result;
    if (!result->success) {
        if (options.onError && result->message)
            options.onError(*result->message);
        if (self && self->isVisible()) {
            self->m_errorText = result->message;
            self->setState(LoaderDialogState::error);
        }
        co_return;
    }
    if (options.onSuccess)
        options.onSuccess(*result);
    if (!self || !self->isVisible())
        co_return;
    self->setState(LoaderDialogState::success);
    // The dialog holds the closing timer: a dialog that goes first leaves nothing waiting (a
    // coroutine suspended on a timer of its own would outlive it).
    LoaderDialog *dialog = self.data();
    QTimer::singleShot(options.autoCloseDuration, dialog, [dialog] {
        if (dialog->isVisible() && dialog->m_state == LoaderDialogState::success)
            dialog->closeWith(true);
    });
}

void LoaderDialog::setState(LoaderDialogState state)
{
    m_state = state;
    QWidget *old = m_view;
    m_view = buildView();
    cardLayout()->addWidget(m_view);
    // A view added to a shown card would be shown only on a later turn: sized now, the card
    // would fit an empty layout (its margins alone) and hide the message and its buttons.
    m_view->show();
    if (old) {
        cardLayout()->removeWidget(old);
        old->hide();
        old->deleteLater();
        // Cross-fade: the new state's view fades in where the old one was.
        auto *effect = new QGraphicsOpacityEffect(m_view);
        m_view->setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", m_view);
        fade->setDuration(300);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    centreOnNextFit();
    fitCard();
}

void LoaderDialog::keyPressEvent(QKeyEvent *event)
{
    // Whatever the state, Escape is a way out: the operation goes on without its box (its
    // callbacks run as for a box closed any other way), and the window is never held by it. A
    // box a tap outside closes gives way as to that tap; any other ends with false, as "Kapat".
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (isDismissible())
            reject();
        else
            closeWith(false);
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

QWidget *LoaderDialog::buildView()
{
    auto *view = new QWidget(card());
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_closeButton = nullptr;
    m_retryButton = nullptr;
    switch (m_state) {
    case LoaderDialogState::loading: {
        view->setObjectName(QStringLiteral("loading"));
        auto *bar = widget::busyBar(QString(), view, widget::kNativeBusyBar);
        bar->setFixedHeight(6);
        column->addWidget(bar);
        column->addWidget(centredText(QStringLiteral("İşlem yapılıyor..."), view));
        break;
    }
    case LoaderDialogState::success:
        view->setObjectName(QStringLiteral("success"));
        if (m_options.successContent && m_result) {
            if (QWidget *content = m_options.successContent(this, *m_result)) {
                column->addWidget(content);
                break;
            }
        }
        column->addWidget(
            iconLabel(QStringLiteral("check_circle_outline"), QColor(0x43, 0xA0, 0x47), view));
        column->addWidget(centredText(QStringLiteral("İşlem tamamlandı."), view));
        break;
    case LoaderDialogState::error: {
        view->setObjectName(QStringLiteral("error"));
        column->addWidget(iconLabel(QStringLiteral("warning_amber"), QColor(Qt::red), view));
        if (m_errorText)
            column->addWidget(centredText(*m_errorText, view, QColor(Qt::red)));
        auto *row = new QHBoxLayout;
        row->addStretch();
        m_closeButton = new QPushButton(QStringLiteral("Kapat"), view);
        m_closeButton->setObjectName(QStringLiteral("loaderClose"));
        m_retryButton = new QPushButton(
            tmpl::MaterialIcon::icon(QStringLiteral("refresh"), QColor(Qt::white), 18),
            QStringLiteral("Tekrar Dene"), view);
        m_retryButton->setObjectName(QStringLiteral("loaderRetry"));
        m_retryButton->setIconSize(QSize(18, 18));
        row->addWidget(m_closeButton);
        row->addWidget(m_retryButton);
        row->addStretch();
        column->addLayout(row);
        connect(m_closeButton, &QPushButton::clicked, this, [this] { closeWith(false); });
        connect(m_retryButton, &QPushButton::clicked, this, &LoaderDialog::retry);
        break;
    }
    }
    return view;
}

} // namespace core
