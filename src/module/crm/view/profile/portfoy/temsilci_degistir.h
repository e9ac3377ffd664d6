#pragma once

// `CrmTemsilciDegistirWidget`: the member profile's button that changes the member's sales
// representative. Each press asks the server which representatives may take the member and who
// holds it now (a refused question is told and leaves the choice empty), offers them with
// "move the active leads" ticked, and sends the change; the profile is refreshed after an
// accepted one.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/module/app_module.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace crm {

//! The state of one change dialog.
struct TemsilciDegisim
{
    QList<core::ServerRecord> offered;
    std::optional<core::ServerRecord> selected;
    std::optional<QString> currentId;
    bool moveActiveLeads = true;

    //! Takes the preparation's answer: the offered representatives, the current one and it
    //! preselected when it is offered.
    void prepare(const core::RestResult &reply);
    //! The refusal of a press before anything is sent ("temsilci_secin", "temsilci_ayni"), or
    //! none when the change may go.
    std::optional<QString> refusal() const;
};

class CrmTemsilciDegistirWidget final : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QJsonObject &result)>;

    CrmTemsilciDegistirWidget(core::ServerRecord member, OnChanged onChanged,
                              QWidget *parent = nullptr);
    //! The press: the dialog, then the callback after an accepted change.
    QCoro::Task<> change();

private:
    core::ServerRecord m_member;
    OnChanged m_onChanged;
};

//! The member profile hook entry (under "musteriprofilebuttons"), hidden from those who may not
//! change a member's representative.
core::HookWidgetModel temsilciDegistirHook();

} // namespace crm
