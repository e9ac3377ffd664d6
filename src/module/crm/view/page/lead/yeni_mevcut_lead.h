/*
 * Declares the lead form as a widget that can be driven by its own controls or by calls to the
 * same public methods. The choose methods set the selection, the controllers hold the typed texts,
 * and saveLead() sends both. Progress is told by prepared() and created().
 */
#pragma once

// Lead creation for an existing member: branch, category, representative, source, description
// and an optional first task; on success the new lead's detail page takes this page's place.

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"
#include "page/manager.h"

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

class YeniMevcutLead final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit YeniMevcutLead(QString userId, QWidget *parent = nullptr);
    ~YeniMevcutLead() override;

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    bool hasActiveLead() const { return m_activeLead.has_value(); }
    const QList<core::ServerRecord> &branches() const { return m_branches; }
    const QList<core::ServerRecord> &categories() const { return m_categories; }
    const QList<core::ServerRecord> &staffList() const { return m_staff; }
    const QList<core::ServerRecord> &sources() const { return m_sources; }
    const QList<core::ServerRecord> &actions() const { return m_actions; }

    void chooseBranch(std::optional<core::ServerRecord> branch);
    void chooseCategory(std::optional<core::ServerRecord> category);
    // Only stores the choice: no other field depends on it, so there is no redraw.
    void chooseStaff(std::optional<core::ServerRecord> staff)
    {
        m_selectedStaff = std::move(staff);
    }
    void chooseSource(std::optional<core::ServerRecord> source);
    void chooseAction(std::optional<core::ServerRecord> action);
    // Does not redraw either; a date field already on screen shows the new value after the next
    // rebuild().
    void setActionDate(std::optional<QDateTime> due) { m_actionDate = std::move(due); }
    widget::TextController *description() const { return m_description; }
    widget::TextController *sourceDetail() const { return m_sourceDetail; }
    widget::TextController *actionDescription() const { return m_actionDescription; }
    void saveLead();

signals:
    // Emitted after the reply to the latest request, refused or not.
    void prepared();
    //! The lead was created; its detail page opens.
    void created(const QString &leadId);

private:
    // Static, with a QPointer in place of `this`, so that the code after a wait can tell whether
    // the page still exists.
    static QCoro::Task<> runLoad(QPointer<YeniMevcutLead> self);
    static QCoro::Task<> runSave(QPointer<YeniMevcutLead> self);
    void load();
    void rebuild();

    QString m_userId;
    std::shared_ptr<LeadApi> m_api;
    core::LatestRequest m_latest;
    // Starts true, but load() settles it within the constructor.
    bool m_loading = true;
    bool m_saving = false;
    std::optional<core::ServerRecord> m_activeLead;
    std::optional<core::ServerRecord> m_selectedBranch, m_selectedCategory, m_selectedStaff,
        m_selectedSource, m_selectedAction;
    QList<core::ServerRecord> m_branches, m_staff, m_categories, m_sources, m_actions;
    // Outlives a change of task; it is sent only with a chosen task.
    std::optional<QDateTime> m_actionDate;
    // The controllers are owned by the page as their QObject parent.
    widget::TextController *m_sourceDetail;
    widget::TextController *m_description;
    widget::TextController *m_actionDescription;
    QVBoxLayout *m_root;
    // What rebuild() put up last: the loading panel or the scrolled form.
    QWidget *m_body = nullptr;
};

} // namespace crm
