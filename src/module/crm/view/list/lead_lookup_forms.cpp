#include "module/crm/view/list/lead_lookup_forms.h"

#include "core/i18n/lang.h"
#include "module/crm/model/lead_ayar/lead_lookup_rules.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/html_editor_factory.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

QLabel *lfCaption(const QString &key, QWidget *parent)
{
    auto *label = new QLabel(Lang::txt(key), parent);
    label->setObjectName(key + QStringLiteral("Caption"));
    return label;
}

widget::STextInput *lfNameInput(widget::TextController *controller, const QString &name,
                                QWidget *parent)
{
    widget::STextInput::Options options;
    options.maxLine = 1;
    options.maxLength = 200;
    auto *input = new widget::STextInput(controller, options, parent);
    input->setObjectName(name);
    return input;
}

} // namespace

LeadSourceFormBody::LeadSourceFormBody(const std::optional<QJsonObject> &record,
                                       std::function<QList<QJsonObject>()> sources, QWidget *parent)
    : recordlist::RecordFormBody(parent)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("leadSourceFormBody"));
    if (record) {
        m_id = record->value(QStringLiteral("objectId")).toString();
        m_social = leadSourceGroup(*record) == LeadSourceGroup::social;
        // A stored code that is no platform shows no platform chosen.
        const QString code = record->value(QStringLiteral("code")).toString();
        for (const LeadChoice &platform : leadSocialPlatforms()) {
            if (m_social && platform.key == code)
                m_platform = code;
        }
    }
    m_name = new widget::TextController(
        record ? record->value(QStringLiteral("name")).toString() : QString(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(lfCaption(QStringLiteral("source_adi"), this));
    column->addWidget(lfNameInput(m_name, QStringLiteral("leadSourceName"), this));
    const QPointer<LeadSourceFormBody> self(this);
    widget::SCheckbox::Options tick;
    tick.label = Lang::txt(QStringLiteral("isSocial"));
    m_socialBox = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->setSocial(on);
        },
        m_social, tick, this);
    m_socialBox->setObjectName(QStringLiteral("leadSourceSocial"));
    column->addWidget(m_socialBox);
    m_platformBox = new QWidget(this);
    auto *platformColumn = new QVBoxLayout(m_platformBox);
    platformColumn->setContentsMargins(0, 0, 0, 0);
    platformColumn->addWidget(lfCaption(QStringLiteral("platform"), m_platformBox));
    QList<widget::SDropDownModel> platforms;
    for (const LeadChoice &platform : leadSocialPlatforms())
        platforms.append({platform.key, platform.label});
    m_platforms = new widget::SDropDown(
        platforms,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->choosePlatform(chosen ? chosen->objectId : QString());
        },
        m_platform.isEmpty() ? QVariant() : QVariant(m_platform), {.isExpanded = true},
        m_platformBox);
    m_platforms->setObjectName(QStringLiteral("leadSourcePlatform"));
    platformColumn->addWidget(m_platforms);
    column->addWidget(m_platformBox);
    m_platformBox->setVisible(m_social);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("leadSourceRefusal"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_error->hide();
    column->addWidget(m_error);
}

QList<widget::TextController *> LeadSourceFormBody::controllers() const
{
    return {m_name};
}

void LeadSourceFormBody::setSocial(bool social)
{
    if (m_social == social)
        return;
    m_social = social;
    // Ticking again shows no platform chosen.
    m_platform.clear();
    m_platforms->setSelected(QVariant());
    m_socialBox->setValue(social);
    m_platformBox->setVisible(social);
    emit reshaped();
}

void LeadSourceFormBody::choosePlatform(const QString &key)
{
    m_platform = key;
    m_platforms->setSelected(key.isEmpty() ? QVariant() : QVariant(key));
}

std::optional<QString> LeadSourceFormBody::refusal()
{
    std::optional<QString> key;
    if (m_name->text().trimmed().isEmpty())
        key = QStringLiteral("source_adi_bos_olamaz");
    else if (m_social && m_platform.isEmpty())
        key = QStringLiteral("platform_secmelisiniz");
    else if (m_social &&
             isDuplicatePlatform(m_sources ? m_sources() : QList<QJsonObject>(), m_platform, m_id))
        key = QStringLiteral("bu_platform_zaten_kayitli");
    m_error->setText(key ? Lang::txt(*key) : QString());
    m_error->setVisible(key.has_value());
    emit reshaped();
    if (key)
        return QString();
    return std::nullopt;
}

QJsonObject LeadSourceFormBody::values() const
{
    return {{QStringLiteral("name"), m_name->text().trimmed()},
            {QStringLiteral("isSocial"), m_social},
            {QStringLiteral("socialCode"), m_social ? m_platform : QString()}};
}

void LeadSourceFormBody::setBusy(bool busy)
{
    setEnabled(!busy);
}

LeadPlaybookFormBody::LeadPlaybookFormBody(const std::optional<QJsonObject> &record,
                                           QWidget *parent)
    : recordlist::RecordFormBody(parent)
    , m_description(record ? record->value(QStringLiteral("description")).toString() : QString())
{
    setObjectName(QStringLiteral("leadPlaybookFormBody"));
    m_name = new widget::TextController(
        record ? record->value(QStringLiteral("name")).toString() : QString(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(lfCaption(QStringLiteral("ad"), this));
    m_nameInput = lfNameInput(m_name, QStringLiteral("leadPlaybookName"), this);
    column->addWidget(m_nameInput);
    column->addWidget(lfCaption(QStringLiteral("aciklama"), this));
    const QPointer<LeadPlaybookFormBody> self(this);
    m_editor = widget::createHtmlEditor(
        m_description,
        [self](const QString &html) {
            if (self)
                self->m_description = html;
        },
        300, this);
    column->addWidget(m_editor);
}

QList<widget::TextController *> LeadPlaybookFormBody::controllers() const
{
    return {m_name};
}

QJsonObject LeadPlaybookFormBody::values() const
{
    return {{QStringLiteral("name"), m_name->text().trimmed()},
            {QStringLiteral("description"), m_description.trimmed()}};
}

void LeadPlaybookFormBody::setBusy(bool busy)
{
    m_nameInput->setEnabled(!busy);
    m_editor->setEnabled(!busy);
}

} // namespace crm
