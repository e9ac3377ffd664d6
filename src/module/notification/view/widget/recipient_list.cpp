/*
 * Shows chosen recipients as a list of rounded rows, each with a cross that removes it. The model
 * keeps the users as the JSON they came in and reads fields out on demand; the delegate paints a
 * row and turns a release on its cross into removeRequested. recipientListView joins the two by
 * connecting that signal to removeRecipient, so a removal goes from mouse to delegate to model,
 * and the view follows the model's row signals. A caller reads the remaining recipients back
 * through ids or numbers.
 */
#include "module/notification/public/recipient_list.h"

#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QJsonObject>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace notification {

// Helpers of this file; named, as the module builds its files together in one unit.
namespace alicilar {

constexpr int kPadX = 12;
constexpr int kGap = 4; // between rows

// A row outside the array gives an empty object, as QJsonArray::at returns an undefined value
// there, so the fields read from it come out empty.
QJsonObject userAt(const QJsonArray &users, int row)
{
    return users.at(row).toObject();
}

QString gsmNoOf(const QJsonObject &user)
{
    // The number may arrive as a JSON number or as text. Going through toInteger keeps the digits:
    // 5551234567 stays as it is, while formatting the double directly would give 5.55123e+09. A
    // missing or null value ends up as an empty string.
    const QJsonValue value = user.value(QLatin1String("gsmNo"));
    return (value.isDouble() ? QString::number(value.toInteger()) : value.toString()).trimmed();
}

} // namespace alicilar

void AliciListModel::setUsers(QJsonArray users)
{
    // A reset makes attached views drop their selection and current row along with the old users.
    beginResetModel();
    m_users = std::move(users);
    endResetModel();
}

void AliciListModel::removeRecipient(int row)
{
    // The row comes in through a signal, and beginRemoveRows needs a range that exists, so a row
    // that is out of range is ignored.
    if (row < 0 || row >= m_users.size())
        return;
    beginRemoveRows({}, row, row);
    m_users.removeAt(row);
    endRemoveRows();
}

// Gives one entry per row, in row order; a user without objectId contributes an empty string, so
// positions still match the rows.
QStringList AliciListModel::ids() const
{
    QStringList ids;
    ids.reserve(m_users.size());
    for (const QJsonValue &user : m_users)
        ids.append(user.toObject().value(QLatin1String("objectId")).toString());
    return ids;
}

// Users without a number are left out, so the result can be shorter than the list and its
// positions need not match rows. Equal numbers are kept as often as they occur.
QStringList AliciListModel::numbers() const
{
    QStringList numbers;
    numbers.reserve(m_users.size());
    for (const QJsonValue &user : m_users) {
        const QString number = alicilar::gsmNoOf(user.toObject());
        if (!number.isEmpty())
            numbers.append(number);
    }
    return numbers;
}

int AliciListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, and Qt expects 0 for a valid parent.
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
    case GsmNoRole:
        return alicilar::gsmNoOf(alicilar::userAt(m_users, index.row()));
    default:
        return {};
    }
}

// A negative role gives rows of one line; otherwise that role's text goes below the name, with
// missing in its place when it is empty. The row height depends on this and no view is told of a
// change, so set it before the rows are laid out.
void AliciDelegate::setDetailLine(int role, QString missing)
{
    m_detailRole = role;
    m_missing = std::move(missing);
}

QSize AliciDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The height is the same for every row under one setting, which the view's uniform item sizes
    // rely on.
    return QSize(option.rect.width(), m_detailRole < 0 ? kRowHeight : kTwoLineRowHeight);
}

QRect AliciDelegate::crossRect(const QStyleOptionViewItem &option)
{
    const QRect box = option.rect.adjusted(0, 0, 0, -alicilar::kGap);
    // QRect::right is the last pixel inside, hence the + 1. In a row 300 wide starting at 0, right
    // is 299 and the cross covers pixels up to 287, leaving 12 free. Painting and hit testing both
    // use this rectangle, so the click area stays on the drawn cross.
    const QRect ltr(box.right() - alicilar::kPadX - kCross + 1, box.center().y() - kCross / 2,
                    kCross, kCross);
    return QStyle::visualRect(option.direction, box, ltr);
}

const QPixmap &AliciDelegate::cross(qreal ratio) const
{
    // Rendered once per pixel ratio, as windows may sit on screens of different density. The
    // reference points into the cache, so use it before asking for another ratio.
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
    // The half pixel inset centres the 1 pixel focus outline on whole pixels, which keeps it
    // sharp.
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

    // The texts between the start padding and the cross, each in its own direction, so that a
    // Latin name stays readable in a right-to-left layout.
    const QRect ltrText(box.left() + alicilar::kPadX, box.top(),
                        box.width() - 3 * alicilar::kPadX - kCross, box.height());
    // Three paddings are taken off the width: before the text, between text and cross, and after
    // the cross. Mirroring inside the same box puts the text on the opposite side of the cross in
    // a right-to-left layout.
    const QRect textBox = QStyle::visualRect(option.direction, box, ltrText);
    const Qt::Alignment start =
        option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    // At the row's start edge, laid out in the text's own direction (a Latin name ending in a
    // full stop keeps it at its end in an Arabic window).
    const auto draw = [&](const QRect &rect, const QString &text, const QFont &font,
                          const QColor &color, Qt::Alignment vertical) {
        painter->setFont(font);
        painter->setPen(color);
        // The font has to be set before this, as the painter's metrics decide where the text is
        // cut.
        const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
        const bool rightToLeft = text.isRightToLeft();
        painter->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // A text without letters of its own (a phone number) keeps its order.
        painter->drawText(
            rect,
            int(Qt::AlignAbsolute | start | vertical) |
                (rightToLeft ? int(Qt::TextForceRightToLeft) : int(Qt::TextForceLeftToRight)),
            shown);
    };
    const QString name = index.data(Qt::DisplayRole).toString();
    if (m_detailRole < 0) {
        draw(textBox, name, widget::style::font(14), scheme.textColor(), Qt::AlignVCenter);
    } else {
        // The name sits at the bottom of the upper half and the detail at the top of the lower
        // one, so they meet in the middle with 2 pixels between. A box 50 high gives 25 for the
        // name and 23 for the detail, starting at 27.
        const int half = textBox.height() / 2;
        draw(QRect(textBox.left(), textBox.top(), textBox.width(), half), name,
             widget::style::font(14), scheme.textColor(), Qt::AlignBottom);
        const QString detail = index.data(m_detailRole).toString();
        const QRect lower(textBox.left(), textBox.top() + half + 2, textBox.width(),
                          textBox.height() - half - 2);
        if (detail.isEmpty())
            draw(lower, m_missing, widget::style::font(11, 700), tmpl::Template::colorRed(),
                 Qt::AlignTop);
        else
            draw(lower, detail, widget::style::font(11, 700), scheme.textColor(), Qt::AlignTop);
    }
    painter->restore();
}

bool AliciDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            crossRect(option).contains(mouse->position().toPoint())) {
            // A directly connected model removes the row during this emit, which leaves index out
            // of date; returning at once keeps it from reaching the base class.
            emit removeRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QListView *recipientListView(AliciListModel *model, AliciDelegate *delegate,
                             const QString &objectName, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(objectName);
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setMouseTracking(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // No text editor opens, but the view still passes mouse events to editorEvent, which the cross
    // depends on.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // A view does not take ownership of its delegate, so it is parented here and goes with the
    // list. The model is not: its owner has to keep it alive for as long as the list is used.
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setModel(model);
    list->setMinimumHeight(300);
    QObject::connect(delegate, &AliciDelegate::removeRequested, model,
                     &AliciListModel::removeRecipient);
    return list;
}

} // namespace notification
