#include "module/notification/view/page/toplu_bildirim_alicilar.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

namespace notification {

// Helpers of this file; named, as the module builds its files together in one unit.
namespace alicilar {

constexpr int kPadX = 12;
constexpr int kGap = 4; // between rows

QJsonObject userAt(const QJsonArray &users, int row)
{
    return users.at(row).toObject();
}

} // namespace alicilar

void AliciListModel::setUsers(QJsonArray users)
{
    beginResetModel();
    m_users = std::move(users);
    endResetModel();
}

void AliciListModel::removeRecipient(int row)
{
    if (row < 0 || row >= m_users.size())
        return;
    beginRemoveRows({}, row, row);
    m_users.removeAt(row);
    endRemoveRows();
}

QStringList AliciListModel::ids() const
{
    QStringList ids;
    ids.reserve(m_users.size());
    for (const QJsonValue &user : m_users)
        ids.append(user.toObject().value(QLatin1String("objectId")).toString());
    return ids;
}

int AliciListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_users.size());
}

QVariant AliciListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_users.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return alicilar::userAt(m_users, index.row()).value(QLatin1String("name")).toString();
    case ObjectIdRole:
        return alicilar::userAt(m_users, index.row()).value(QLatin1String("objectId")).toString();
    default:
        return {};
    }
}

QSize AliciDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight);
}

QRect AliciDelegate::crossRect(const QStyleOptionViewItem &option)
{
    const QRect box = option.rect.adjusted(0, 0, 0, -alicilar::kGap);
    const QRect ltr(box.right() - alicilar::kPadX - kCross + 1, box.center().y() - kCross / 2,
                    kCross, kCross);
    return QStyle::visualRect(option.direction, box, ltr);
}

const QPixmap &AliciDelegate::cross(qreal ratio) const
{
    auto found = m_crosses.find(ratio);
    if (found == m_crosses.end())
        found = m_crosses.insert(ratio, tmpl::MaterialIcon::pixmap(QStringLiteral("close"),
                                                                   tmpl::Template::colorRed(),
                                                                   kCross, ratio));
    return *found;
}

void AliciDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const widget::SchemeColors scheme = widget::style::scheme();
    const QRect box = option.rect.adjusted(0, 0, -1, -alicilar::kGap);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter->fillPath(panel, scheme.primaryContainerOrPrimary());
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillPath(panel, widget::style::withOpacity(scheme.textColor(), 0.06));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(widget::style::withOpacity(scheme.textColor(), 0.3), 1));
        painter->drawPath(panel);
    }

    const QRect crossBox = crossRect(option);
    painter->drawPixmap(crossBox.topLeft(), cross(painter->device()->devicePixelRatioF()));

    // The name between the start padding and the cross, in its own direction, so that a Latin
    // name stays readable in a right-to-left layout.
    const QRect ltrText(box.left() + alicilar::kPadX, box.top(),
                        box.width() - 3 * alicilar::kPadX - kCross, box.height());
    const QRect textBox = QStyle::visualRect(option.direction, box, ltrText);
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->setFont(widget::style::font(14));
    painter->setPen(scheme.textColor());
    const QString shown = painter->fontMetrics().elidedText(name, Qt::ElideRight, textBox.width());
    // At the row's start edge, laid out in the name's own direction (a Latin name ending in a
    // full stop keeps it at its end in an Arabic window).
    painter->setLayoutDirection(name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const Qt::Alignment start =
        option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    painter->drawText(textBox, int(Qt::AlignAbsolute | start | Qt::AlignVCenter), shown);
    painter->restore();
}

bool AliciDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            crossRect(option).contains(mouse->position().toPoint())) {
            emit removeRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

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

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("topluBildirimAlicilar"));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    auto *delegate = new AliciDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setModel(model);
    m_list->installEventFilter(this);
    m_list->setMinimumHeight(300);
    connect(delegate, &AliciDelegate::removeRequested, model, &AliciListModel::removeRecipient);
    column->addWidget(m_list, 1);

    connect(model, &QAbstractItemModel::rowsRemoved, this, &AliciListesi::refreshCount);
    connect(model, &QAbstractItemModel::modelReset, this, &AliciListesi::refreshCount);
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
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
            m_list->currentIndex().isValid()) {
            m_model->removeRecipient(m_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace notification
