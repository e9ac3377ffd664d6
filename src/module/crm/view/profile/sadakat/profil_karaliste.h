#pragma once

// `ProfilKaraliste`: one member's blacklist entries on the profile, those in force and those
// lifted, an entry added with a reason and one lifted after a confirmation. A failed load keeps
// the lists shown before it and offers to try again; a failed add keeps the typed reason.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/crm/api/sadakat/sadakat_apis.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class STextInput;
class TextController;
} // namespace widget

namespace crm {

class ProfilKaraliste final : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilKaraliste(core::ServerRecord member, QWidget *parent = nullptr);

    //! Loads the member's entries; the page shows a spinner while it runs.
    QCoro::Task<> load();
    //! Adds the typed reason (trimmed; an empty one is refused without a request).
    QCoro::Task<> add();
    //! Lifts `entry` once the user confirmed.
    QCoro::Task<> remove(core::ServerRecord entry);

    widget::TextController *reason() const { return m_reason; }
    int inForceCount() const { return int(m_inForce.size()); }
    int removedCount() const { return int(m_removed.size()); }
    bool isLoading() const { return m_loading; }

private:
    void setLoading(bool loading);
    void showLists();
    QWidget *entryCard(const core::ServerRecord &entry, bool inForce);

    QString m_userId;
    KaraListeApi m_api;
    QList<core::ServerRecord> m_inForce;
    QList<core::ServerRecord> m_removed;
    bool m_loading = true;
    bool m_canChange = false;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_failure = nullptr;
    QVBoxLayout *m_lists = nullptr;
    widget::TextController *m_reason = nullptr;
    widget::SButton *m_addButton = nullptr;
};

} // namespace crm
