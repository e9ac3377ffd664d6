#include "module/abonelik/view/widget/packet_group_editor.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/view/widget/group_time_limit_dialog.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "module/abonelik/view/widget/packet_group_widgets.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace {

constexpr int kEditorWidth = 400;

QColor editorText()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black);
}

QColor editorMuted()
{
    QColor color = editorText();
    color.setAlphaF(0.65);
    return color;
}

} // namespace

PacketGroupEditorDialog::PacketGroupEditorDialog(QWidget *window, PacketGroupNotifier *notifier,
                                                 std::optional<QJsonObject> edited)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("packetGroupEditor"));
    if (edited)
        m_editedId = edited->value(QStringLiteral("objectId")).toString();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    card()->setFixedWidth(
        std::clamp((window ? window->width() : 480) - 40, 300, kEditorWidth + 44));
    m_timeLimit = notifier->formData.value(QStringLiteral("useTimeLimit")).toBool(false);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(12);
    auto *title = groupui::label(Lang::txt(m_editedId ? QStringLiteral("paket_grubu_duzenle")
                                                      : QStringLiteral("yeni_paket_grubu")),
                                 18, 700, editorText(), card(), true);
    title->setObjectName(QStringLiteral("editorTitle"));
    column->addWidget(title);

    m_name = new widget::TextController(notifier->formData.value(QStringLiteral("name")).toString(),
                                        this);
    widget::STextInput::Options nameOptions;
    nameOptions.hintText = QStringLiteral("grup_adi_girin");
    nameOptions.autoFocus = true;
    nameOptions.prefixIcon = groupui::icon(QStringLiteral("category"), colors.primary, 20, card());
    m_nameInput = new widget::STextInput(m_name, nameOptions, card());
    m_nameInput->setObjectName(QStringLiteral("groupNameInput"));
    column->addWidget(m_nameInput);
    QPointer<PacketGroupEditorDialog> self = this;
    connect(m_name, &widget::TextController::textChanged, this, [self](const QString &text) {
        if (self && self->m_notifier)
            self->m_notifier->updateFormData(QStringLiteral("name"), text);
        if (self)
            self->m_formError->hide();
    });

    const QList<widget::SDropDownModel> genders{
        {QStringLiteral("true"), Lang::txt(QStringLiteral("kadin"))},
        {QStringLiteral("false"), Lang::txt(QStringLiteral("erkek"))}};
    widget::SDropDown::Options genderOptions;
    genderOptions.bosEkle = true;
    genderOptions.useBorder = true;
    genderOptions.emptyLabel = Lang::txt(QStringLiteral("tumu"));
    const std::optional<QString> gender =
        packetGroupGender(notifier->formData.value(QStringLiteral("gender")));
    m_gender = new widget::SDropDown(
        genders,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (!self || !self->m_notifier)
                return;
            self->m_notifier->updateFormData(QStringLiteral("gender"),
                                             chosen ? QJsonValue(chosen->objectId) : QJsonValue());
            self->m_gender->setSelected(chosen ? QVariant(chosen->objectId) : QVariant());
        },
        gender ? QVariant(*gender) : QVariant(), genderOptions, card());
    m_gender->setObjectName(QStringLiteral("groupGenderChoice"));
    auto *genderCaption =
        groupui::label(Lang::txt(QStringLiteral("cinsiyet")), 13, 400, editorMuted(), card());
    column->addWidget(genderCaption);
    column->addWidget(m_gender);

    // The time-limit row: icon, title and explanation, "ayarla" while on, the switch.
    auto *timeRow = new QFrame(card());
    timeRow->setObjectName(QStringLiteral("editorTimeRow"));
    timeRow->setStyleSheet(QStringLiteral("QFrame#editorTimeRow{border:1px solid %1;"
                                          "border-radius:10px;}")
                               .arg(groupui::css(colors.outlineOrFallback(), 0.3)));
    auto *timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(12, 10, 12, 10);
    timeLayout->setSpacing(10);
    timeLayout->addWidget(groupui::icon(QStringLiteral("timer"), colors.primary, 22, timeRow), 0,
                          Qt::AlignTop);
    auto *timeTexts = new QVBoxLayout;
    timeTexts->setSpacing(2);
    timeTexts->addWidget(groupui::label(Lang::txt(QStringLiteral("zaman_limiti")), 14, 600,
                                        editorText(), timeRow, true));
    timeTexts->addWidget(groupui::label(Lang::txt(QStringLiteral("zaman_limiti_aciklama")), 12, 400,
                                        editorMuted(), timeRow, true));
    timeLayout->addLayout(timeTexts, 1);
    m_settings = new QPushButton(Lang::txt(QStringLiteral("ayarla")), timeRow);
    m_settings->setObjectName(QStringLiteral("groupTimeSettings"));
    m_settings->setCursor(Qt::PointingHandCursor);
    m_settings->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("settings"), colors.primary, 16));
    m_settings->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:6px;"
                       "padding:4px 10px;color:%2;background:transparent;"
                       "font-weight:600;}")
            .arg(groupui::css(colors.primary, 0.5), groupui::css(colors.primary)));
    connect(m_settings, &QPushButton::clicked, this, [self] {
        if (self && self->m_notifier)
            showTimeLimitSettingsDialog(self->m_notifier, self);
    });
    timeLayout->addWidget(m_settings);
    m_switch = new OnOffSwitch(
        m_timeLimit,
        [self](bool on) {
            if (self)
                self->setTimeLimit(on);
        },
        timeRow);
    m_switch->setObjectName(QStringLiteral("groupTimeSwitch"));
    timeLayout->addWidget(m_switch);
    m_settings->setVisible(m_timeLimit);
    column->addWidget(timeRow);

    m_formError = groupui::label(QString(), 13, 400, tmpl::Template::colorRed(), card(), true);
    m_formError->setObjectName(QStringLiteral("groupFormError"));
    m_formError->hide();
    column->addWidget(m_formError);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = groupui::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                   QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("groupCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = groupui::flatButton(
        Lang::txt(m_editedId ? QStringLiteral("guncelle") : QStringLiteral("ekle")), colors.primary,
        colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("groupSave"));
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "package group save"); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

void PacketGroupEditorDialog::setTimeLimit(bool on)
{
    m_timeLimit = on;
    m_switch->setOn(on);
    m_settings->setVisible(on);
    if (m_notifier)
        m_notifier->enableTimeLimit(on);
    fitCard(false);
}

void PacketGroupEditorDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    m_nameInput->setEnabled(!saving);
    m_gender->setEnabled(!saving);
    m_switch->setEnabled(!saving);
    m_settings->setEnabled(!saving);
}

QCoro::Task<> PacketGroupEditorDialog::save()
{
    if (m_saving || !m_notifier)
        co_return;
    QPointer<PacketGroupEditorDialog> self = this;
    PacketGroupNotifier *notifier = m_notifier;
    // A blank name is refused by the notifier before anything is sent.
    m_formError->hide();
    setSaving(true);
    bool saved = false;
    if (m_editedId) {
        QCoro::Task<bool> sent = notifier->updatePacketGroup(*m_editedId);
        saved = co_await std::move(sent);
    } else {
        QCoro::Task<bool> sent = notifier->createPacketGroup();
        saved = co_await std::move(sent);
    }
    if (!self)
        co_return;
    setSaving(false);
    if (saved) {
        closeWith(true);
        co_return;
    }
    // Refused: the dialog stays with what was typed, and says why.
    m_formError->setText(m_notifier ? m_notifier->lastSaveError() : QString());
    m_formError->show();
}

} // namespace abonelik
