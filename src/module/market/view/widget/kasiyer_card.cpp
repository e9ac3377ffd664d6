/*
 * Turns cashier definition records into chips and a card of widgets. groupKasiyerler() first
 * gathers a flat list of definitions by user, and one resulting group feeds one KasiyerCard. The
 * constructor lays out the optional header and then calls buildBlock() for each definition, which
 * gets its chip texts from kasiyerInfoChips() and kasiyerPermissionChips() and draws them through
 * kcChipRow(). The card changes no record itself: a click hands the block's own copy of the
 * definition to the edit or delete callback it was built with.
 */
#include "module/market/view/widget/kasiyer_card.h"

#include "core/i18n/lang.h"
#include "widget/button/s_button.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/layout/flow_layout.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;

// Flag key, chip label key and chip icon, in the order of the dialog's checkboxes.
struct KcFlag
{
    // The field read from the definition record; a key that differs from the record's field makes
    // the chip silently disappear.
    const char *key;
    // A translation key, looked up when the chips are built. It may differ from the flag key, as
    // "nakit" does for "nakitTahsilat".
    const char *label;
    const char *icon;
};
// The row order is the order of the chips on the card, so moving a row moves its chip.
constexpr KcFlag kKcFlags[] = {
    {"aboneArama", "aboneArama", "search"},
    {"nakitTahsilat", "nakit", "payments"},
    {"kkTahsilat", "kredi_karti", "credit_card"},
    {"sanalCuzdanTahsilat", "sanal_cuzdan", "account_balance_wallet"},
    {"cariTahsilat", "cari", "person_outline"},
    {"kuponKullanimi", "kupon", "confirmation_number"},
    {"puanKullanimi", "puan", "stars"},
    {"indirimYapabilir", "indirim_yapabilir", "local_offer"},
};

// The text stored under the key, or `missing` when there is none. A value that is not a JSON
// string also reads as empty here, so a number or a null gives the fallback too.
QString kcText(const core::ServerRecord &record, const char *key, const QString &missing)
{
    const QString text = record.get(QLatin1String(key)).toString();
    return text.isEmpty() ? missing : text;
}

// A chip: filled in the primary container's colours, or outlined with an elided text.
QWidget *kcChip(const KasiyerChip &chip, bool filled, QWidget *parent)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *frame = new QFrame(parent);
    // The name must be set before the style sheet below, which uses it as its selector. Selecting
    // by name keeps the border and the background off the labels inside the frame.
    frame->setObjectName(filled ? QStringLiteral("kasiyerPermissionChip")
                                : QStringLiteral("kasiyerInfoChip"));
    // A light tint of the primary colour: the primary container can be as light as the card.
    QColor tint = scheme.primary;
    // At 12 percent opacity the card's surface shows through, so the primary-coloured text stays
    // readable on its own tint.
    tint.setAlphaF(0.12f);
    const QColor text = filled ? scheme.primary : scheme.textColor();
    // The border of a filled chip takes the background's colour further down, so both kinds keep
    // the same 1px border and thus the same size.
    const QColor background = filled ? tint : QColor(Qt::transparent);
    frame->setStyleSheet(
        QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:12px;}")
            .arg(frame->objectName(), widget::cssColor(background),
                 widget::cssColor(filled ? background : scheme.outline)));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(widget::iconLabel(chip.icon, text, 14, frame));
    QLabel *label = widget::textLabel(chip.text, 12, filled, text, frame);
    label->setObjectName(QStringLiteral("kasiyerChipText"));
    // An outlined chip shows a name from the record, which can have any length. It is cut at 200
    // pixels with an ellipsis, and the tooltip keeps the full text. Filled chips carry short
    // labels and are shown whole.
    if (!filled) {
        label->setMaximumWidth(200);
        label->setText(label->fontMetrics().elidedText(chip.text, Qt::ElideRight, 200));
        label->setToolTip(chip.text);
    }
    row->addWidget(label);
    return frame;
}

// Puts the chips in a flow layout, so a row that is too wide for the card wraps onto the next line
// instead of stretching the card.
QWidget *kcChipRow(const QList<KasiyerChip> &chips, bool filled, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *flow = new widget::FlowLayout(holder, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const KasiyerChip &chip : chips)
        flow->addWidget(kcChip(chip, filled, holder));
    return holder;
}

} // namespace

QList<KasiyerGroup> groupKasiyerler(const QList<core::ServerRecord> &definitions)
{
    QList<KasiyerGroup> groups;
    // Each definition joins the group of its user or opens a new one at the end. Definitions of
    // users a, b, a give two groups: a with the first and third, b with the second.
    for (const core::ServerRecord &definition : definitions) {
        const QString userId = definition.get(QStringLiteral("userId")).toString();
        if (userId.isEmpty())
            continue;
        // The search runs over the groups found so far, so the cost grows with definitions times
        // users. The iterator is used before the list changes again, since append() may invalidate
        // it.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&userId](const KasiyerGroup &g) { return g.userId == userId; });
        if (group == groups.end())
            groups.append({userId, {definition}});
        else
            group->definitions.append(definition);
    }
    return groups;
}

QList<KasiyerChip> kasiyerInfoChips(const core::ServerRecord &definition)
{
    // Three chips are returned whatever the record holds, so every block shows the same row and a
    // missing binding is visible as such.
    return {
        {QStringLiteral("point_of_sale"),
         kcText(definition, "kasaAdi", QStringLiteral("Kasa Yok"))},
        {QStringLiteral("warehouse"), kcText(definition, "depoAdi", QStringLiteral("Depo Yok"))},
        {QStringLiteral("account_balance"),
         kcText(definition, "bankaHesapAdi", QStringLiteral("Hesap Yok"))}};
}

QList<KasiyerChip> kasiyerPermissionChips(const core::ServerRecord &definition)
{
    QList<KasiyerChip> chips;
    for (const KcFlag &flag : kKcFlags) {
        const QJsonValue value = definition.get(QLatin1String(flag.key));
        // The type is checked first, so a flag stored as 1 or as the string "true" grants no chip.
        if (value.isBool() && value.toBool())
            chips.append({QLatin1String(flag.icon), Lang::txt(QLatin1String(flag.label))});
    }
    const QJsonValue limit = definition.get(QStringLiteral("indirimLimit"));
    // A limit that is missing, not a number, zero or negative adds no chip. A stored 12.5 ends the
    // chip text with ": %12.5". The limit does not depend on the discount flag, so it can appear
    // without that chip.
    if (limit.isDouble() && limit.toDouble() > 0) {
        chips.append({QStringLiteral("percent"), Lang::txt(QStringLiteral("indirim_limit")) +
                                                     QStringLiteral(": %") +
                                                     QString::number(limit.toDouble())});
    }
    return chips;
}

KasiyerCard::KasiyerCard(const KasiyerGroup &group, bool withHeader, Action onEdit, Action onDelete,
                         QWidget *parent)
    : QFrame(parent)
    , m_onEdit(std::move(onEdit))
    , m_onDelete(std::move(onDelete))
{
    // The id makes the name distinct per user, and the header branch uses the same name as its
    // style selector, so it is set first.
    setObjectName(QStringLiteral("kasiyerCard_") + group.userId);
    auto *column = new QVBoxLayout(this);
    // Without a header the card is a bare column with no margin and no frame of its own, so the
    // blocks line up with whatever surrounds them.
    column->setContentsMargins(withHeader ? 16 : 0, withHeader ? 14 : 0, withHeader ? 16 : 0,
                               withHeader ? 14 : 0);
    column->setSpacing(10);
    const widget::SchemeColors scheme = widget::style::scheme();
    if (withHeader) {
        // The selector limits the frame to the card itself; without it the labels and blocks
        // inside would inherit the border.
        setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                          .arg(objectName(), widget::cssColor(scheme.surface),
                               widget::cssColor(scheme.outline.lighter(130))));
        auto *header = new QHBoxLayout;
        header->setSpacing(12);
        QLabel *avatar = widget::iconLabel(QStringLiteral("person"), scheme.onPrimary, 24, this);
        // The radius of 20 is half of the fixed 40 pixel side, which makes the square label a
        // circle.
        avatar->setFixedSize(40, 40);
        avatar->setStyleSheet(QStringLiteral("background:%1;border-radius:20px;")
                                  .arg(widget::cssColor(scheme.primary)));
        header->addWidget(avatar);
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        // A user without definitions is named like one without a name.
        const QString uname =
            group.definitions.isEmpty()
                ? QString()
                : group.definitions.constFirst().get(QStringLiteral("uname")).toString();
        QLabel *name =
            widget::textLabel(uname.isEmpty() ? QStringLiteral("İsimsiz Kasiyer") : uname, 15, true,
                              scheme.textColor(), this);
        name->setObjectName(QStringLiteral("kasiyerName"));
        name->setAlignment(widget::lineStart());
        names->addWidget(name);
        // The number fills %1 first, then the two translations fill %2 and %3 together. The number
        // counts this user's definitions, not distinct branches.
        QLabel *count = widget::textLabel(
            QStringLiteral("%1 %2 %3")
                .arg(group.definitions.size())
                .arg(Lang::txt(QStringLiteral("sube")), Lang::txt(QStringLiteral("tanimlama"))),
            12, false, scheme.onSurfaceVariant, this);
        count->setObjectName(QStringLiteral("kasiyerCount"));
        count->setAlignment(widget::lineStart());
        names->addWidget(count);
        header->addLayout(names, 1);
        column->addLayout(header);
        column->addWidget(widget::divider(this));
    }
    for (qsizetype i = 0; i < group.definitions.size(); ++i) {
        // Dividers go between blocks, so three definitions get two of them and a single one gets
        // none.
        if (i > 0)
            column->addWidget(widget::divider(this));
        QWidget *block = buildBlock(group.definitions.at(i));
        // Kept in the order of the definitions, so blocks().at(i) belongs to
        // group.definitions.at(i).
        m_blocks.append(block);
        column->addWidget(block);
    }
}

// Builds the block of one definition: the branch line with its two buttons, the row of bindings
// and, where there are any, the permissions.
QWidget *KasiyerCard::buildBlock(const core::ServerRecord &definition)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *block = new QWidget(this);
    block->setObjectName(QStringLiteral("kasiyerBlock_") + definition.objectId());
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(QStringLiteral("store"), scheme.primary, 20, block));
    QLabel *branch =
        widget::textLabel(kcText(definition, "subeAdi", QStringLiteral("Şube Belirtilmemiş")), 14,
                          true, scheme.textColor(), block);
    branch->setObjectName(QStringLiteral("kasiyerBranchName"));
    branch->setAlignment(widget::lineStart());
    // The stretch gives the branch name all the spare width and so pushes both buttons to the far
    // end.
    row->addWidget(branch, 1);
    const QPointer<KasiyerCard> self(this);
    // The click handlers run long after this call, when the reference parameter may no longer be
    // valid, so they capture a copy of the record.
    const core::ServerRecord record = definition;
    widget::CardActions actions = widget::cardActionButtons(
        block,
        [self, record] {
            // A card built without an edit callback still shows the button; the click then does
            // nothing.
            if (self && self->m_onEdit)
                self->m_onEdit(record);
        },
        [self, record] {
            if (self && self->m_onDelete)
                self->m_onDelete(record);
        });
    actions.edit->setObjectName(QStringLiteral("kasiyerEdit"));
    actions.edit->setToolTip(QStringLiteral("Düzenle"));
    actions.remove->setObjectName(QStringLiteral("kasiyerDelete"));
    actions.remove->setToolTip(QStringLiteral("Sil"));
    row->addWidget(actions.edit);
    row->addWidget(actions.remove);
    column->addLayout(row);
    column->addWidget(kcChipRow(kasiyerInfoChips(definition), false, block));
    // The row is left out when no permission is held, as an empty holder would still add the
    // column's spacing.
    const QList<KasiyerChip> permissions = kasiyerPermissionChips(definition);
    if (!permissions.isEmpty())
        column->addWidget(kcChipRow(permissions, true, block));
    return block;
}

} // namespace market
