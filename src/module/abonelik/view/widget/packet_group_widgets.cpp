#include "module/abonelik/view/widget/packet_group_widgets.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace groupui {

QString css(QColor color, qreal alpha)
{
    if (alpha < 1.0)
        color.setAlphaF(color.alphaF() * alpha);
    return color.name(QColor::HexArgb);
}

QLabel *label(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent,
              bool wrap)
{
    auto *shown = new QLabel(text, parent);
    shown->setStyleSheet(
        QStringLiteral("font-size:%1px;font-weight:%2;color:%3;background:transparent;")
            .arg(pixelSize)
            .arg(weight)
            .arg(css(color)));
    shown->setWordWrap(wrap);
    shown->setAlignment(lineStart());
    return shown;
}

QLabel *icon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    shown->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    shown->setFixedSize(size + 4, size + 4);
    shown->setAlignment(Qt::AlignCenter);
    shown->setStyleSheet(QStringLiteral("background:transparent;"));
    return shown;
}

QPushButton *flatButton(const QString &text, const QColor &background, const QColor &color,
                        QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(css(background), css(color)));
    return button;
}

QToolButton *iconButton(const QString &iconName, const QColor &color, const QString &tooltip,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(tmpl::MaterialIcon::icon(iconName, color, 22));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(36, 36);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:18px;}"
                                         "QToolButton:hover{background:%1;}")
                              .arg(css(color, 0.12)));
    return button;
}

QColor genderColor(const QJsonValue &gender)
{
    const std::optional<QString> value = packetGroupGender(gender);
    if (!value)
        return QColor(0x75, 0x75, 0x75);
    return *value == QStringLiteral("true") ? QColor(0xd8, 0x1b, 0x60) : QColor(0x19, 0x76, 0xd2);
}

Qt::Alignment lineStart()
{
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace groupui

namespace {

QColor cardOnSurface()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black);
}

const QColor kCardOrange(0xef, 0x6c, 0x00);
const QColor kCardGreen(0x2e, 0x7d, 0x32);

QColor cardFaded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QLabel *cardChip(const QString &text, const QColor &color, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setTextFormat(Qt::PlainText);
    shown->setStyleSheet(
        QStringLiteral("QLabel{font-size:12px;font-weight:600;color:%1;"
                       "background:%2;border:1px solid %3;border-radius:10px;"
                       "padding:2px 10px;}")
            .arg(groupui::css(color), groupui::css(color, 0.1), groupui::css(color, 0.35)));
    shown->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return shown;
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

PacketGroupCard::PacketGroupCard(const QJsonObject &record, bool editable, QWidget *parent)
    : QFrame(parent)
    , m_record(record)
{
    setObjectName(QStringLiteral("packetGroupCard"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    setStyleSheet(
        QStringLiteral("QFrame#packetGroupCard{background:%1;border:1px solid %2;"
                       "border-radius:12px;}")
            .arg(groupui::css(colors.surface), groupui::css(colors.outlineOrFallback(), 0.3)));
    const QJsonValue gender = record.value(QStringLiteral("gender"));
    const QColor tone = groupui::genderColor(gender);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(14);
    auto *badge = groupui::icon(PacketGroupNotifier::getGenderIcon(gender), tone, 26, this);
    badge->setObjectName(QStringLiteral("groupGenderBadge"));
    badge->setFixedSize(46, 46);
    badge->setStyleSheet(
        QStringLiteral("background:%1;border-radius:23px;").arg(groupui::css(tone, 0.12)));
    row->addWidget(badge, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_name = groupui::label(record.value(QStringLiteral("name")).toString(), 16, 700,
                            colors.primary, this, true);
    m_name->setObjectName(QStringLiteral("groupName"));
    texts->addWidget(m_name);
    const QString genderText = PacketGroupNotifier::getGenderText(gender);
    auto *subtitle = groupui::label(genderText, 13, 400, cardFaded(cardOnSurface(), 0.65), this);
    subtitle->setObjectName(QStringLiteral("groupGenderText"));
    texts->addWidget(subtitle);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_genderChip = cardChip(genderText, tone, this);
    m_genderChip->setObjectName(QStringLiteral("groupGenderChip"));
    chips->addWidget(m_genderChip);
    const QJsonValue useTimeLimit = record.value(QStringLiteral("useTimeLimit"));
    const bool limited = useTimeLimit.toBool(false);
    const QColor timeTone = limited ? kCardOrange : kCardGreen;
    auto *timeIcon = groupui::icon(limited ? QStringLiteral("timer") : QStringLiteral("timer_off"),
                                   timeTone, 16, this);
    timeIcon->setObjectName(limited ? QStringLiteral("groupTimerOn")
                                    : QStringLiteral("groupTimerOff"));
    m_timeChip = cardChip(PacketGroupNotifier::getTimeLimitText(useTimeLimit), timeTone, this);
    m_timeChip->setToolTip(Lang::txt(QStringLiteral("zaman_limiti")));
    m_timeChip->setObjectName(QStringLiteral("groupTimeChip"));
    chips->addSpacing(4);
    chips->addWidget(timeIcon);
    chips->addWidget(m_timeChip);
    chips->addStretch(1);
    texts->addLayout(chips);

    const QJsonValue created = record.value(QStringLiteral("createdAt"));
    const QString createdText = formatPacketGroupDate(created);
    if (!createdText.isEmpty()) {
        auto *dateRow = new QHBoxLayout;
        dateRow->setSpacing(6);
        dateRow->addWidget(
            groupui::icon(QStringLiteral("access_time"), QColor(0x75, 0x75, 0x75), 14, this));
        m_created = groupui::label(Lang::txt(QStringLiteral("olusturulma")) + QStringLiteral(": ") +
                                       createdText,
                                   12, 400, QColor(0x75, 0x75, 0x75), this);
        m_created->setObjectName(QStringLiteral("groupCreated"));
        dateRow->addWidget(m_created);
        dateRow->addStretch(1);
        texts->addLayout(dateRow);
    }
    row->addLayout(texts, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    m_details = groupui::iconButton(QStringLiteral("info_outline"), colors.primary,
                                    Lang::txt(QStringLiteral("detaylar")), this);
    m_details->setObjectName(QStringLiteral("groupDetails"));
    connect(m_details, &QToolButton::clicked, this, [this] { emit detailsRequested(m_record); });
    buttons->addWidget(m_details);
    if (editable) {
        m_edit = groupui::iconButton(QStringLiteral("edit"), kCardOrange,
                                     Lang::txt(QStringLiteral("duzenle")), this);
        m_edit->setObjectName(QStringLiteral("groupEdit"));
        connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_record); });
        buttons->addWidget(m_edit);
        m_delete = groupui::iconButton(QStringLiteral("delete"), tmpl::Template::colorRed(),
                                       Lang::txt(QStringLiteral("sil")), this);
        m_delete->setObjectName(QStringLiteral("groupDelete"));
        connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteRequested(m_record); });
        buttons->addWidget(m_delete);
    }
    row->addLayout(buttons);
    row->setAlignment(buttons, Qt::AlignTop);
}

// ---- details ----------------------------------------------------------------------------------

PacketGroupDetailsDialog::PacketGroupDetailsDialog(QWidget *window, const QJsonObject &record)
    : core::OverlayDialog(window, true)
{
    setObjectName(QStringLiteral("packetGroupDetails"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 300, 480));
    const QJsonValue gender = record.value(QStringLiteral("gender"));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(groupui::icon(PacketGroupNotifier::getGenderIcon(gender),
                                   groupui::genderColor(gender), 24, card()));
    auto *name = groupui::label(record.value(QStringLiteral("name")).toString(), 18, 700,
                                cardOnSurface(), card(), true);
    name->setObjectName(QStringLiteral("detailsTitle"));
    title->addWidget(name, 1);
    column->addLayout(title);
    column->addSpacing(6);

    addRow(column, QStringLiteral("cinsiyet"), PacketGroupNotifier::getGenderText(gender));
    addRow(column, QStringLiteral("zaman_limiti"),
           PacketGroupNotifier::getTimeLimitText(record.value(QStringLiteral("useTimeLimit"))));
    addRow(column, QStringLiteral("olusturulma_tarihi"),
           formatPacketGroupDate(record.value(QStringLiteral("createdAt"))));
    const QJsonValue updated = record.value(QStringLiteral("updatedAt"));
    if (!updated.isNull() && !updated.isUndefined())
        addRow(column, QStringLiteral("guncellenme_tarihi"), formatPacketGroupDate(updated));
    if (record.value(QStringLiteral("data")).isObject())
        addRow(column, QStringLiteral("ek_veri"), Lang::txt(QStringLiteral("mevcut")));

    if (const std::optional<QJsonObject> passlimit = packetGroupPasslimit(record)) {
        m_timeSection = true;
        auto *line = new QFrame(card());
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(
            QStringLiteral("color:%1;").arg(groupui::css(colors.outlineOrFallback(), 0.4)));
        column->addWidget(line);
        column->addWidget(groupui::label(Lang::txt(QStringLiteral("zaman_limiti_detaylari")), 15,
                                         700, colors.primary, card()));
        const QJsonValue enable = passlimit->value(QStringLiteral("enable"));
        addRow(column, QStringLiteral("zaman_limiti_aktif"),
               Lang::txt(enable.toBool(true) ? QStringLiteral("evet") : QStringLiteral("hayir")));
        const QJsonObject all = passlimit->value(QStringLiteral("all")).toObject();
        const auto window = [](const QJsonObject &part) -> QString {
            return part.value(QStringLiteral("start")).toString() + QStringLiteral(" - ") +
                   part.value(QStringLiteral("expiry")).toString();
        };
        if (all.value(QStringLiteral("status")).toBool(false)) {
            auto *box = new QFrame(card());
            box->setObjectName(QStringLiteral("detailsEveryDay"));
            box->setStyleSheet(QStringLiteral("QFrame#detailsEveryDay{background:%1;"
                                              "border-radius:8px;}")
                                   .arg(groupui::css(colors.primary, 0.08)));
            auto *boxRow = new QHBoxLayout(box);
            boxRow->setContentsMargins(12, 8, 12, 8);
            boxRow->addWidget(
                groupui::icon(QStringLiteral("calendar_today"), colors.primary, 18, box));
            m_everyDay = Lang::txt(QStringLiteral("her_gun")) + QStringLiteral(": ") + window(all);
            boxRow->addWidget(groupui::label(m_everyDay, 14, 600, cardOnSurface(), box), 1);
            column->addWidget(box);
        } else {
            column->addWidget(groupui::label(Lang::txt(QStringLiteral("gunluk_ayarlar")), 14, 700,
                                             cardOnSurface(), card()));
            for (const QString &day : groupDayKeys()) {
                const QJsonObject part = passlimit->value(day).toObject();
                if (!part.value(QStringLiteral("status")).toBool(false))
                    continue;
                auto *dayRow = new QHBoxLayout;
                dayRow->setSpacing(8);
                const QString dayName = Lang::txt(getDayName(day));
                auto *dayLabel = groupui::label(dayName, 14, 600, cardOnSurface(), card());
                dayLabel->setFixedWidth(150);
                dayRow->addWidget(dayLabel);
                dayRow->addWidget(groupui::label(window(part), 14, 400, cardOnSurface(), card()));
                QString line = dayName + QStringLiteral(" ") + window(part);
                if (part.value(QStringLiteral("block")).toBool(false)) {
                    auto *blocked = cardChip(Lang::txt(QStringLiteral("engelli")),
                                             tmpl::Template::colorRed(), card());
                    blocked->setObjectName(QStringLiteral("detailsBlocked"));
                    dayRow->addWidget(blocked);
                    line += QStringLiteral(" ") + Lang::txt(QStringLiteral("engelli"));
                }
                dayRow->addStretch(1);
                column->addLayout(dayRow);
                m_dayLines.append(line);
            }
        }
    }

    column->addSpacing(10);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_close = groupui::flatButton(Lang::txt(QStringLiteral("kapat")), colors.primary,
                                  colors.onPrimary, card());
    m_close->setObjectName(QStringLiteral("detailsClose"));
    connect(m_close, &QPushButton::clicked, this, [this] { closeWith(true); });
    actions->addWidget(m_close);
    column->addLayout(actions);
    cardLayout()->addLayout(column);
}

void PacketGroupDetailsDialog::addRow(QVBoxLayout *column, const QString &labelKey,
                                      const QString &value)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *caption = groupui::label(Lang::txt(labelKey) + QStringLiteral(":"), 14, 600,
                                   cardOnSurface(), card(), true);
    caption->setFixedWidth(150);
    row->addWidget(caption);
    auto *shown = groupui::label(value, 14, 400, cardOnSurface(), card(), true);
    shown->setObjectName(QStringLiteral("detail_") + labelKey);
    row->addWidget(shown, 1);
    column->addLayout(row);
    m_rows.append({labelKey, shown});
}

QLabel *PacketGroupDetailsDialog::valueOf(const QString &labelKey) const
{
    for (const auto &[key, shown] : m_rows) {
        if (key == labelKey)
            return shown;
    }
    return nullptr;
}

QStringList PacketGroupDetailsDialog::dayLines() const
{
    return m_dayLines;
}

QString PacketGroupDetailsDialog::everyDayText() const
{
    return m_everyDay;
}

} // namespace abonelik
