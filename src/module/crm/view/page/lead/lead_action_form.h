#pragma once

// The task forms of a lead: a new task (`LeadNewAction`) or a change of one (`LeadEditAction`),
// each the body of a framework dialog that it closes after a successful save.

#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace widget {
class TextController;
}

namespace crm {

class LeadActionForm final : public QWidget
{
    Q_OBJECT
public:
    //! A new task for `leadId`.
    static LeadActionForm *newAction(QString leadId, QWidget *parent = nullptr);
    //! A change of `task`.
    static LeadActionForm *editAction(core::ServerRecord task, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &templates() const { return m_templates; }
    std::optional<core::ServerRecord> selectedTemplate() const { return m_selected; }
    void setSelectedTemplate(std::optional<core::ServerRecord> record);
    std::optional<QDateTime> dueDate() const { return m_due; }
    void setDueDate(std::optional<QDateTime> due);
    widget::TextController *description() const { return m_description; }
    //! "kaydet": refuses without a due date ("due_date_secin"), else sends.
    void save();

signals:
    void templatesLoaded();

private:
    LeadActionForm(QString leadId, std::optional<core::ServerRecord> task, QWidget *parent);
    static QCoro::Task<> loadTemplates(QPointer<LeadActionForm> self);
    static QCoro::Task<> send(QPointer<LeadActionForm> self);
    void rebuild();

    QString m_leadId;
    std::optional<core::ServerRecord> m_task;
    std::shared_ptr<LeadActionApi> m_api;
    widget::TextController *m_description;
    bool m_loading = true;
    std::optional<QDateTime> m_due;
    QList<core::ServerRecord> m_templates;
    std::optional<core::ServerRecord> m_selected;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
};

} // namespace crm
