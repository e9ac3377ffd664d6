/*
 * Builds the body of the recipients dialog: a count box above a list, both fed by one
 * AliciListModel. A removal changes the model, and the model's signals then bring the number up to
 * date, so the code that removes a member does not touch the count itself. The model is kept as a
 * plain pointer and read again on refreshes and deletions, so it has to outlive this view.
 */
#include "module/notification/view/page/toplu_bildirim_alicilar.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace notification {

AliciListesi::AliciListesi(AliciListModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("topluBildirimAliciListesi"));
    // Wide enough for a member's full name beside the count; the dialog keeps it within the
    // window.
    setMinimumWidth(480);
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("topluBildirimAliciKutusu"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#topluBildirimAliciKutusu{background:%1;border-radius:8px;}")
                           .arg(scheme.primaryContainerOrPrimary().name(QColor::HexArgb)));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(16, 12, 16, 12);
    boxRow->setSpacing(12);
    auto *icon = new QLabel(box);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("person"), scheme.textColor(), 32,
                                               devicePixelRatioF()));
    boxRow->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_count = new QLabel(box);
    m_count->setObjectName(QStringLiteral("topluBildirimAliciSayisi"));
    m_count->setFont(widget::style::font(20, 700));
    // A number has no direction of its own: keep it at the start edge beside its caption.
    m_count->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                          (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    texts->addWidget(m_count);
    auto *caption = new QLabel(core::Lang::txt(QStringLiteral("alici_sayisi")), box);
    caption->setFont(widget::style::font(12));
    texts->addWidget(caption);
    boxRow->addLayout(texts, 1);
    column->addWidget(box);

    m_list =
        recipientListView(model, new AliciDelegate, QStringLiteral("topluBildirimAlicilar"), this);
    // Key presses go to the list while it has the focus, not to this widget, so they are caught
    // here before the list handles them.
    m_list->installEventFilter(this);
    column->addWidget(m_list, 1);

    connect(model, &QAbstractItemModel::rowsRemoved, this, &AliciListesi::refreshCount);
    connect(model, &QAbstractItemModel::modelReset, this, &AliciListesi::refreshCount);
    // Neither signal fires for rows that were in the model before the connections, so the first
    // number is set by hand.
    refreshCount();
}

void AliciListesi::refreshCount()
{
    m_count->setText(QString::number(m_model->rowCount()));
}

bool AliciListesi::eventFilter(QObject *watched, QEvent *event)
{
    // The keyboard's way to the cross: Delete removes the current member.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With no current row, as in an empty list, the key goes on to the default handling
        // instead of asking the model to remove row -1.
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
            m_list->currentIndex().isValid()) {
            m_model->removeRecipient(m_list->currentIndex().row());
            // The key is used up here, so the list does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace notification
