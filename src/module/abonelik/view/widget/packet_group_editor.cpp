/*
 * Builds the inputs for a package group and keeps what they hold in one form notifier. A given
 * record is loaded into the notifier first, and the inputs then take their starting values from
 * it. Each later change is written back to `formData`, which the time-limit settings dialog shares
 * and `values` hands out. The switch reports a wish, and `setTimeLimit` brings the switch, the
 * settings button and the form into step.
 */
#include "module/abonelik/view/widget/packet_group_editor.h"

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
#include <QPushButton>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace {

QColor editorText()
{
    // A theme without a valid surface text colour falls back to black.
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

PacketGroupFormBody::PacketGroupFormBody(const std::optional<QJsonObject> &record, QWidget *parent)
    : recordlist::RecordFormBody(parent)
    , m_form(new PacketGroupNotifier(this))
{
    setObjectName(QStringLiteral("packetGroupFormBody"));
    // Has to come before the inputs are built, since they read their starting values from
    // `formData` once. Without a record the notifier's own defaults stand.
    if (record)
        m_form->loadFormDataFromGroup(*record);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool timeLimit = m_form->formData.value(QStringLiteral("useTimeLimit")).toBool(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_name =
        new widget::TextController(m_form->formData.value(QStringLiteral("name")).toString(), this);
    widget::STextInput::Options nameOptions;
    nameOptions.hintText = QStringLiteral("grup_adi_girin");
    nameOptions.autoFocus = true;
    nameOptions.prefixIcon = groupui::icon(QStringLiteral("category"), colors.primary, 20, this);
    m_nameInput = new widget::STextInput(m_name, nameOptions, this);
    m_nameInput->setObjectName(QStringLiteral("groupNameInput"));
    column->addWidget(m_nameInput);
    // The callbacks below hold this guarded pointer, which turns null when the body is destroyed,
    // so a late call does nothing.
    QPointer<PacketGroupFormBody> self = this;
    // Connected after the controller got its starting text, so filling in the name does not count
    // as an edit. The text is stored as typed, blanks included.
    connect(m_name, &widget::TextController::textChanged, this, [self](const QString &text) {
        if (self)
            self->m_form->updateFormData(QStringLiteral("name"), text);
    });

    // The ids are the strings "true" and "false", not booleans; the stored value is brought to the
    // same form by `packetGroupGender` so that the right entry is preselected.
    const QList<widget::SDropDownModel> genders{
        {QStringLiteral("true"), Lang::txt(QStringLiteral("kadin"))},
        {QStringLiteral("false"), Lang::txt(QStringLiteral("erkek"))}};
    widget::SDropDown::Options genderOptions;
    genderOptions.bosEkle = true;
    genderOptions.useBorder = true;
    genderOptions.emptyLabel = Lang::txt(QStringLiteral("tumu"));
    const std::optional<QString> gender =
        packetGroupGender(m_form->formData.value(QStringLiteral("gender")));
    m_gender = new widget::SDropDown(
        genders,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (!self)
                return;
            // The empty entry ("tumu") arrives as no choice and is stored as JSON null, which
            // keeps it apart from "false", a real gender.
            self->m_form->updateFormData(QStringLiteral("gender"),
                                         chosen ? QJsonValue(chosen->objectId) : QJsonValue());
            // Puts the choice just stored back into the dropdown, so that the shown entry and the
            // form agree.
            self->m_gender->setSelected(chosen ? QVariant(chosen->objectId) : QVariant());
        },
        gender ? QVariant(*gender) : QVariant(), genderOptions, this);
    m_gender->setObjectName(QStringLiteral("groupGenderChoice"));
    column->addWidget(
        groupui::label(Lang::txt(QStringLiteral("cinsiyet")), 13, 400, editorMuted(), this));
    column->addWidget(m_gender);

    // The time-limit row: icon, title and explanation, "ayarla" while on, the switch.
    auto *timeRow = new QFrame(this);
    timeRow->setObjectName(QStringLiteral("editorTimeRow"));
    // The object name in the selector limits the border to this frame; a bare QFrame rule would
    // also reach the labels inside, as QLabel is a QFrame.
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
    // The dialog gets the body's own notifier, so its edits land in the same `formData` that
    // `values` returns.
    connect(m_settings, &QPushButton::clicked, this, [self] {
        if (self)
            showTimeLimitSettingsDialog(self->m_form, self);
    });
    timeLayout->addWidget(m_settings);
    // The switch does not move by itself on a click; `setTimeLimit` has to call `setOn`.
    m_switch = new OnOffSwitch(
        timeLimit,
        [self](bool on) {
            if (self)
                self->setTimeLimit(on);
        },
        timeRow);
    m_switch->setObjectName(QStringLiteral("groupTimeSwitch"));
    timeLayout->addWidget(m_switch);
    // Sets the starting visibility directly rather than through `setTimeLimit`, which would also
    // write to the form and emit `reshaped` during construction.
    m_settings->setVisible(timeLimit);
    column->addWidget(timeRow);
}

QList<widget::TextController *> PacketGroupFormBody::controllers() const
{
    return {m_name};
}

std::optional<QString> PacketGroupFormBody::refusal()
{
    // A name of blanks such as "   " counts as empty. The trimming serves this check alone and
    // does not alter the stored name.
    if (m_name->text().trimmed().isEmpty())
        return Lang::txt(QStringLiteral("grup_adi_bos_olamaz"));
    return std::nullopt;
}

QJsonObject PacketGroupFormBody::values() const
{
    // Returns a copy, so later edits in the form do not reach a caller that already took the
    // values.
    return m_form->formData;
}

void PacketGroupFormBody::setTimeLimit(bool on)
{
    m_switch->setOn(on);
    m_settings->setVisible(on);
    m_form->enableTimeLimit(on);
    // Emitted last, when the button's visibility and the form have both changed, so that a
    // listener measures the new shape.
    emit reshaped();
}

void PacketGroupFormBody::setBusy(bool busy)
{
    // The inputs are locked but keep their values, so the form can be used again after
    // `setBusy(false)`.
    m_nameInput->setEnabled(!busy);
    m_gender->setEnabled(!busy);
    m_switch->setEnabled(!busy);
    m_settings->setEnabled(!busy);
}

} // namespace abonelik
