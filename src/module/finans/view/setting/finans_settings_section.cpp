#include "module/finans/view/setting/finans_settings_section.h"

#include "core/i18n/lang.h"
#include "template/theme/s_alert.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/style/style.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace finans {

namespace {

constexpr int kSettingsGap = 10;

const QString kSettingsTypeString = QStringLiteral("string");
const QString kSettingsTypeBool = QStringLiteral("bool");

QString settingsText(const QString &key)
{
    return core::Lang::txt(key);
}

// Only a stored flag switches the fields on; a value of another kind reads as not stored.
bool settingsFlag(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

QString settingsString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

const QStringList &FinansSystemConfig::textCodes()
{
    static const QStringList codes{
        QStringLiteral("tahakkuk_api_platform"), QStringLiteral("sicil_api_url"),
        QStringLiteral("tahakkuk_api_url"), QStringLiteral("tahakkuk_api_username"), kPassword};
    return codes;
}

FinansSystemConfig::FinansSystemConfig(ReadSetting read, WriteSetting write, FrameSetting frame,
                                       QWidget *parent)
    : QWidget(parent)
    , m_read(std::move(read))
    , m_write(std::move(write))
    , m_frame(std::move(frame))
{
    setObjectName(QStringLiteral("finansSystemConfig"));
    const auto place = [this](const QString &code, QWidget *control) {
        return m_frame ? m_frame(code, control) : control;
    };
    const auto stored = [this](const QString &code) { return m_read ? m_read(code) : QVariant(); };

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, kSettingsGap, 0, 0);
    column->setSpacing(kSettingsGap);

    QPointer<FinansSystemConfig> self(this);
    m_send = new widget::SCheckbox(
        [self](bool ticked) {
            if (self && self->m_write)
                self->m_write(kTahakkukGonder, kSettingsTypeBool, ticked);
        },
        settingsFlag(stored(kTahakkukGonder)),
        {.label = settingsText(kTahakkukGonder), .expandLabel = false});
    m_send->setObjectName(kTahakkukGonder);
    column->addWidget(place(kTahakkukGonder, m_send));

    m_showsFields = settingsFlag(stored(kTahakkukGonder));
    if (m_showsFields) {
        auto *warning = new tmpl::SAlert(
            settingsText(QStringLiteral("akilli_islemlerden_tahakkuk_triger_kurulmali")),
            tmpl::AlertType::warning);
        warning->setObjectName(QStringLiteral("tahakkukTriggerUyari"));
        column->addWidget(warning);
        for (const QString &code : textCodes()) {
            if (code == kPassword) {
                column->addWidget(place(code, buildPasswordField(settingsText(code))));
                continue;
            }
            auto *field =
                new widget::STextEditInput(settingsString(stored(code)), settingsText(code),
                                           [self, code](const QString &text) {
                                               if (self && self->m_write)
                                                   self->m_write(code, kSettingsTypeString, text);
                                           });
            field->setObjectName(code);
            m_fields.append(field);
            column->addWidget(place(code, field));
        }
    }

    auto *title =
        new widget::SText(settingsText(QStringLiteral("tahakkuk")), widget::style::titleMedium());
    title->setObjectName(QStringLiteral("tahakkukBaslik"));
    auto *box = new widget::SContentPrimaryContainer(content, {.title = title});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    // As tall as its content wherever it is placed; the rest of a tall host stays empty.
    outer->addStretch(1);
}

QWidget *FinansSystemConfig::buildPasswordField(const QString &label)
{
    // The stored value is only ever a sign that one is stored: it never becomes the field's
    // text, so neither the screen nor a later write can carry it.
    const bool isStored = m_read && m_read(kPassword).isValid();

    // The button hands over the text its field's change callback last saw; the line itself is
    // read instead, and emptied before the write, so a password is written once, as typed.
    auto line = std::make_shared<QPointer<QLineEdit>>();
    QPointer<FinansSystemConfig> self(this);
    auto *field = new widget::STextEditInput(
        QString(), label,
        [self, line](const QString &) {
            if (!self || !*line)
                return;
            const QString typed = (*line)->text();
            if (typed.isEmpty())
                return;
            // Erased as a user would, so that the field's controller and its last-seen text
            // are emptied too, not only the line.
            (*line)->selectAll();
            (*line)->del();
            if (self->m_write)
                self->m_write(kPassword, kSettingsTypeString, typed);
        },
        true);
    field->setObjectName(kPassword);
    m_fields.append(field);
    *line = field->lineEdit();

    QLineEdit *edit = field->lineEdit();
    if (isStored)
        edit->setPlaceholderText(settingsText(QStringLiteral("tahakkuk_api_password_kayitli")));
    edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                              Qt::ImhNoPredictiveText);
    // Nothing typed, nothing to write: the button waits for a new password.
    QWidget *button = field->saveButton();
    button->setEnabled(false);
    QObject::connect(edit, &QLineEdit::textChanged, button,
                     [button](const QString &text) { button->setEnabled(!text.isEmpty()); });
    return field;
}

widget::SCheckbox *FinansSystemConfig::sendCheckbox() const
{
    return m_send;
}

widget::STextEditInput *FinansSystemConfig::field(const QString &code) const
{
    for (const QPointer<widget::STextEditInput> &field : m_fields)
        if (field && field->objectName() == code)
            return field;
    return nullptr;
}

core::SystemConfigPageModel finansSystemConfigPage()
{
    return {QStringLiteral("finans"),
            [](core::Context, const core::SystemConfigCallbacks &callbacks) -> QWidget * {
                return new FinansSystemConfig(callbacks.readSetting, callbacks.updateSetting,
                                              callbacks.wrapRow);
            }};
}

} // namespace finans
