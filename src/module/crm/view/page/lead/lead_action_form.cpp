/*
 * Draws and sends the form that creates or changes one task of a lead. The constructor shows a
 * loading panel, then loadTemplates fetches the templates and rebuild puts the input fields in its
 * place. A rebuild throws the widgets away, so the entries live in m_selected, m_due and the text
 * controller, and the new widgets are filled from them. save checks the due date and hands over to
 * send, which stores the task and closes the dialog. m_loading covers both the first load and a
 * running save.
 */
#include "module/crm/view/page/lead/lead_action_form.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

LeadActionForm *LeadActionForm::newAction(QString leadId, QWidget *parent)
{
    return new LeadActionForm(std::move(leadId), std::nullopt, parent);
}

LeadActionForm *LeadActionForm::editAction(core::ServerRecord task, QWidget *parent)
{
    // The lead id is read into a local first, because the record is moved into the form on the
    // next line.
    const QString leadId = task.get(QStringLiteral("leadId")).toString();
    return new LeadActionForm(leadId, std::move(task), parent);
}

// A given task turns the form into an edit: its description and due date are filled in here, while
// its template waits for the list that loadTemplates brings. An invalid due date leaves m_due
// empty, so save will ask for one.
LeadActionForm::LeadActionForm(QString leadId, std::optional<core::ServerRecord> task,
                               QWidget *parent)
    : QWidget(parent)
    , m_leadId(std::move(leadId))
    , m_task(std::move(task))
    , m_api(std::make_shared<LeadActionApi>())
    , m_description(new widget::TextController({}, this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("leadActionForm"));
    setMinimumWidth(460);
    if (m_task) {
        m_description->setText(m_task->get(QStringLiteral("actionDescription")).toString());
        const QDateTime due = recordTime(m_task->get(QStringLiteral("dueDate")));
        if (due.isValid())
            m_due = due;
    }
    // m_loading starts as true, so this first call draws the loading panel and not the fields.
    rebuild();
    core::fireAndForget(loadTemplates(this), "crm task templates");
}

// Works on a QPointer, since the form can be deleted while the reply is on its way; the pointer is
// tested again right after the wait. After a failed reply the message is shown and the fields
// still appear, with no templates to choose from.
QCoro::Task<> LeadActionForm::loadTemplates(QPointer<LeadActionForm> self)
{
    std::shared_ptr<LeadActionApi> api = self->m_api;
    QCoro::Task<core::RestResult> call = api->createActionPrepare(self->m_leadId);
    const core::RestResult reply = co_await std::move(call);
    if (!self)
        co_return;
    if (reply.success) {
        self->m_templates.clear();
        for (const QJsonValue &entry :
             reply.result.toObject().value(QStringLiteral("actionTemplates")).toArray())
            self->m_templates.append(core::ServerRecord::fromJson(entry.toObject()));
        if (self->m_task) {
            const QString wanted = self->m_task->get(QStringLiteral("actionId")).toString();
            for (const core::ServerRecord &record : self->m_templates) {
                // A task without a template has an empty id, which must not match a record whose
                // id is empty too. Without a match m_selected stays as it was.
                if (!wanted.isEmpty() && record.objectId() == wanted)
                    self->m_selected = record;
            }
        }
    } else {
        core::MessageDialog::show(reply);
    }
    self->m_loading = false;
    self->rebuild();
    emit self->templatesLoaded();
}

// Only stores the value: send reads it from here, but the dropdown on screen takes it over at the
// next rebuild.
void LeadActionForm::setSelectedTemplate(std::optional<core::ServerRecord> record)
{
    m_selected = std::move(record);
}

void LeadActionForm::setDueDate(std::optional<QDateTime> due)
{
    m_due = std::move(due);
}

void LeadActionForm::rebuild()
{
    widget::retireWidget(m_body);
    if (m_loading) {
        m_body = widget::loadingPanel(QString(), this);
        m_layout->addWidget(m_body);
        return;
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setSpacing(10);
    const QColor label = tmpl::getColors().onSurface;
    column->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("gorev_kategorisi")), 13, true, label, m_body));
    widget::SParseDropDown::Options options;
    options.emptyLabel = QStringLiteral(" ");
    options.selectedItem = m_selected;
    // The callbacks write straight to the members through this pointer, so a choice survives the
    // next rebuild.
    QPointer<LeadActionForm> self(this);
    auto *templates = new widget::SParseDropDown(
        m_templates, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> record) {
            if (self)
                self->m_selected = std::move(record);
        },
        options, m_body);
    templates->setObjectName(QStringLiteral("leadTaskTemplate"));
    column->addWidget(templates);
    column->addWidget(widget::textLabel(
        Lang::txt(QStringLiteral("gorev_tarihi")) + QStringLiteral("*"), 13, true, label, m_body));
    widget::SDateInput::Options dateOptions;
    dateOptions.type = QStringLiteral("datetime");
    dateOptions.initalizedValue = m_due;
    // Midnight and not the present moment: at 15:00, a due time of 09:00 today is not before this
    // date.
    dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    auto *date = new widget::SDateInput(
        [self](QDateTime value) {
            if (self)
                self->m_due = value;
        },
        dateOptions, m_body);
    date->setObjectName(QStringLiteral("leadTaskDue"));
    column->addWidget(date);
    widget::STextInput::Options text;
    text.hintText = QStringLiteral("gorev_aciklamasi");
    text.minLine = 5;
    text.maxLine = 5;
    // The controller is a child of the form and not of the body, so typed text is kept when the
    // body is replaced.
    column->addWidget(new widget::STextInput(m_description, text, m_body));
    widget::SButton::Options button;
    button.onTab = [self] {
        if (self)
            self->save();
    };
    auto *saveButton = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), button, m_body);
    saveButton->setObjectName(QStringLiteral("leadTaskSave"));
    column->addWidget(saveButton, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_body);
}

void LeadActionForm::save()
{
    // m_loading is true during a save as well, so a second call cannot send the task twice.
    if (m_loading)
        return;
    if (!m_due) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("due_date_secin")));
        return;
    }
    core::fireAndForget(send(this), "crm task save");
}

// What the request needs is copied into locals before the wait, because the form may be gone by
// the time the reply comes.
QCoro::Task<> LeadActionForm::send(QPointer<LeadActionForm> self)
{
    std::shared_ptr<LeadActionApi> api = self->m_api;
    const QString description = self->m_description->text().trimmed();
    const std::optional<QString> templateId =
        self->m_selected ? std::optional<QString>(self->m_selected->objectId()) : std::nullopt;
    const std::optional<QString> taskId =
        self->m_task ? std::optional<QString>(self->m_task->objectId()) : std::nullopt;
    // Relies on save having refused an empty m_due; any new caller has to make the same check
    // first.
    const QDateTime due = *self->m_due;
    const QString leadId = self->m_leadId;
    // The form closes once the task is stored: it stays busy until then.
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      self->m_loading = on;
                                      self->rebuild();
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(self, busy, [api, taskId, templateId, description, due, leadId] {
            // The task id decides: an update names the task, a create names the lead.
            return taskId ? api->updateAction(*taskId, templateId, description, due)
                          : api->createAction(templateId, description, due, leadId);
        });
    const std::optional<core::RestResult> reply = co_await std::move(saving);
    // Without a reply the task was not stored, and the dialog stays open with its entries.
    if (!self || !reply)
        co_return;
    core::MessageDialog::show(Lang::txt(QStringLiteral("gorev_olusturuldu")),
                              core::MessageDialogType::success);
    closeLeadDialog(self);
}

} // namespace crm
