/*
 * Shows the hits of a member search as painted rows. The model keeps the server records together
 * with the balance permission; the delegate asks it for a row's line count to size the row and for
 * a UserEntry to paint it. Sizing and painting share the same font heights and paddings, so a new
 * text line has to be added to both smallLines counts as well as to paint. Pictures come from the
 * AvatarStore, which answers null until a download has ended and then emits arrived.
 */
#include "module/usersearch/view/widget/user_result_list.h"

#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/style/style.h"

#include <QFontMetrics>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextOption>

namespace usersearch {

namespace {

// The accents of an entry and the badge colours (Material pink, blue accent, red, blue, teal,
// amber).
const QColor kPink(0xE9, 0x1E, 0x63);
const QColor kBlueAccent(0x44, 0x8A, 0xFF);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kTeal(0x00, 0x96, 0x88);
const QColor kAmber(0xFF, 0xC1, 0x07);

constexpr int kEdge = 6;    // the thick edge at the entry's start
constexpr int kPadX = 10;   // inside the panel, beside the content
constexpr int kPadY = 8;    // inside the panel, above and below the content
constexpr int kAvatar = 30; // avatar box, square
constexpr int kAvatarRadius = 10;
constexpr int kBadge = 18; // badge icon, square
constexpr int kBadgeGap = 4;
constexpr int kNameSize = 14;
constexpr int kSmallSize = 10;
constexpr int kBalanceGap = 12; // between the balance and the branch name

// A missing field or one that is not a JSON string gives an empty text, which the callers treat as
// "no such line".
QString textOf(const core::ServerRecord &record, const char *key)
{
    return record.get(QLatin1String(key)).toString();
}

// Only a JSON true counts: a number 1 or the text "true" reads as false.
bool flagOf(const core::ServerRecord &record, const char *key)
{
    return record.get(QLatin1String(key)).toBool();
}

// Built on the first call and kept for the rest of the run, so the application must exist by then.
// The height functions below measure these same fonts once, which spares the view a font
// measurement per row.
const QFont &nameFont()
{
    static const QFont font = widget::style::font(kNameSize, 500);
    return font;
}

const QFont &smallFont()
{
    static const QFont font = widget::style::font(kSmallSize);
    return font;
}

int nameHeight()
{
    static const int height = QFontMetrics(nameFont()).height();
    return height;
}

int smallHeight()
{
    static const int height = QFontMetrics(smallFont()).height();
    return height;
}

struct Badge
{
    bool shown;
    const char *icon;
    QColor color;
};

} // namespace

// Turns a record into the texts and flags that paint needs. Fields that do not apply stay empty,
// and an empty field takes no room: the contact is read for companies only, the balance only with
// showBalance.
UserEntry UserEntry::of(const core::ServerRecord &record, bool showBalance)
{
    UserEntry entry;
    entry.uname = textOf(record, "uname");
    entry.isCompany = flagOf(record, "isCompany");
    if (entry.isCompany)
        entry.contact = textOf(record, "nameSurname");
    entry.phone = textOf(record, "gsmNo");
    if (showBalance) {
        // The record counts a debt positive; shown on the account's side, a debt negative. A
        // missing or non-numeric balance counts as 0.
        const QJsonValue balance = record.get(QStringLiteral("balance"));
        // An amount that fromDouble cannot represent also ends up as 0, so a permitted viewer gets
        // a figure in every case.
        const core::Money owed =
            balance.isDouble() ? core::Money::fromDouble(balance.toDouble()).value_or(core::Money())
                               : core::Money();
        const tmpl::BalanceFigure shown =
            tmpl::Template::memberBalance(tmpl::Template::toBakiye(owed));
        entry.balance = shown.text;
        entry.balanceSide = shown.side;
    }
    const QJsonValue branch = record.get(QStringLiteral("branch"));
    if (branch.isObject())
        entry.branchName = branch.toObject().value(QLatin1String("branchName")).toString();
    entry.avatarPath = textOf(record, "avatarUrl");
    entry.isWoman = flagOf(record, "isWoman");
    entry.isAdmin = flagOf(record, "isAdmin");
    entry.isStaff = flagOf(record, "isStaff");
    entry.panelAccess = flagOf(record, "panelshowauth");
    entry.isCoach = flagOf(record, "isCoach");
    return entry;
}

// Counts the lines below the name. Balance and branch share one line, so a company with contact,
// phone, balance and branch has 3, and a person with only a phone has 1.
int UserEntry::smallLines() const
{
    return int(!contact.isEmpty()) + int(!phone.isEmpty()) +
           int(!balance.isEmpty() || !branchName.isEmpty());
}

// Records and balance permission change inside one reset, so the view never lays out new rows with
// the old permission.
void UserResultModel::setRecords(QList<core::ServerRecord> records, bool showBalance)
{
    beginResetModel();
    m_records = std::move(records);
    m_showBalance = showBalance;
    endResetModel();
}

void UserResultModel::clear()
{
    // An empty list needs no reset, which spares the views a needless layout.
    if (m_records.isEmpty())
        return;
    beginResetModel();
    m_records.clear();
    endResetModel();
}

// The row must exist, as it is not checked here.
int UserResultModel::smallLines(int row) const
{
    // The same count as UserEntry::smallLines, without formatting money for every row the view
    // lays out.
    const core::ServerRecord &user = m_records.at(row);
    const bool company = flagOf(user, "isCompany");
    const bool contact = company && !textOf(user, "nameSurname").isEmpty();
    const bool phone = !textOf(user, "gsmNo").isEmpty();
    const QJsonValue branch = user.get(QStringLiteral("branch"));
    const bool branchLine =
        branch.isObject() &&
        !branch.toObject().value(QLatin1String("branchName")).toString().isEmpty();
    return int(contact) + int(phone) + int(m_showBalance || branchLine);
}

// The list is flat: a valid parent is itself an entry and has no children.
int UserResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

// Only the name is offered, for keyboard search and screen readers; the delegate paints from the
// record itself and does not come through here.
QVariant UserResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return textOf(m_records.at(index.row()), "uname");
    return {};
}

// Created at the first download, so a list without pictures never needs it. As a child of the
// store it goes away with it.
QNetworkAccessManager *AvatarStore::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

// Returns the picture if it is there, else null, and starts the download on the first request for
// a path. A path has three states: unknown, asked (in m_asked only) and settled (in m_images, with
// a null image for a failure). The result points into m_images, so use it at once and do not keep
// it across another call.
const QImage *AvatarStore::image(const QString &path)
{
    const auto found = m_images.constFind(path);
    if (found != m_images.constEnd())
        return found->isNull() ? nullptr : &*found;
    if (m_asked.contains(path))
        return nullptr;
    // Noted before the request goes out: paint runs many times while a download is under way, and
    // each run would otherwise start another one.
    m_asked.insert(path);
    const QUrl url(tmpl::Template::imageUrl(path));
    if (!url.isValid() || url.scheme().isEmpty()) {
        // The null image settles the path, so an unusable address is not tried again.
        m_images.insert(path, QImage());
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = network()->get(request);
    // With the store as context, the handler is not called once the store is gone.
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        reply->deleteLater();
        QImage picture;
        if (reply->error() == QNetworkReply::NoError)
            picture.loadFromData(reply->readAll());
        // Kept at twice the avatar size for dense screens, with the shorter side at 60 pixels: a
        // 200 x 100 picture becomes 120 x 60. The overhang is cropped in paint.
        if (!picture.isNull())
            picture = picture.scaled(kAvatar * 2, kAvatar * 2, Qt::KeepAspectRatioByExpanding,
                                     Qt::SmoothTransformation);
        // Stored before the signal, so that a repaint it triggers already finds the picture. A
        // failure is stored too but not announced, because the placeholder stays as it is.
        m_images.insert(path, picture);
        if (!picture.isNull())
            emit arrived();
    });
    return nullptr;
}

UserResultDelegate::UserResultDelegate(const UserResultModel *model, AvatarStore *avatars,
                                       QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_avatars(avatars)
{}

// Renders an icon once per name, colour and pixel size. The colour enters the key with its alpha,
// so a faded icon does not share an entry with a solid one: "shield" in kRed at size 18 and ratio
// 2 gets the key "shield/fff44336/36".
const QPixmap &UserResultDelegate::icon(const QString &name, const QColor &color, int size,
                                        qreal ratio) const
{
    const QString key =
        name + u'/' + QString::number(color.rgba(), 16) + u'/' + QString::number(size * ratio);
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.insert(key, tmpl::MaterialIcon::pixmap(name, color, size, ratio));
    return *found;
}

QSize UserResultDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The avatar's height is the minimum even for an entry without one. The paddings and kGap
    // added here are what paint takes off again, so both must change together.
    const int text = nameHeight() + m_model->smallLines(index.row()) * smallHeight();
    return QSize(option.rect.width(), std::max(kAvatar, text) + 2 * kPadY + kGap);
}

void UserResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The row number is looked up in m_model directly, so the index has to come from that model
    // and not from a sorting or filtering proxy.
    const UserEntry entry = m_model->entry(index.row());
    const widget::SchemeColors scheme = widget::style::scheme();
    const QColor accent = entry.isWoman ? kPink : kBlueAccent;
    const QColor textColor = scheme.textColor();
    const Qt::LayoutDirection direction = option.direction;
    // kGap stays unpainted below the panel and forms the space between entries.
    const QRect box = option.rect.adjusted(0, 0, -1, -kGap);
    // Layout in left-to-right terms, mirrored inside the box for right-to-left.
    const auto place = [&](const QRect &ltr) { return QStyle::visualRect(direction, box, ltr); };
    const Qt::Alignment start = QStyle::visualAlignment(direction, Qt::AlignLeft);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The panel: fill, thin accent border, thick accent edge at the start.
    QPainterPath panel;
    // The half pixel puts the one-pixel border on whole pixels; without it, antialiasing would
    // smear the line over two.
    panel.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter->fillPath(panel, scheme.primaryContainerOrPrimary());
    if (option.state & QStyle::State_MouseOver)
        painter->fillPath(panel, widget::style::withOpacity(textColor, 0.06));
    painter->setPen(QPen(accent, (option.state & QStyle::State_HasFocus) ? 2 : 1));
    painter->drawPath(panel);
    // The clip trims the square edge to the panel's rounded corners. The inner save and restore
    // lift it again before the content is drawn.
    painter->save();
    painter->setClipPath(panel);
    painter->fillRect(place(QRect(box.left(), box.top(), kEdge, box.height())), accent);
    painter->restore();

    const QRect content = box.adjusted(kEdge + kPadX, kPadY, -kPadX, -kPadY);
    int x = content.left();

    if (!entry.avatarPath.isEmpty()) {
        const QRect avatar = place(QRect(x, content.center().y() - kAvatar / 2, kAvatar, kAvatar));
        QPainterPath round;
        round.addRoundedRect(QRectF(avatar), kAvatarRadius, kAvatarRadius);
        if (const QImage *picture = m_avatars->image(entry.avatarPath)) {
            painter->save();
            painter->setClipPath(round);
            // Cuts the centred part that fills the square. For a stored 120 x 60 picture and a 30
            // x 30 avatar, scaled is 60 x 30, so the source is 60 x 60 starting at x 30, y 0.
            const QSize scaled =
                picture->size().scaled(avatar.size(), Qt::KeepAspectRatioByExpanding);
            const QRect source(
                (picture->width() - picture->width() * avatar.width() / scaled.width()) / 2,
                (picture->height() - picture->height() * avatar.height() / scaled.height()) / 2,
                picture->width() * avatar.width() / scaled.width(),
                picture->height() * avatar.height() / scaled.height());
            painter->drawImage(avatar, *picture, source);
            painter->restore();
        } else {
            painter->fillPath(round, widget::style::withOpacity(textColor, 0.08));
            const QPixmap &person =
                icon(QStringLiteral("person"), widget::style::withOpacity(textColor, 0.6), 20,
                     painter->device()->devicePixelRatioF());
            painter->drawPixmap(avatar.center() - QPoint(10, 10), person);
        }
        // Moves on even while only the placeholder shows, so the text does not jump when the
        // picture arrives. An entry without an avatar path starts its text at the edge.
        x += kAvatar + kPadX;
    }

    // Badges at the end, in order from the text outwards.
    const Badge badges[] = {{entry.isCompany, "business", textColor},
                            {entry.isAdmin, "shield", kRed},
                            {entry.isStaff, "build", kBlue},
                            {entry.panelAccess, "local_fire_department", kTeal},
                            {entry.isCoach, "fitness_center", kAmber}};
    int shownBadges = 0;
    for (const Badge &badge : badges)
        shownBadges += badge.shown ? 1 : 0;
    // Gaps lie only between badges: two take 2 * 18 + 4 = 40 pixels, none takes 0.
    const int badgesWidth = shownBadges ? shownBadges * kBadge + (shownBadges - 1) * kBadgeGap : 0;
    // QRect::right() is the last pixel inside, hence the + 1 here and in the text width below.
    int badgeX = content.right() + 1 - badgesWidth;
    for (const Badge &badge : badges) {
        if (!badge.shown)
            continue;
        const QRect where = place(QRect(badgeX, content.center().y() - kBadge / 2, kBadge, kBadge));
        painter->drawPixmap(where.topLeft(), icon(QString::fromLatin1(badge.icon), badge.color,
                                                  kBadge, painter->device()->devicePixelRatioF()));
        badgeX += kBadge + kBadgeGap;
    }

    // The text column between avatar and badges, vertically centred.
    const int textRight = content.right() - (badgesWidth ? badgesWidth + kPadX : 0);
    // Not below 0, since badges and avatar can use up a very narrow row.
    const int width = std::max(0, textRight - x + 1);
    const int lines = entry.smallLines();
    const int textHeight = nameHeight() + lines * smallHeight();
    int y = content.top() + std::max(0, (content.height() - textHeight) / 2);
    const auto draw = [&](const QString &text, const QFont &font, int left, int lineWidth,
                          int height, const QColor &color) {
        painter->setFont(font);
        painter->setPen(color);
        // Each text in its own direction (a phone number or a Latin name stays left to right in
        // an Arabic layout), placed at the start of the layout's direction.
        QTextOption textOption(start | Qt::AlignAbsolute | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter->drawText(QRectF(place(QRect(left, y, lineWidth, height))),
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, lineWidth),
                          textOption);
    };
    // Draws one full-width line and moves y down by its height, so the order of the calls is the
    // order on screen.
    const auto line = [&](const QString &text, const QFont &font, int height, const QColor &color) {
        draw(text, font, x, width, height, color);
        y += height;
    };
    line(entry.uname, nameFont(), nameHeight(), textColor);
    const QColor small = widget::style::withOpacity(textColor, 0.8);
    if (!entry.contact.isEmpty())
        line(entry.contact, smallFont(), smallHeight(), small);
    if (!entry.phone.isEmpty())
        line(tmpl::Template::phoneInText(entry.phone), smallFont(), smallHeight(), small);
    if (!entry.balance.isEmpty() || !entry.branchName.isEmpty()) {
        // Two texts side by side, the balance at the start; each keeps its own direction.
        int left = x;
        // The balance takes the width it needs, at most the whole line. The branch gets what
        // remains after the gap and is left out when nothing does.
        if (!entry.balance.isEmpty()) {
            const QString &balance = entry.balance;
            const int balanceWidth =
                std::min(width, QFontMetrics(smallFont()).horizontalAdvance(balance) + 1);
            draw(balance, smallFont(), left, balanceWidth, smallHeight(),
                 tmpl::Template::balanceColor(entry.balanceSide, small,
                                              scheme.primaryContainerOrPrimary()));
            left += balanceWidth + kBalanceGap;
        }
        if (!entry.branchName.isEmpty() && left < x + width)
            draw(entry.branchName, smallFont(), left, x + width - left, smallHeight(), small);
        // Once for both texts, matching the single line that smallLines counts for them.
        y += smallHeight();
    }
    painter->restore();
}

} // namespace usersearch
